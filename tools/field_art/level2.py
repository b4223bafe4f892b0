"""Level 2, the vegetable garden: sky, fence, beds, crates of tomatoes feeding the chutes."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, mirror, item_svg, rim

W, H = 1920, 1080


def tomato_shape(x, y, r, extra=""):
    b = C(x, y, r, "url(#tom)", OUT, 4)
    b += P(f"M{x-r*.5:.0f} {y-r*.8:.0f} L{x} {y-r*.6:.0f} L{x+r*.5:.0f} {y-r*.8:.0f} L{x+r*.2:.0f} {y-r*.55:.0f} "
           f"L{x} {y-r*1.1:.0f} L{x-r*.2:.0f} {y-r*.55:.0f} Z", "#4f9a2f", OUT, 3)
    return b


def crate(x, y):
    b = ""
    for i, (dx, dy) in enumerate(((20, 8), (56, 4), (88, 10), (40, -14), (74, -16))):
        b += tomato_shape(x + dx, y + dy, 20)
    b += R(x - 30, y + 14, 150, 100, "#c48a4a", OUT, 6)
    b += P(f"M{x-30} {y+48} L{x+120} {y+48} M{x-30} {y+82} L{x+120} {y+82}", "none", "#8a552b", 4)
    b += P(f"M{x+20} {y+14} L{x+20} {y+114} M{x+70} {y+14} L{x+70} {y+114}", "none", "#8a552b", 3)
    return b


def left_side():
    b = ""
    for x, top in ((150, 300), (470, 404)):                                # bamboo poles
        b += R(x - 12, top, 24, 930 - top, "url(#pole)", OUT, 5)
        for y in range(top + 60, 900, 150):
            b += P(f"M{x-12} {y} L{x+12} {y}", "none", OUT, 4)
    b += P("M150 520 C260 560 360 480 470 540", "none", "#c9a46a", 5)       # twine
    b += crate(0, 176) + crate(0, 506)
    b += P("M-10 880 C40 820 120 810 200 870 C230 850 270 860 280 890 L-10 900 Z", "#4f9a2f", OUT, 5)  # bush
    b += P("M40 860 c10 -20 30 -24 44 -10 M130 850 c14 -16 34 -14 42 2", "none", "#7cc24a", 5)
    return b


def shed():
    """Garden shed on the left; the rabbit leans out of its window."""
    b = R(270, 40, 380, 880, "url(#shed)", OUT, 6)
    for x in range(306, 650, 44):
        b += P(f"M{x} 60 L{x} 900", "none", "#5e7f93", 3, 'stroke-opacity="0.6"')
    b += P("M230 70 L460 -40 L690 70 L690 100 L230 100 Z", "#b34a36", OUT, 7)         # roof
    b += R(380, 640, 160, 270, "#6f94aa", OUT, 6, rx=6) + C(516, 780, 8, "#e0a526", OUT, 3)   # door
    b += P("M390 660 L530 890 M530 660 L390 890", "none", "#5e7f93", 8)
    b += R(325, 20 + 60, 270, 200, "#f4efe0", OUT, 7, rx=8)
    b += R(343, 98, 234, 164, "#3b4a55", OUT, 5, rx=4)                                   # dark inside
    b += R(310, 262, 300, 28, "#f4efe0", OUT, 6, rx=6)                                   # sill
    b += P("M343 262 L343 98 L460 98", "none", "#26323a", 8, 'stroke-opacity="0.6"')
    return b


def background():
    defs = (lg("sky", [(0, "#7cc8ef"), (0.7, "#cdeefc"), (1, "#eef9ff")])
            + lg("hill", [(0, "#9fd46a"), (1, "#6fae44")])
            + lg("soil", [(0, "#8a5a36"), (1, "#5e3a20")])
            + lg("pole", [(0, "#d7e48a"), (1, "#8fa83e")], 0, 0, 1, 0)
            + lg("shed", [(0, "#8fb3c7"), (1, "#6f94aa")])
            + rg("tom", [(0, "#ff8a6a"), (0.6, "#e8412c"), (1, "#b52a1c")], 0.35, 0.3, 0.75)
            + rg("sun", [(0, "#fff7c2"), (0.5, "#ffe27a", 0.9), (1, "#ffe27a", 0)]))
    b = R(0, 0, W, H, "url(#sky)", "none")
    b += C(1400, 190, 150, "url(#sun)", "none") + C(1400, 190, 56, "#ffe06a", OUT, 5)
    for x, y, s in ((900, 120, 1.0), (1180, 240, 0.7), (760, 300, 0.6)):
        b += G(P("M0 0 c10 -30 50 -34 64 -10 c20 -22 60 -10 56 18 c24 6 20 36 -6 36 l-120 0 "
                 "c-26 0 -30 -34 -4 -40 z", "#ffffff", "none", extra='fill-opacity="0.9"'),
               f"translate({x} {y}) scale({s})")
    b += P("M0 640 C260 540 520 600 760 560 C1040 510 1300 600 1560 540 C1720 505 1840 540 1920 560 "
           "L1920 900 L0 900 Z", "url(#hill)", OUT, 5)
    b += P("M0 720 C300 680 640 720 960 700 C1280 680 1620 720 1920 700 L1920 900 L0 900 Z", "#86c456", "none")
    for x in range(-10, W, 64):                                                 # picket fence
        b += P(f"M{x} 820 L{x} 700 L{x+20} 680 L{x+40} 700 L{x+40} 820 Z", "#fbf7ec", OUT, 4)
    b += R(-10, 720, W + 20, 18, "#e9e2cf", OUT, 4) + R(-10, 780, W + 20, 18, "#e9e2cf", OUT, 4)
    b += R(0, 820, W, 90, "#7cbd4a", "none")
    b += P("M0 822 L1920 822", "none", OUT, 5)
    b += R(0, 900, W, 180, "url(#soil)", "none")                                # beds
    b += P("M0 902 C400 892 800 910 1200 898 C1500 890 1750 906 1920 898", "none", OUT, 6)
    for i in range(16):
        x = 60 + i * 120
        y = 960 + (i % 2) * 60
        b += P(f"M{x} {y} c-10 -20 -24 -22 -30 -16 c8 14 18 18 30 16 c4 -20 20 -30 34 -28 "
               f"c-4 16 -18 26 -34 28", "#6fbf3f", OUT, 3)
        b += P(f"M{x-60} {y+14} C{x-30} {y+8} {x+30} {y+8} {x+60} {y+14}", "none", "#4a2e18", 4, 'stroke-opacity="0.6"')
    side = left_side()
    b += shed() + side + mirror(side, W)
    return svg(W, H, b, defs)


def item():
    # Light for a red: where red looks dark, a deep one would pass for the bomb.
    defs = rg("tom", [(0, "#ffe0c0"), (0.55, "#ff8e58"), (1, "#ea603c")], 0.35, 0.3, 0.75)
    body = "M40 12 C64 8 76 30 74 46 C72 66 58 76 40 76 C22 76 6 66 6 46 C4 30 16 8 40 12 Z"
    calyx = "M40 14 L24 10 L34 20 L20 26 L38 24 L40 32 L46 22 L60 26 L50 16 L58 8 Z"
    b = rim(body) + rim(calyx) + rim("M40 16 C38 12 37 8 38 4")
    b += P(body, "url(#tom)", OUT, 5)
    b += P("M20 24 C24 18 30 16 36 17", "none", "#ffd9cc", 6)
    b += P("M40 22 C38 14 36 8 38 4 M" + calyx[1:], "#4f9a2f", OUT, 4)
    b += P("M40 14 L26 11 L35 19 L22 25 L38 23 L40 30 L45 22 L58 25 L49 16 L56 9 Z", "#5fb23a", "none")
    return item_svg(b, defs)


def item_broken():
    b = P("M6 48 C2 40 14 34 22 36 C24 24 40 22 48 30 C58 18 78 22 82 32 C96 28 108 38 102 48 "
          "C100 56 14 58 6 48 Z", "#e23f2a", OUT, 4)
    b += P("M20 46 C40 40 70 40 92 46", "none", "#ff8a6a", 5)
    for x, y in ((30, 44), (44, 40), (60, 44), (74, 40), (86, 46)):            # seeds
        b += E(x, y, 3, 2, "#ffe6a0", "none")
    b += P("M50 30 L40 22 L52 24 L56 14 L60 26 L72 24 L62 32 Z", "#4f9a2f", OUT, 3)
    b += C(12, 24, 4, "#e23f2a", OUT, 2) + C(98, 20, 3, "#e23f2a", OUT, 2) + C(80, 12, 2.5, "#e23f2a", "none")
    return svg(110, 60, b)


def build():
    save("level2/background.svg", background())
    save("level2/item.svg", item())
    save("level2/item_broken.svg", item_broken())


if __name__ == "__main__":
    build()
