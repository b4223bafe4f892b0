"""Interface pieces of the level scenes. No words are drawn here: labels, scores and
instructions are text meshes laid over the areas named in the manifest."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G

W, H = 1920, 1080
CREAM = "#fff4dc"


def btn_defs(id_, top, bottom):
    return lg(id_, [(0, top), (1, bottom)])


def pill(w, h, fill, sw=6):
    """Rounded button with a darker lip under it and a gloss strip on top."""
    b = R(4, 10, w - 8, h - 14, "#2b1d14", "none", rx=(h - 14) / 2)
    b += R(4, 4, w - 8, h - 14, fill, OUT, sw, rx=(h - 14) / 2)
    b += P(f"M{h/2:.0f} 16 L{w - h/2:.0f} 16", "none", "#ffffff", 8, 'stroke-opacity="0.45"')
    return b


def score_board():
    defs = lg("rim", [(0, "#ffd56a"), (1, "#d48a1c")]) + lg("scr", [(0, "#3a2a1e"), (1, "#23170f")])
    b = R(6, 10, 348, 96, "#2b1d14", "none", rx=30)
    b += R(6, 4, 348, 96, "url(#rim)", OUT, 6, rx=30)
    b += R(30, 18, 300, 68, "url(#scr)", OUT, 5, rx=18)
    b += P("M52 28 L300 28", "none", "#ffffff", 4, 'stroke-opacity="0.12"')
    b += C(18, 52, 5, "#a8692a", "none") + C(342, 52, 5, "#a8692a", "none")
    return svg(360, 110, b, defs)


def pause_button():
    defs = rg("pb", [(0, "#ffc36a"), (1, "#e0761f")], 0.4, 0.3, 0.8)
    b = C(55, 59, 48, "#2b1d14", "none") + C(55, 53, 48, "url(#pb)", OUT, 6)
    b += R(36, 31, 14, 44, CREAM, OUT, 4, rx=4) + R(60, 31, 14, 44, CREAM, OUT, 4, rx=4)
    b += P("M28 36 C34 24 44 18 56 16", "none", "#ffffff", 5, 'stroke-opacity="0.5"')
    return svg(110, 110, b, defs)


def settings_button():
    """The pause button's disc with a cog: opens the settings panel."""
    import math
    defs = rg("sb", [(0, "#ffc36a"), (1, "#e0761f")], 0.4, 0.3, 0.8)
    b = C(55, 59, 48, "#2b1d14", "none") + C(55, 53, 48, "url(#sb)", OUT, 6)
    teeth = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 30 if i % 2 == 0 else 22
        teeth.append(f"{55 + r * math.cos(a):.1f} {53 + r * math.sin(a):.1f}")
    b += P("M" + " L".join(teeth) + " Z", CREAM, OUT, 4)
    b += C(55, 53, 9, "#e0761f", OUT, 4)
    b += P("M28 36 C34 24 44 18 56 16", "none", "#ffffff", 5, 'stroke-opacity="0.5"')
    return svg(110, 110, b, defs)


def step_button():
    """A round cream key for a setting's minus and plus; the sign is a text over it."""
    b = C(55, 59, 46, "#2b1d14", "none") + C(55, 53, 46, CREAM, OUT, 6)
    b += P("M26 40 C32 26 44 18 58 16", "none", "#ffffff", 5, 'stroke-opacity="0.7"')
    return svg(110, 110, b)


def mode_button(top, bottom):
    """Game mode button: a lamp socket on the left, the letter area on the right."""
    defs = btn_defs("mb", top, bottom)
    b = pill(200, 90, "url(#mb)")
    b += C(42, 40, 18, "#3a2a1e", OUT, 5)              # lamp socket, unlit
    b += C(42, 40, 10, "#6b5a4e", "none")
    b += R(78, 18, 104, 44, "#ffffff", "none", rx=18, extra='fill-opacity="0.18"')   # letter plate
    return svg(200, 90, b, defs)


def mode_indicator():
    defs = rg("lamp", [(0, "#fffbe0"), (0.5, "#ffe14a"), (1, "#ff9f1a")])
    b = C(24, 24, 23, "#ffe14a", "none", extra='fill-opacity="0.35"')
    b += C(24, 24, 15, "url(#lamp)", OUT, 4) + C(19, 19, 4, "#ffffff", "none")
    return svg(48, 48, b, defs)


def panel_shape(w, h, defs_id="pn"):
    b = R(10, 18, w - 20, h - 24, "#2b1d14", "none", rx=40, extra='fill-opacity="0.45"')
    b += R(8, 8, w - 16, h - 20, f"url(#{defs_id})", OUT, 8, rx=40)
    b += R(28, 28, w - 56, h - 60, "none", "#e3b676", 5, rx=28)
    return b


PANEL_DEFS = lg("pn", [(0, "#fff8e8"), (1, "#f6deb0")])


def panel():
    return svg(1000, 560, panel_shape(1000, 560), PANEL_DEFS)


def button(fill_top, fill_bottom, name):
    return svg(260, 110, pill(260, 110, f"url(#{name})"), btn_defs(name, fill_top, fill_bottom))


def close_button():
    defs = rg("cb", [(0, "#ff8f7a"), (1, "#c9372a")], 0.4, 0.3, 0.8)
    b = C(55, 59, 48, "#2b1d14", "none") + C(55, 53, 48, "url(#cb)", OUT, 6)
    b += P("M38 36 L72 70 M72 36 L38 70", "none", OUT, 18) + P("M38 36 L72 70 M72 36 L38 70", "none", CREAM, 9)
    return svg(110, 110, b, defs)


def pause_panel():
    defs = rg("pp", [(0, "#ffc36a"), (1, "#e0761f")], 0.4, 0.3, 0.8)
    b = R(0, 0, W, H, "#120c08", "none", extra='fill-opacity="0.6"')
    b += C(960, 548, 150, "#2b1d14", "none") + C(960, 540, 150, "url(#pp)", OUT, 10)
    b += R(900, 460, 44, 160, CREAM, OUT, 8, rx=12) + R(976, 460, 44, 160, CREAM, OUT, 8, rx=12)
    return svg(W, H, b, defs)


def mini_wolf(x, y, s):
    """Tiny wolf head with cap for the instruction pictures."""
    b = P("M-30 10 C-34 -20 -10 -34 10 -30 C28 -26 36 -6 30 14 C24 30 -24 30 -30 10 Z", "#8e959e", OUT, 5)
    b += P("M-32 2 L-60 10 C-64 14 -60 20 -54 20 L-26 18 Z", "#8e959e", OUT, 5)
    b += C(-60, 12, 5, OUT, "none")
    b += P("M-22 -18 L-16 -50 L2 -26 Z M4 -28 L22 -54 L24 -20 Z", "#5f656e", OUT, 4)
    b += P("M-28 -16 C-26 -36 20 -40 30 -14 Z", "#e0a526", OUT, 5) + P("M-28 -16 L-52 -10 L-26 -8 Z", "#b57d14", OUT, 4)
    b += C(-12, -4, 6, "#ffffff", OUT, 3) + C(-14, -4, 3, OUT, "none")
    return G(b, f"translate({x} {y}) scale({s})")


def hand(x, y, s=1.0):
    """A pointing hand that taps; the finger tip is at (x, y)."""
    b = P("M-8 0 C-8 -6 8 -6 8 0 L8 34 L16 30 C24 28 30 34 28 40 L28 52 C28 70 16 82 0 82 C-18 82 -30 70 -30 54 "
          "L-30 30 C-30 24 -22 22 -20 28 L-20 38 L-8 38 Z", "#ffe0bd", OUT, 4)
    b += P("M0 -14 L0 -24 M-14 -8 L-22 -16 M14 -8 L22 -16", "none", "#e0761f", 4)
    return G(b, f"translate({x} {y}) scale({s})")


def whattodo_panel():
    """Instructions: the screen is split in four; tapping a quarter turns the wolf to its chute.
    Text areas: title band at the top, a caption under the picture (see the manifest)."""
    defs = PANEL_DEFS + lg("scr", [(0, "#cfeaf7"), (1, "#a9d6ea")])
    b = panel_shape(1200, 700)
    x0, y0, w, h = 330, 150, 540, 304                                # the little screen, 16:9
    b += R(x0 - 14, y0 - 14, w + 28, h + 28, "#3a2a1e", OUT, 6, rx=22)
    b += R(x0, y0, w, h, "url(#scr)", OUT, 4, rx=8)
    # quarters: the tapped one (upper left) is lit
    b += R(x0, y0, w / 2, h / 2, "#ffe14a", "none", extra='fill-opacity="0.55"')
    b += P(f"M{x0 + w/2} {y0} L{x0 + w/2} {y0 + h} M{x0} {y0 + h/2} L{x0 + w} {y0 + h/2}", "none", OUT, 4,
           'stroke-dasharray="14 10"')
    for sx in (1, -1):                                                # chutes
        for cy in (y0 + 40, y0 + 176):
            xa = x0 if sx == 1 else x0 + w
            xb = xa + sx * 170
            b += P(f"M{xa} {cy} L{xb} {cy + 52}", "none", OUT, 14) + P(f"M{xa} {cy} L{xb} {cy + 52}", "none", "#c98a3e", 7)
    b += C(x0 + 120, y0 + 50, 14, "#fbf3e2", OUT, 4)                  # an egg on its way
    b += mini_wolf(x0 + w / 2 + 10, y0 + 200, 1.1)
    b += E(x0 + 190, y0 + 112, 30, 10, "#c98a3e", OUT, 4)            # basket turned up-left
    b += P(f"M{x0 + w/2 - 30} {y0 + 200} Q{x0 + 220} {y0 + 170} {x0 + 200} {y0 + 120}", "none", OUT, 12)
    b += P(f"M{x0 + w/2 - 30} {y0 + 200} Q{x0 + 220} {y0 + 170} {x0 + 200} {y0 + 120}", "none", "#8e959e", 6)
    b += hand(x0 + 80, y0 + 110, 1.0)
    b += C(x0 + 80, y0 + 110, 22, "none", "#e0761f", 5) + C(x0 + 80, y0 + 110, 36, "none", "#e0761f", 3, 'stroke-opacity="0.6"')
    # the four corner icons: which quarter turns him where
    for i, (cx, cy) in enumerate(((170, 200), (1030, 200), (170, 410), (1030, 410))):
        b += C(cx, cy, 62, "#fff", OUT, 5) + R(cx - 40, cy - 26, 80, 52, "url(#scr)", OUT, 3, rx=6)
        qx = cx - 40 if i % 2 == 0 else cx
        qy = cy - 26 if i < 2 else cy
        b += R(qx, qy, 40, 26, "#ffe14a", OUT, 3)
    b += R(160, 500, 880, 110, "#ffffff", "#e3b676", 4, rx=22, extra='fill-opacity="0.6"')   # caption area
    return svg(1200, 700, b, defs)


def lose_panel():
    defs = PANEL_DEFS + lg("scr", [(0, "#3a2a1e"), (1, "#23170f")]) + lg("rim", [(0, "#ffd56a"), (1, "#d48a1c")])
    b = panel_shape(1000, 620)
    b += R(300, 200, 400, 150, "url(#rim)", OUT, 6, rx=30)           # final score slot
    b += R(322, 220, 356, 110, "url(#scr)", OUT, 5, rx=20)
    # cracked egg emblems either side of the score
    for x in (190, 810):
        b += P(f"M{x} 210 C{x+26} 210 {x+40} 250 {x+40} 276 C{x+40} 300 {x+22} 316 {x} 316 C{x-22} 316 {x-40} 300 "
               f"{x-40} 276 C{x-40} 250 {x-26} 210 {x} 210 Z", "#fbf3e2", OUT, 5)
        b += P(f"M{x-38} 268 L{x-20} 256 L{x-6} 272 L{x+10} 254 L{x+24} 270 L{x+38} 260", "none", OUT, 5)
    return svg(1000, 620, b, defs)


def loading():
    defs = (lg("ld", [(0, "#ffcf7a"), (1, "#e08a2e")])
            + rg("ldg", [(0, "#fff4dc", 0.8), (1, "#fff4dc", 0)]))
    b = R(0, 0, W, H, "url(#ld)", "none")
    b += E(960, 500, 700, 420, "url(#ldg)", "none")
    for i in range(28):                                                # scattered egg motif
        x = 80 + (i * 331) % 1800
        y = 60 + (i * 197) % 960
        if 560 < x < 1360 and 260 < y < 820:
            continue
        b += G(P("M0 -22 C14 -22 20 -2 20 8 C20 18 12 24 0 24 C-12 24 -20 18 -20 8 C-20 -2 -14 -22 0 -22 Z",
                 "#fff4dc", "none", extra='fill-opacity="0.35"'), f"translate({x} {y}) rotate({(i * 37) % 90 - 45})")
    # a basket with an egg dropping in
    cx, cy = 960, 560
    body = (f"M{cx-130} {cy} C{cx-122} {cy+80} {cx-100} {cy+124} {cx-72} {cy+132} L{cx+72} {cy+132} "
            f"C{cx+100} {cy+124} {cx+122} {cy+80} {cx+130} {cy} Z")
    b += P(body, "#c98a3e", OUT, 8)
    for dy in (36, 72, 104):
        b += P(f"M{cx-124 + dy*0.4:.0f} {cy+dy} Q{cx} {cy+dy+14} {cx+124 - dy*0.4:.0f} {cy+dy}", "none", "#7a4518", 5)
    b += E(cx, cy, 130, 30, "#5a3417", OUT, 8)
    b += P(f"M{cx} {cy-190} C{cx+34} {cy-190} {cx+52} {cy-136} {cx+52} {cy-110} C{cx+52} {cy-80} {cx+30} {cy-62} "
           f"{cx} {cy-62} C{cx-30} {cy-62} {cx-52} {cy-80} {cx-52} {cy-110} C{cx-52} {cy-136} {cx-34} {cy-190} {cx} {cy-190} Z",
           "#fffaf0", OUT, 7)
    b += P(f"M{cx-22} {cy-160} C{cx-28} {cy-148} {cx-30} {cy-134} {cx-30} {cy-124}", "none", "#ffffff", 8)
    b += P(f"M{cx-70} {cy-120} l-30 0 M{cx+70} {cy-120} l30 0 M{cx-60} {cy-160} l-24 -14 M{cx+60} {cy-160} l24 -14",
           "none", OUT, 6)
    b += R(660, 780, 600, 90, "#ffffff", "none", rx=45, extra='fill-opacity="0.35"')   # text area
    return svg(W, H, b, defs)


def tap_zone_hint():
    """One quarter of the screen, shown dimly at the start; mirror it for the other quarters."""
    b = R(12, 12, 936, 516, "#ffffff", "#ffffff", 6, rx=40, extra='fill-opacity="0.12" stroke-opacity="0.6" stroke-dasharray="30 20"')
    b += C(300, 200, 60, "none", "#ffffff", 6, 'stroke-opacity="0.8"') + C(300, 200, 90, "none", "#ffffff", 4, 'stroke-opacity="0.5"')
    b += hand(300, 200, 1.6)
    return svg(960, 540, b)


def tap_mark():
    """Where a watched run's recorded tap landed: a ring with a dot, faded out by the watch."""
    b = C(32, 32, 25, "#fffaf0", OUT, 6, 'fill-opacity="0.35"') + C(32, 32, 25, "none", "#ffd34a", 3)
    b += C(32, 32, 6, "#ffd34a", OUT, 2)
    return svg(64, 64, b)


def rules_panel():
    """The rules page laid over the instructions: the same cream, a little shorter so the play
    button under it stays clear. Icons and texts are scene objects (see the manifest)."""
    return svg(1200, 656, panel_shape(1200, 656), PANEL_DEFS)


def build():
    save("ui/score_board.svg", score_board())
    save("ui/pause_button.svg", pause_button())
    save("ui/game_a_button.svg", mode_button("#7fc4ff", "#2f7fd1"))
    save("ui/game_b_button.svg", mode_button("#9be07a", "#3f9e3a"))
    save("ui/mode_indicator.svg", mode_indicator())
    save("ui/panel.svg", panel())
    save("ui/button_yes.svg", button("#9be07a", "#3f9e3a", "by"))
    save("ui/button_no.svg", button("#ff9a86", "#cf3b2b", "bn"))
    save("ui/close_button.svg", close_button())
    save("ui/pause_panel.svg", pause_panel())
    save("ui/whattodo_panel.svg", whattodo_panel())
    save("ui/rules_panel.svg", rules_panel())
    save("ui/settings_button.svg", settings_button())
    save("ui/step_button.svg", step_button())
    save("ui/lose_panel.svg", lose_panel())
    save("ui/loading.svg", loading())
    save("ui/tap_zone_hint.svg", tap_zone_hint())
    save("ui/button_watch.svg", button("#7fc4ff", "#2f7fd1", "bw"))
    save("ui/tap_mark.svg", tap_mark())


if __name__ == "__main__":
    build()
