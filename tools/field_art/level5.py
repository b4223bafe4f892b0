"""Level 5, the robot factory: steel panels, hazard stripes, hatches feeding the chutes, cogs."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, mirror, item_svg, rim

W, H = 1920, 1080


def cog_path(cx, cy, r_out, r_in, teeth):
    import math
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append(f"{cx + r * math.cos(a):.0f} {cy + r * math.sin(a):.0f}")
    return "M" + " L".join(pts) + " Z"


def hatch(x, y):
    b = R(x - 30, y - 10, 140, 140, "url(#plate)", OUT, 6, rx=8)
    b += R(x - 10, y + 10, 100, 90, "#1e232b", OUT, 5, rx=6)
    for k in range(4):
        b += P(f"M{x-10+k*26} {y+100} L{x+6+k*26} {y+10}", "none", "#f2c230", 6)
    b += R(x - 10, y + 10, 100, 90, "none", OUT, 5, rx=6)
    b += C(x + 96, y + 2, 11, "#ff4f3a", OUT, 4) + C(x + 93, y - 1, 3.5, "#ffd0c8", "none")
    return b


def left_side():
    b = ""
    for x, top in ((150, 300), (470, 404)):                                # I-beams
        b += R(x - 20, top, 40, 950 - top, "url(#beam)", OUT, 5)
        b += P(f"M{x} {top} L{x} 950", "none", "#3a414c", 6)
        for y in range(top + 40, 940, 120):
            b += C(x - 11, y, 4, "#c9d1da", "none") + C(x + 11, y, 4, "#c9d1da", "none")
    b += hatch(0, 160) + hatch(0, 490)
    return b


def background():
    defs = (lg("wall", [(0, "#3c4a5e"), (1, "#2a3443")])
            + lg("plate", [(0, "#a9b4c0"), (1, "#5f6b78")])
            + lg("beam", [(0, "#8e99a6"), (0.5, "#6a7583"), (1, "#4a5360")], 0, 0, 1, 0)
            + lg("floor", [(0, "#515b68"), (1, "#2e353f")])
            + lg("win", [(0, "#6fd6ff"), (1, "#2a86b8")])
            + rg("glow", [(0, "#8fd6ff", 0.35), (1, "#8fd6ff", 0)]))
    b = R(0, 0, W, H, "url(#wall)", "none")
    for x in range(0, W, 240):                                                 # wall panels
        for y in (90, 470):
            b += R(x + 10, y, 220, 360, "#435269", "#273140", 4, rx=6)
            for cx, cy in ((x + 24, y + 14), (x + 216, y + 14), (x + 24, y + 346), (x + 216, y + 346)):
                b += C(cx, cy, 4, "#7e8da3", "none")
    b += E(960, 520, 700, 430, "url(#glow)", "none")
    b += P(cog_path(960, 330, 250, 214, 14), "#34404f", "#273140", 6)          # big wall cog
    b += C(960, 330, 150, "#2f3a48", "#273140", 6) + C(960, 330, 50, "#3c4a5e", "#273140", 6)
    b += R(0, 0, W, 74, "url(#plate)", OUT, 6)                                 # gantry with lamps
    for x in range(40, W, 80):
        b += P(f"M{x} 74 L{x+40} 0 L{x+60} 0 L{x+20} 74 Z", "#f2c230", "none", extra='fill-opacity="0.85"')
    b += P("M0 74 L1920 74", "none", OUT, 6)
    for x in (760, 1160, 1500):
        b += C(x, 92, 14, "#ffb347", OUT, 4)
    # control room window for the robot rabbit
    b += R(320, 88, 280, 190, "#1c222b", OUT, 7, rx=14)
    b += R(338, 104, 244, 158, "url(#win)", OUT, 5, rx=8)
    b += P("M360 240 L420 120 M400 250 L470 110", "none", "#ffffff", 8, 'stroke-opacity="0.35"')
    b += R(304, 270, 312, 28, "url(#plate)", OUT, 6, rx=6)
    # pipes right
    b += P("M1640 120 L1640 220 L1900 220", "none", OUT, 28) + P("M1640 120 L1640 220 L1900 220", "none", "#5fa36a", 16)
    b += C(1640, 220, 20, "#c9d1da", OUT, 5)
    # floor: grating with a hazard edge
    b += R(0, 900, W, 180, "url(#floor)", "none")
    for x in range(0, W, 48):
        b += P(f"M{x} 940 L{x} 1080", "none", "#262c35", 4)
    b += R(0, 900, W, 36, "#f2c230", OUT, 5)
    for x in range(-20, W, 60):
        b += P(f"M{x} 936 L{x+30} 900 L{x+54} 900 L{x+24} 936 Z", "#2b2b2b", "none")
    b += P("M0 936 L1920 936 M0 900 L1920 900", "none", OUT, 5)
    side = left_side()
    b += side + mirror(side, W)
    return svg(W, H, b, defs)


def item():
    defs = (lg("steel", [(0, "#eef2f6"), (0.5, "#aab5c1"), (1, "#6a7583")], 0, 0, 1, 1)
            + rg("hub", [(0, "#ffe08a"), (1, "#d59a1f")]))
    b = rim(cog_path(40, 40, 36, 28, 10)) + P(cog_path(40, 40, 36, 28, 10), "url(#steel)", OUT, 5)
    b += C(40, 40, 17, "url(#hub)", OUT, 4) + C(40, 40, 6, "#3a414c", OUT, 3)
    for a in ((40, 30), (48.7, 45), (31.3, 45)):
        b += C(a[0], a[1], 0, "none", "none")
    b += P("M20 24 C24 18 30 14 36 13", "none", "#ffffff", 4, 'stroke-opacity="0.8"')
    return item_svg(b, defs)


def item_broken():
    defs = lg("steel", [(0, "#eef2f6"), (1, "#6a7583")])
    b = E(56, 50, 50, 7, "#1e232b", "none", extra='fill-opacity="0.35"')
    b += P("M10 50 L14 30 L22 32 L24 24 L34 26 L36 34 L44 40 L40 50 Z", "url(#steel)", OUT, 4)   # half cog
    b += P("M60 52 L62 40 L70 36 L70 28 L80 28 L84 36 L92 38 L96 52 Z", "url(#steel)", OUT, 4)
    b += C(52, 42, 9, "#e0a526", OUT, 3) + C(52, 42, 3, "#3a414c", "none")                     # hub
    b += P("M98 46 c-6 -4 6 -8 0 -12 c-6 -4 6 -8 0 -12", "none", OUT, 6) + P("M98 46 c-6 -4 6 -8 0 -12 c-6 -4 6 -8 0 -12", "none", "#c9d1da", 3)
    b += R(26, 8, 12, 8, "#aab5c1", OUT, 3, extra='transform="rotate(30 32 12)"')              # bolts
    b += R(72, 10, 10, 7, "#aab5c1", OUT, 3, extra='transform="rotate(-20 77 13)"')
    return svg(110, 60, b, defs)


def build():
    save("level5/background.svg", background())
    save("level5/item.svg", item())
    save("level5/item_broken.svg", item_broken())


if __name__ == "__main__":
    build()
