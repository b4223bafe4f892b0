"""Level 1, the hen house: warm planks, straw, nest boxes feeding the chutes, eggs."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, mirror, item_svg, rim

W, H = 1920, 1080


def hen(x, y, s=1.0):
    """A hen sitting in a nest box, looking towards the middle of the screen."""
    b = P("M-46 20 C-52 -10 -30 -34 -4 -34 C10 -52 34 -50 40 -30 C50 -22 52 -6 46 4 C46 20 30 30 0 30 "
          "C-24 30 -42 28 -46 20 Z", "#fbf6ea", OUT, 5)
    b += P("M-44 4 C-58 -2 -64 -16 -58 -28 C-50 -16 -42 -12 -34 -12 Z", "#efe6d2", OUT, 4)   # tail
    b += P("M12 -48 C14 -60 22 -62 24 -54 C28 -64 38 -62 36 -52 C44 -56 48 -46 40 -40 Z", "#d8362a", OUT, 4)
    b += P("M44 -30 L62 -24 L44 -18 Z", "#f2a51f", OUT, 4)                                  # beak
    b += P("M40 -16 C46 -10 44 -2 38 -4 C36 -8 36 -12 40 -16 Z", "#d8362a", OUT, 3)         # wattle
    b += C(30, -32, 5, OUT, "none") + C(31.5, -33.5, 1.6, "#ffffff", "none")
    b += P("M-20 2 C-8 12 10 12 18 2", "none", "#d9ccb0", 4)                                  # wing
    return G(b, f"translate({x} {y}) scale({s})")


def nest_box(x, y):
    """Box on the side wall; the chute leaves from its open front at (x+110, y+90)."""
    b = R(x - 30, y, 150, 130, "#a86a34", OUT, 6)
    b += R(x - 30, y, 150, 20, "#8a552b", OUT, 5)
    b += P(f"M{x-30} {y+96} C{x+10} {y+80} {x+70} {y+84} {x+120} {y+96} L{x+120} {y+130} L{x-30} {y+130} Z",
           "#e9c35a", OUT, 4)
    b += hen(x + 46, y + 72, 0.95)
    b += P(f"M{x-30} {y+104} C{x+20} {y+94} {x+80} {y+96} {x+120} {y+106}", "none", "#f5da7a", 5)
    for i in range(5):                                                         # straw tufts
        sx = x - 20 + i * 30
        b += P(f"M{sx} {y+100} l8 -16 M{sx+10} {y+102} l-4 -18", "none", "#c99a2e", 3)
    return b


def left_side():
    """Posts, nest boxes and hay of the left wall; the right wall mirrors it."""
    b = ""
    for x, top in ((150, 300), (470, 404)):                                   # posts under the chutes
        b += R(x - 16, top, 32, 960 - top, "url(#post)", OUT, 5)
        b += R(x - 24, 940, 48, 24, "#6b3e1c", OUT, 5, rx=4)
    b += P("M150 470 L470 560 M150 560 L470 470", "none", OUT, 16)              # cross brace
    b += P("M150 470 L470 560 M150 560 L470 470", "none", "#9a6232", 9)
    b += nest_box(0, 148) + nest_box(0, 478)
    # hay bale in the corner
    b += R(-20, 850, 260, 120, "url(#hay)", OUT, 6, rx=18)
    for y in (880, 910, 940):
        b += P(f"M-10 {y} C60 {y-8} 150 {y+6} 230 {y-4}", "none", "#c99a2e", 4)
    b += P("M-20 890 L240 890 M-20 930 L240 930", "none", "#8a552b", 3, 'stroke-opacity="0.5"')
    return b


def window(x, y):
    """The hayloft hatch the rabbit leans out of."""
    b = R(x, y, 270, 250, "#7d4a22", OUT, 7, rx=10)
    b += R(x + 18, y + 18, 234, 214, "url(#sky)", OUT, 5, rx=6)
    b += P(f"M{x+18} {y+180} C{x+80} {y+150} {x+160} {y+160} {x+252} {y+140} L{x+252} {y+232} L{x+18} {y+232} Z",
           "#8fc65a", "none")
    b += E(x + 200, y + 70, 26, 26, "#fff6c4", "none")
    b += P(f"M{x+40} {y+60} c10 -12 30 -12 40 0 c12 -6 26 0 24 12 l-70 0 c-4 -6 0 -12 6 -12",
           "#ffffff", "none")
    b += R(x - 16, y + 232, 302, 30, "#9a6232", OUT, 6, rx=6)                      # sill
    return b


def background():
    defs = (lg("wall", [(0, "#f0cf97"), (0.6, "#e2b477"), (1, "#c98f52")])
            + lg("post", [(0, "#b87a42"), (1, "#7d4a22")], 0, 0, 1, 0)
            + lg("hay", [(0, "#f3d36e"), (1, "#d6a83b")])
            + lg("floor", [(0, "#d9ac4a"), (1, "#b8862e")])
            + lg("sky", [(0, "#9fd6f2"), (1, "#d9f1fb")])
            + rg("glow", [(0, "#fff3d1", 0.55), (1, "#fff3d1", 0)]))
    b = R(0, 0, W, H, "url(#wall)", "none")
    for i, x in enumerate(range(0, W, 128)):                                  # planks
        tone = ("#e8c287", "#dcb070", "#e4bb7e")[i % 3]
        b += R(x, 60, 128, 860, tone, "none", extra='fill-opacity="0.55"')
        b += P(f"M{x} 60 L{x} 920", "none", "#a8703a", 4, 'stroke-opacity="0.55"')
        b += C(x + 64, 120 + (i * 53) % 90, 4, "#a8703a", "none", extra='fill-opacity="0.6"')
    for x, y, L in ((300, 420, 60), (700, 300, 80), (1250, 380, 70), (1500, 650, 50), (830, 700, 60)):
        b += P(f"M{x} {y} q6 {L/2} 0 {L}", "none", "#c9955a", 3, 'stroke-opacity="0.6"')   # grain
    b += E(960, 520, 620, 420, "url(#glow)", "none")                          # light on the middle
    b += R(0, 0, W, 64, "#7d4a22", OUT, 6)                                     # ceiling beam
    b += P("M0 64 L260 64 L0 200 Z M1920 64 L1660 64 L1920 200 Z", "#8a552b", OUT, 6)
    b += window(325, 30)
    b += G(P("M0 0 L0 60 M-22 60 L22 60 L14 100 L-14 100 Z", "#6b3e1c", OUT, 5)      # lantern
           + E(0, 122, 26, 30, "#ffd766", OUT, 5) + R(-20, 146, 40, 12, "#6b3e1c", OUT, 4)
           + E(0, 122, 70, 70, "url(#glow)", "none"), "translate(1480 64)")
    b += R(0, 900, W, 180, "url(#floor)", "none")                              # straw floor
    b += P("M0 904 C300 890 600 912 960 900 C1300 890 1600 912 1920 900", "none", OUT, 6)
    for i in range(26):                                                        # straw strands
        x = 40 + i * 73
        y = 940 + (i * 37) % 110
        b += P(f"M{x} {y} l{26 + i % 3 * 8} {-6 + i % 4 * 4}", "none", "#f3d779", 4)
        b += P(f"M{x+20} {y+18} l{-18 - i % 2 * 8} -6", "none", "#9a6c22", 3)
    side = left_side()
    b += side + mirror(side, W)
    return svg(W, H, b, defs)


def item():
    defs = rg("egg", [(0, "#ffffff"), (0.55, "#fbf3e2"), (1, "#e2cfae")], 0.4, 0.35, 0.7)
    egg = "M40 4 C60 4 72 34 72 52 C72 68 58 78 40 78 C22 78 8 68 8 52 C8 34 20 4 40 4 Z"
    b = rim(egg) + P(egg, "url(#egg)", OUT, 5)
    b += P("M26 22 C22 30 20 38 20 44", "none", "#ffffff", 6)
    b += C(52, 58, 3, "#e2cfae", "none") + C(30, 64, 2, "#e2cfae", "none")
    return item_svg(b, defs)


def item_broken():
    b = P("M8 46 C6 34 24 28 40 32 C52 22 76 22 86 32 C102 30 108 42 100 50 C92 56 20 58 8 46 Z",
          "#fffaf0", OUT, 4, 'fill-opacity="0.95"')                             # white
    b += E(58, 40, 17, 11, "#ffb81f", OUT, 4) + E(53, 37, 5, 3, "#ffe08a", "none")   # yolk
    b += P("M10 48 L14 30 L22 38 L28 26 L34 40 L36 52 Z", "#fbf3e2", OUT, 4)         # shell halves
    b += P("M84 52 L88 34 L94 42 L100 30 L106 44 L102 54 Z", "#f4ead6", OUT, 4)
    b += P("M40 8 L48 14 L42 18 Z M70 12 L76 6 L80 14 Z", "#fbf3e2", OUT, 3)          # flying chips
    b += P("M30 16 l-6 -6 M86 20 l8 -6", "none", OUT, 3)
    return svg(110, 60, b)


def build():
    save("level1/background.svg", background())
    save("level1/item.svg", item())
    save("level1/item_broken.svg", item_broken())


if __name__ == "__main__":
    build()
