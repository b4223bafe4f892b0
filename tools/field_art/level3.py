"""Level 3, the coal mine: timbered rock, a lit middle, hoppers feeding the chutes, coal."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, mirror, item_svg, rim

W, H = 1920, 1080


def lump(x, y, s=1.0, fill="url(#coal)"):
    return G(P("M-30 -6 L-18 -28 L8 -32 L28 -16 L32 8 L16 28 L-14 30 L-32 14 Z", fill, OUT, 5)
             + P("M-18 -28 L-6 -8 L28 -16 M-6 -8 L-14 30 M-6 -8 L32 8", "none", "#5b6270", 3),
             f"translate({x} {y}) scale({s})")


def hopper(x, y):
    b = P(f"M{x-30} {y} L{x+120} {y} L{x+100} {y+110} L{x-30} {y+110} Z", "url(#steel)", OUT, 6)
    for i, (dx, dy) in enumerate(((10, -6), (44, -12), (80, -4), (28, -26), (62, -28))):
        b += lump(x + dx, y + dy, 0.6)
    b += P(f"M{x-30} {y+30} L{x+114} {y+30}", "none", "#2a2d31", 4)
    b += C(x + 88, y + 70, 6, "#9aa0a8", OUT, 3) + C(x + 10, y + 70, 6, "#9aa0a8", OUT, 3)
    return b


def left_side():
    b = ""
    for x, top in ((150, 300), (470, 404)):                                # pit props
        b += R(x - 18, top, 36, 950 - top, "url(#timber)", OUT, 5)
    b += P("M150 470 L470 430", "none", OUT, 18) + P("M150 470 L470 430", "none", "#8a6141", 10)
    b += hopper(0, 170) + hopper(0, 500)
    b += lump(90, 930, 1.3) + lump(150, 950, 1.1) + lump(40, 955, 1.2) + lump(120, 900, 1.0)
    return b


def background():
    defs = (lg("rock", [(0, "#3a302b"), (0.5, "#4e423b"), (1, "#2c2420")])
            + rg("lit", [(0, "#a08a70", 0.9), (0.6, "#6e5c4c", 0.5), (1, "#4e423b", 0)])
            + lg("timber", [(0, "#9a6e4a"), (1, "#5e3f27")], 0, 0, 1, 0)
            + lg("beam", [(0, "#9a6e4a"), (1, "#5e3f27")])
            + lg("steel", [(0, "#7b8189"), (1, "#43484f")])
            + lg("coal", [(0, "#4a505c"), (1, "#15171b")])
            + lg("floor", [(0, "#5a4a3e"), (1, "#2f2620")])
            + rg("lamp", [(0, "#ffe9a8", 0.9), (1, "#ffb84a", 0)]))
    b = R(0, 0, W, H, "url(#rock)", "none")
    b += E(960, 560, 760, 480, "url(#lit)", "none")
    for x, y, rx, ry in ((200, 700, 120, 60), (760, 260, 150, 70), (1300, 200, 140, 60), (1650, 650, 130, 70),
                         (1100, 700, 160, 60), (640, 640, 120, 50), (1500, 400, 110, 50)):  # rock faces
        b += P(f"M{x-rx} {y} L{x-rx*.4:.0f} {y-ry} L{x+rx*.5:.0f} {y-ry*.8:.0f} L{x+rx} {y+ry*.2:.0f} "
               f"L{x+rx*.3:.0f} {y+ry} L{x-rx*.6:.0f} {y+ry*.8:.0f} Z", "#5b4d44", OUT, 4, 'fill-opacity="0.55"')
    for x, y in ((820, 300), (1320, 230), (1120, 720), (700, 650)):           # coal seams and glints
        b += P(f"M{x} {y} l40 -10 l30 20 l-50 14 z", "#1c1d21", "none")
        b += P(f"M{x+30} {y-4} l4 -10 l4 10 l10 4 l-10 4 l-4 10 l-4 -10 l-10 -4 z", "#9fe0ff", "none")
    # timber frame of the gallery behind the wolf
    b += R(640, 120, 48, 800, "url(#timber)", OUT, 6) + R(1232, 120, 48, 800, "url(#timber)", OUT, 6)
    b += R(600, 90, 720, 56, "url(#beam)", OUT, 6)
    b += P("M688 146 L760 200 M1232 146 L1160 200", "none", OUT, 16) + P("M688 146 L760 200 M1232 146 L1160 200", "none", "#8a6141", 9)
    b += P("M960 146 L960 200", "none", OUT, 4)                                   # lamp
    b += E(960, 230, 120, 120, "url(#lamp)", "none")
    b += P("M940 200 L980 200 L990 250 L930 250 Z", "#ffe28a", OUT, 5) + R(926, 248, 68, 14, "#43484f", OUT, 4)
    # side gallery opening where the rabbit looks out
    b += P("M330 290 L330 60 C380 20 540 20 590 60 L590 290 Z", "#17120f", OUT, 6)
    b += R(316, 40, 34, 260, "url(#timber)", OUT, 5) + R(570, 40, 34, 260, "url(#timber)", OUT, 5)
    b += R(300, 20, 320, 36, "url(#beam)", OUT, 5) + R(300, 270, 320, 30, "url(#beam)", OUT, 5)
    # floor and track
    b += R(0, 900, W, 180, "url(#floor)", "none")
    b += P("M0 902 C400 894 800 910 1200 898 C1500 890 1750 906 1920 898", "none", OUT, 6)
    for x in range(-20, W, 110):
        b += P(f"M{x} 1000 L{x+60} 1000 L{x+50} 1030 L{x-10} 1030 Z", "#5e3f27", OUT, 4)
    b += P("M0 990 L1920 990 M0 1040 L1920 1040", "none", OUT, 12) + P("M0 990 L1920 990 M0 1040 L1920 1040", "none", "#9aa0a8", 5)
    side = left_side()
    b += side + mirror(side, W)
    return svg(W, H, b, defs)


def item():
    lump_d = "M10 28 L26 8 L50 4 L70 18 L76 44 L62 70 L36 76 L12 64 L4 44 Z"
    # A slate rim, not a pale one: the bomb's is the bright ring on this dark wall.
    b = rim(lump_d, "#8a94a8", 9)
    for d, fill in (("M26 8 L50 4 L70 18 L36 30 Z", "#8d97aa"),            # facets, lit from the top left
                    ("M10 28 L26 8 L36 30 L12 64 L4 44 Z", "#5c6474"),
                    ("M70 18 L76 44 L50 52 L36 30 Z", "#3d424d"),
                    ("M36 30 L50 52 L36 76 L12 64 Z", "#2a2e36"),
                    ("M50 52 L76 44 L62 70 L36 76 Z", "#1b1d22")):
        b += P(d, fill, "none")
    b += P("M26 8 L36 30 L70 18 M36 30 L12 64 M36 30 L50 52 L76 44 M50 52 L36 76", "none", "#a9b4c6", 3)
    b += P(lump_d, "none", OUT, 5)
    b += P("M30 12 L46 9 L38 22 Z", "#c9d3e3", "none")
    b += P("M58 58 l4 -8 l4 8 l8 3 l-8 3 l-4 8 l-4 -8 l-8 -3 z", "#bfe8ff", "none")
    return item_svg(b)


def item_broken():
    defs = lg("coal", [(0, "#4a505c"), (1, "#15171b")])
    b = E(56, 48, 50, 10, "#2b2d33", "none", extra='fill-opacity="0.55"')         # dust
    for x, y, s in ((28, 40, 0.55), (60, 36, 0.7), (88, 44, 0.45), (44, 50, 0.35), (76, 52, 0.3)):
        b += lump(x, y, s)
    b += C(12, 30, 3, "#3a3e46", "none") + C(100, 26, 4, "#3a3e46", "none") + C(96, 12, 2.5, "#3a3e46", "none")
    b += P("M40 14 l-6 -8 M70 12 l6 -8 M56 10 l0 -8", "none", OUT, 3)
    return svg(110, 60, b, defs)


def build():
    save("level3/background.svg", background())
    save("level3/item.svg", item())
    save("level3/item_broken.svg", item_broken())


if __name__ == "__main__":
    build()
