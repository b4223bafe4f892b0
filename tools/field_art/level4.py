"""Level 4, the laboratory: tiled walls, shelves of glassware, dispensers feeding the chutes."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, mirror, item_svg, rim

W, H = 1920, 1080


def flask(x, y, s, liquid):
    b = P("M-8 -34 L8 -34 L8 -12 C26 -4 32 10 30 20 C28 32 16 38 0 38 C-16 38 -28 32 -30 20 "
          "C-32 10 -26 -4 -8 -12 Z", "#e8f7fb", OUT, 4, 'fill-opacity="0.85"')
    b += P("M-27 14 C-10 8 10 20 27 14 C28 30 16 36 0 36 C-16 36 -28 30 -27 14 Z", liquid, "none")
    b += R(-10, -42, 20, 10, "#b98a5a", OUT, 3, rx=2)
    return G(b, f"translate({x} {y}) scale({s})")


def dispenser(x, y):
    b = R(x - 30, y - 10, 140, 140, "url(#chrome)", OUT, 6, rx=14)
    b += R(x - 10, y + 6, 100, 60, "#bff0e0", OUT, 4, rx=8)
    b += P(f"M{x-10} {y+40} C{x+20} {y+30} {x+60} {y+48} {x+90} {y+36} L{x+90} {y+66} L{x-10} {y+66} Z",
           "#58d68d", "none")
    b += C(x + 80, y + 96, 9, "#ff5c5c", OUT, 4) + C(x + 52, y + 96, 9, "#6cf0a0", OUT, 4)
    return b


def left_side():
    b = ""
    for x, top in ((150, 300), (470, 404)):                                # chrome stands
        b += R(x - 10, top, 20, 940 - top, "url(#chromev)", OUT, 5)
        b += R(x - 40, 930, 80, 22, "#7d8893", OUT, 5, rx=8)
        b += C(x, top + 4, 14, "#b9c2cb", OUT, 4)
    b += dispenser(0, 160) + dispenser(0, 490)
    return b


def shelf(x, y, w):
    b = R(x, y, w, 18, "#d9dee3", OUT, 5, rx=4)
    b += P(f"M{x+20} {y+18} L{x+40} {y+50} M{x+w-20} {y+18} L{x+w-40} {y+50}", "none", OUT, 6)
    return b


def background():
    defs = (lg("wall", [(0, "#e7f1f5"), (1, "#c9dbe3")])
            + lg("chrome", [(0, "#f4f6f8"), (0.5, "#b9c2cb"), (1, "#7d8893")])
            + lg("chromev", [(0, "#f4f6f8"), (0.5, "#b9c2cb"), (1, "#7d8893")], 0, 0, 1, 0)
            + lg("board", [(0, "#2f5a4e"), (1, "#234538")])
            + lg("sky", [(0, "#1e2c57"), (1, "#4a5fa0")])
            + rg("glow", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    b = R(0, 0, W, H, "url(#wall)", "none")
    for y in range(70, 900, 90):                                               # tiles
        b += P(f"M0 {y} L{W} {y}", "none", "#aac3ce", 3)
    for x in range(0, W, 90):
        b += P(f"M{x} 70 L{x} 900", "none", "#aac3ce", 3)
    b += E(960, 480, 640, 400, "url(#glow)", "none")
    b += R(0, 0, W, 70, "#dfe5ea", OUT, 6)                                     # ceiling, pipes
    b += P("M0 44 L1920 44", "none", OUT, 22) + P("M0 44 L1920 44", "none", "#8fd3e8", 12)
    for x in (700, 1220):
        b += R(x - 12, 30, 24, 30, "#7d8893", OUT, 4, rx=4)
    b += P("M1700 44 L1700 120 L1780 120", "none", OUT, 20) + P("M1700 44 L1700 120 L1780 120", "none", "#ffb04a", 10)
    # the night window the rabbit leans in at
    b += R(325, 80, 270, 200, "url(#sky)", OUT, 7, rx=10)
    b += C(540, 130, 20, "#fff6c4", "none") + C(400, 120, 3, "#ffffff", "none") + C(460, 170, 2, "#ffffff", "none")
    b += R(310, 272, 300, 26, "url(#chrome)", OUT, 6, rx=6)
    # shelves of glassware and a chalk board behind the wolf
    b += R(720, 150, 480, 260, "url(#board)", OUT, 8, rx=10)
    b += P("M760 220 C800 190 840 250 880 210 M760 300 L900 300 M930 200 C960 260 1010 180 1040 240 "
           "M1060 320 a30 30 0 1 0 60 0 a30 30 0 1 0 -60 0 M960 360 L1140 360", "none", "#e6f2ec", 4,
           'stroke-opacity="0.75"')
    b += R(700, 400, 520, 22, "#b98a5a", OUT, 5, rx=4)
    b += shelf(1340, 300, 300) + shelf(1340, 520, 300)
    for i, liq in enumerate(("#58d68d", "#ff7ab6", "#6cc6ff")):
        b += flask(1390 + i * 100, 262, 0.9, liq)
        b += flask(1400 + i * 95, 482, 0.75, ("#ffc24a", "#58d68d", "#c48bff")[i])
    # bench and floor
    b += R(0, 900, W, 180, "#9fb3bd", "none")
    for x in range(0, W, 120):
        for k, y in enumerate((900, 990)):
            b += R(x + (60 if k else 0), y, 60, 90, "#c7d5dc", "none")
    b += P("M0 902 L1920 902", "none", OUT, 6)
    side = left_side()
    b += side + mirror(side, W)
    return svg(W, H, b, defs)


def item():
    defs = (lg("glass", [(0, "#f4fdff", 0.95), (1, "#bfe9f3", 0.9)], 0, 0, 1, 0)
            + lg("brew", [(0, "#3fe08a"), (1, "#12a05a")]))
    glass = "M31 18 L49 18 L49 32 C66 38 76 48 76 60 C76 72 60 78 40 78 C20 78 4 72 4 60 C4 48 14 38 31 32 Z"
    cork = "M29 4 L51 4 L51 19 L29 19 Z"
    b = rim(glass) + rim(cork)
    b += P(glass, "url(#glass)", OUT, 5)
    b += P("M6 52 C22 44 58 58 74 52 C77 68 62 76 40 76 C18 76 4 68 6 52 Z", "url(#brew)", "none")
    b += C(28, 64, 4, "#c8f8dc", "none") + C(50, 68, 2.5, "#c8f8dc", "none") + C(42, 58, 3, "#c8f8dc", "none")
    b += P(glass, "none", OUT, 5)
    b += P("M14 50 C16 44 22 40 29 38 M35 22 L35 30", "none", "#ffffff", 5)
    b += R(29, 4, 22, 15, "#c48a4a", OUT, 4, rx=3)                              # cork
    return item_svg(b, defs)


def item_broken():
    b = P("M4 50 C8 40 30 38 50 42 C70 36 98 40 106 48 C104 56 10 58 4 50 Z", "#58d68d", OUT, 4, 'fill-opacity="0.85"')
    b += E(40, 46, 10, 3, "#b8f5d0", "none")
    b += P("M22 44 L30 26 L38 40 Z", "#e8f7fb", OUT, 3, 'fill-opacity="0.9"')          # shards
    b += P("M62 44 L72 30 L76 46 Z", "#e8f7fb", OUT, 3, 'fill-opacity="0.9"')
    b += P("M84 48 C86 40 96 38 100 46 Z", "#e8f7fb", OUT, 3)
    b += R(48, 18, 18, 12, "#c48a4a", OUT, 3, rx=3, extra='transform="rotate(-25 57 24)"')
    b += P("M14 30 l-4 -6 M92 28 l6 -6 M30 14 l0 -8", "none", "#6cf0a0", 3)
    return svg(110, 60, b)


def build():
    save("level4/background.svg", background())
    save("level4/item.svg", item())
    save("level4/item_broken.svg", item_broken())


if __name__ == "__main__":
    build()
