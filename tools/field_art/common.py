"""Bonus items, their broken forms, the glue overlay, the rabbit figures and speech balloons,
shared by all five levels."""
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, item_svg, rim, circle_d

W, H = 1920, 1080


SPARK = "M62 12 l4 -10 l3 8 l10 -3 l-6 8 l8 6 l-10 1 l-2 10 l-5 -8 l-8 4 l4 -8 l-7 -6 z"


def bomb():
    """Round and glossy with a long fuse and a big spark under a broad amber rim: it must never
    pass for a dark lump on a dark chute, nor for a tomato where red looks dark; the rim sets it
    apart by lightness and outline, which every eye sees."""
    defs = rg("bomb", [(0, "#8a93a3"), (0.45, "#343943"), (1, "#0e0f12")], 0.35, 0.35, 0.7)
    fuse = "M44 15 C47 6 55 6 59 15"
    spark = 'transform="translate(59 15) scale(0.85) translate(-62 -12)"'
    # A smaller ball than the other items' so that the broad rim still fits the item's box.
    b = rim(circle_d(39, 49, 24), "#ffc21a", 18) + rim("M30 14 L50 14 L50 26 L30 26 Z", "#ffc21a")
    b += G(rim(SPARK, "#ffc21a"), extra=spark) + P(fuse, "none", "#ffc21a", 16)
    b += C(39, 49, 24, "url(#bomb)", OUT, 5)
    b += R(29, 13, 20, 13, "#8a9099", OUT, 4, rx=2, extra='transform="rotate(20 39 19)"')   # cap
    b += P(fuse, "none", OUT, 9) + P(fuse, "none", "#e8c486", 4)
    b += G(P(SPARK, "#ffe04a", OUT, 2.5) + C(66, 12, 4.5, "#ffffff", "none"), extra=spark)
    b += P("M24 42 C26 35 30 31 36 29", "none", "#d6dde8", 6)                               # shine
    b += C(25, 52, 3, "#aab2bf", "none")
    return item_svg(b, defs)


def bomb_broken():
    b = E(56, 48, 52, 10, "#1e1a18", "none", extra='fill-opacity="0.6"')           # scorch
    b += P("M14 50 C10 36 22 28 34 34 L30 42 L40 44 L36 52 Z", "#2f333b", OUT, 4)    # shell halves
    b += P("M96 50 C100 36 88 28 76 34 L80 42 L70 44 L74 52 Z", "#2f333b", OUT, 4)
    b += P("M40 30 C30 20 40 6 54 12 C60 2 78 6 76 18 C88 20 86 36 72 34 C66 42 48 40 40 30 Z",
           "#9aa0a8", OUT, 4, 'fill-opacity="0.85"')                                   # puff
    b += P("M50 22 C56 18 62 18 66 24", "none", "#d5d8dd", 4)
    b += P("M55 46 C58 40 52 36 56 30", "none", OUT, 4)                                 # burnt fuse
    return svg(110, 60, b)


def lightning():
    defs = rg("ball", [(0, "#ffffff"), (0.35, "#bff3ff"), (0.75, "#3fb6ff"), (1, "#1a5fd1")])
    b = P(circle_d(40, 40, 36), "#9fe4ff", OUT, 3, 'fill-opacity="0.75" stroke-opacity="0.5"')   # glow
    b += C(40, 40, 27, "url(#ball)", OUT, 5)
    for d in ("M40 13 L36 4 L42 0", "M66 34 L76 30 L74 40 L80 44", "M20 60 L10 64 L12 72",
              "M58 64 L64 74 L72 72", "M14 30 L4 26 L6 18"):
        b += P(d, "none", "#1a5fd1", 6) + P(d, "none", "#ffffff", 3)
    b += P("M44 22 L32 42 L42 42 L34 60 L52 36 L42 36 L50 22 Z", "#fff7a8", OUT, 3)
    return item_svg(b, defs)


def lightning_broken():
    b = E(56, 48, 50, 9, "#1e2a3a", "none", extra='fill-opacity="0.55"')
    b += E(56, 46, 26, 8, "#3fb6ff", OUT, 3, 'fill-opacity="0.6"')
    for d in ("M30 44 L22 30 L30 32 L24 16", "M80 44 L90 32 L84 30 L94 18", "M56 40 L52 24 L60 26 L56 10"):
        b += P(d, "none", "#1a5fd1", 5) + P(d, "none", "#e6fbff", 2.5)
    b += P("M42 52 C46 48 50 50 52 54 M64 52 C68 48 72 50 74 54", "none", "#9aa0a8", 3)
    return svg(110, 60, b)


HEART = "M40 72 C24 60 6 46 6 28 C6 14 16 6 27 6 C34 6 38 10 40 16 C42 10 46 6 53 6 C64 6 74 14 74 28 C74 46 56 60 40 72 Z"
# Raspberry rather than tomato red, so the heart stays apart from the tomatoes where red and
# green look alike.
HEART_DEFS = rg("heart", [(0, "#ffb0d0"), (0.5, "#ee2f78"), (1, "#a3104f")], 0.35, 0.3, 0.75)


def heart():
    b = rim(HEART) + P(HEART, "url(#heart)", OUT, 5)
    b += P("M16 22 C18 16 23 13 29 13", "none", "#ffffff", 6)
    b += C(19, 32, 3.5, "#ffe0ec", "none")
    return item_svg(b, HEART_DEFS)


def heart_broken():
    defs = HEART_DEFS
    left = ("M34 56 C22 48 8 40 8 28 C8 18 16 12 24 12 C30 12 33 15 35 20 L30 30 L38 36 L32 46 Z")
    right = ("M44 20 C46 15 50 12 56 12 C64 12 72 18 72 28 C72 40 58 48 46 56 L52 46 L44 36 L50 30 Z")
    b = E(56, 52, 46, 6, "#000000", "none", extra='fill-opacity="0.2"')
    b += G(P(left, "url(#heart)", OUT, 4), "translate(2 0) rotate(-14 30 52)")
    b += G(P(right, "url(#heart)", OUT, 4), "translate(26 0) rotate(16 52 52)")
    b += P("M52 8 l2 -6 l2 6 l6 2 l-6 2 l-2 6 l-2 -6 l-6 -2 z", "#ffd2da", "none")
    return svg(110, 60, b, defs)


def jar_body():
    b = P("M18 24 L62 24 C70 30 72 40 72 50 L72 66 C72 74 66 78 58 78 L22 78 C14 78 8 74 8 66 L8 50 "
          "C8 40 10 30 18 24 Z", "url(#jar)", OUT, 5)
    b += R(18, 44, 44, 24, "#ffd23f", OUT, 3, rx=4)                              # label
    b += P("M26 56 C30 50 36 62 40 56 C44 50 50 62 54 56", "none", "#e07b1f", 4)
    b += R(14, 8, 52, 18, "#e9552f", OUT, 5, rx=5)                               # lid
    b += P("M22 26 C18 34 16 40 16 48", "none", "#ffffff", 4, 'stroke-opacity="0.8"')
    return b


JAR_DEFS = lg("jar", [(0, "#ffffff"), (1, "#d7e2ea")], 0, 0, 1, 0)


JAR = ("M14 8 L66 8 L66 24 C70 30 72 40 72 50 L72 66 C72 74 66 78 58 78 L22 78 C14 78 8 74 8 66 L8 50 "
       "C8 40 10 30 14 24 Z")


def glue():
    b = rim(JAR) + jar_body()
    b += P("M24 26 C22 34 28 36 28 30 M48 26 C48 38 56 40 54 28", "#ffffff", OUT, 3)   # drips
    return item_svg(b, JAR_DEFS)


def glue_broken():
    b = P("M30 50 C20 42 26 30 44 34 C60 28 92 30 104 40 C110 50 92 56 70 54 C56 58 36 58 30 50 Z",
          "#fbfbf4", OUT, 4)
    b += P("M50 40 C62 36 80 36 92 42", "none", "#ffffff", 5)
    b += G(jar_body(), "translate(-4 6) scale(0.62) rotate(-80 40 44)")
    b += C(98, 22, 4, "#fbfbf4", OUT, 2) + C(86, 14, 2.5, "#fbfbf4", OUT, 2)
    return svg(110, 60, b, JAR_DEFS)


def glue_overlay():
    """Sticky drips framing the screen while the game is slowed; the middle stays clear."""
    defs = (lg("gtop", [(0, "#fffbe8", 0.7), (1, "#f4e7b0", 0.5)])
            + lg("gside", [(0, "#fffbe8", 0.6), (1, "#fffbe8", 0)], 0, 0, 1, 0))
    b = ""
    d = "M0 0 L1920 0 L1920 40"
    x = 1920
    drips = [(60, 60), (90, 150), (50, 40), (120, 210), (70, 90), (100, 130), (80, 260), (60, 70),
             (110, 180), (70, 50), (90, 140), (60, 80), (120, 230), (80, 60), (100, 170), (70, 100),
             (90, 60), (80, 200), (60, 90), (100, 120), (70, 60), (90, 160), (80, 70), (56, 120)]
    for i, (w, depth) in enumerate(drips):
        depth = int(depth * 0.6)
        nx = max(0, x - w)
        mid = (x + nx) / 2
        base = 40 + (i % 3) * 10
        d += (f" C{x-8} {base+10} {mid+w*0.22:.0f} {base+depth-30} {mid+w*0.2:.0f} {base+depth-10}"
              f" C{mid+w*0.2:.0f} {base+depth+12} {mid-w*0.2:.0f} {base+depth+12} {mid-w*0.2:.0f} {base+depth-10}"
              f" C{mid-w*0.22:.0f} {base+depth-30} {nx+8} {base+10} {nx} {base}")
        x = nx
    d += " L0 0 Z"
    b += P(d, "url(#gtop)", OUT, 4, 'stroke-opacity="0.35"')
    for i in range(0, 1920, 160):                                              # glints on the drips
        b += P(f"M{i+30} 22 C{i+60} 16 {i+90} 18 {i+110} 26", "none", "#ffffff", 5, 'stroke-opacity="0.7"')
    b += R(0, 0, 90, 1080, "url(#gside)", "none")
    b += G(R(0, 0, 90, 1080, "url(#gside)", "none"), "matrix(-1 0 0 1 1920 0)")
    for x, y, h in ((30, 300, 200), (60, 620, 160), (1880, 360, 240), (1850, 700, 150)):
        b += P(f"M{x-12} {y} C{x-14} {y+h*0.6} {x-10} {y+h} {x} {y+h} C{x+10} {y+h} {x+14} {y+h*0.6} {x+12} {y} Z",
               "#fffbe8", OUT, 3, 'fill-opacity="0.6" stroke-opacity="0.3"')
    b += P("M0 1080 C200 1040 320 1060 480 1030 C560 1060 640 1080 700 1080 Z M1920 1080 C1720 1040 1600 1064 "
           "1440 1034 C1360 1062 1280 1080 1220 1080 Z", "#fffbe8", OUT, 4, 'fill-opacity="0.65" stroke-opacity="0.35"')
    return svg(W, H, b, defs)


def rabbit_figure(robo=False):
    """The heckler leaning on a sill, arms crossed along the bottom edge (canvas 220x300)."""
    if robo:
        fur, light, dark, inner = "url(#metal)", "#dfe5ec", "#5f6b78", "#ff7a3a"
        defs = (lg("metal", [(0, "#e6ebf1"), (0.5, "#aab5c1"), (1, "#6f7b89")], 0, 0, 1, 1)
                + lg("chest", [(0, "#7f8b99"), (1, "#4a5360")]))
    else:
        fur, light, dark, inner = "url(#rfur)", "#fbf4ea", "#b89a7a", "#f3a3b5"
        defs = lg("rfur", [(0, "#f1e4d2"), (1, "#d2b896")], 0, 0, 1, 1)
    b = ""
    if robo:                                                                    # jointed antenna ears
        b += R(66, 8, 26, 96, fur, OUT, 5, rx=12) + R(70, 40, 18, 44, inner, OUT, 3, rx=8)
        b += P("M130 96 L150 40 L186 24 L196 38 L166 56 L150 100 Z", fur, OUT, 5)
        b += C(79, 100, 9, "#7f8b99", OUT, 4) + C(142, 100, 9, "#7f8b99", OUT, 4)
        b += C(79, 8, 6, "#ff4f3a", OUT, 3)
    else:
        b += P("M64 104 C52 60 56 14 78 6 C98 2 102 50 96 102 Z", fur, OUT, 5)
        b += P("M72 96 C66 62 70 26 80 18 C90 26 90 64 88 96 Z", inner, "none")
        b += P("M126 102 C130 66 150 30 180 22 C198 20 194 44 174 60 C160 74 150 90 148 106 Z", fur, OUT, 5)
        b += P("M134 98 C140 72 156 46 176 34 C180 44 166 58 156 70 C148 80 144 90 142 100 Z", inner, "none")
    # body down to the sill
    b += P("M54 280 L56 220 C60 196 82 186 110 186 C138 186 160 196 164 220 L166 280 Z",
           "url(#chest)" if robo else fur, OUT, 6)
    if robo:
        b += R(88, 206, 44, 30, "#2a86b8", OUT, 4, rx=4) + C(100, 221, 5, "#6cf0a0", "none") + C(120, 221, 5, "#ffd23f", "none")
    else:
        b += P("M86 196 C96 226 124 226 134 196 C124 190 96 190 86 196 Z", light, "none")
        b += P("M96 200 L110 212 L124 200 L124 216 L110 210 L96 216 Z", "#3d7fd6", OUT, 3)   # bow tie
    # head
    if robo:
        b += R(50, 92, 120, 104, fur, OUT, 6, rx=30)
        b += R(64, 112, 92, 44, "#1c222b", OUT, 4, rx=16)                       # visor
        b += R(74, 124, 28, 12, "#6cf0ff", "none", rx=6) + R(118, 124, 28, 12, "#6cf0ff", "none", rx=6)
        b += P("M78 130 L98 130 M122 130 L142 130", "none", "#1c222b", 3)          # smug lids
        b += R(86, 166, 48, 16, "#3a414c", OUT, 4, rx=4)
        for x in (96, 106, 116, 126):
            b += P(f"M{x} 168 L{x} 180", "none", "#aab5c1", 2.5)
        b += C(60, 104, 4, "#3a414c", "none") + C(160, 104, 4, "#3a414c", "none")
        b += C(60, 186, 4, "#3a414c", "none") + C(160, 186, 4, "#3a414c", "none")
    else:
        b += P("M110 90 C150 90 170 118 168 148 C166 178 142 196 110 196 C78 196 54 178 52 148 "
               "C50 118 70 90 110 90 Z", fur, OUT, 6)
        b += E(110, 166, 34, 24, light, "none")                                 # muzzle
        b += E(86, 134, 13, 15, "#ffffff", OUT, 4) + E(134, 134, 13, 15, "#ffffff", OUT, 4)
        b += P("M74 130 C80 126 92 126 99 130 L99 136 L74 136 Z", fur, OUT, 3)   # half lids: smug
        b += P("M121 130 C128 126 140 126 146 130 L146 136 L121 136 Z", fur, OUT, 3)
        b += C(89, 141, 5, OUT, "none") + C(131, 141, 5, OUT, "none")
        b += P("M100 154 L120 154 L110 164 Z", "#e0708a", OUT, 3)              # nose
        b += P("M84 168 C96 182 124 182 136 168", "none", OUT, 4)              # grin
        b += P("M102 176 L102 188 L118 188 L118 176", "#ffffff", OUT, 3)         # buck teeth
        b += P("M110 177 L110 188", "none", OUT, 2)
        b += P("M64 160 l-22 -6 M64 168 l-22 4 M156 160 l22 -6 M156 168 l22 4", "none", dark, 3)
        b += P("M70 116 C76 108 88 106 98 110 M122 110 C132 106 144 108 150 116", "none", OUT, 4)
    # crossed arms along the bottom edge
    b += P("M30 262 C34 240 70 232 120 246 L178 258 C192 262 194 282 180 286 L40 288 C28 286 26 272 30 262 Z",
           fur, OUT, 6)
    b += P("M190 262 C186 240 150 234 100 248 L44 262 C30 266 28 284 42 288 L180 288 C192 286 194 272 190 262 Z",
           fur, OUT, 6)
    b += E(40, 274, 16, 13, light, OUT, 4) + E(180, 274, 16, 13, light, OUT, 4)
    return svg(220, 300, b, defs)


def balloon(kind):
    """Speech balloons 620x240. Wolf: tail down to the wolf below. Rabbits: tail left to the
    figure in the upper left window."""
    if kind == "wolf":
        body = ("M40 8 L580 8 C600 8 612 20 612 40 L612 146 C612 166 600 178 580 178 L300 178 "
                "L196 236 L238 178 L40 178 C20 178 8 166 8 146 L8 40 C8 20 20 8 40 8 Z")
        defs = lg("bl", [(0, "#ffffff"), (1, "#e9eef3")])
        return svg(620, 240, P(body, "url(#bl)", OUT, 7)
                   + P("M40 24 C28 24 24 30 24 42", "none", "#ffffff", 6), defs)
    if kind == "rabbit":
        body = ("M84 8 L580 8 C600 8 612 20 612 40 L612 200 C612 220 600 232 580 232 L84 232 "
                "C64 232 52 220 52 200 L52 132 L6 104 L52 92 L52 40 C52 20 64 8 84 8 Z")
        defs = lg("bl", [(0, "#fffaf0"), (1, "#fbe7d2")])
        return svg(620, 240, P(body, "url(#bl)", OUT, 7)
                   + P("M84 24 C72 24 68 30 68 42", "none", "#ffffff", 6), defs)
    body = ("M76 8 L594 8 L612 26 L612 214 L594 232 L76 232 L58 214 L58 128 L6 104 L58 90 L58 26 Z")
    defs = lg("bl", [(0, "#f1f5f9"), (0.5, "#c9d3de"), (1, "#98a6b5")])
    b = P(body, "url(#bl)", OUT, 7)
    b += P("M78 22 L592 22 L598 28 L598 212 L592 218 L78 218 L72 212 L72 28 Z", "none", "#ffffff", 3, 'stroke-opacity="0.7"')
    for x, y in ((84, 34), (586, 34), (84, 206), (586, 206)):
        b += C(x, y, 6, "#7f8b99", OUT, 3)
    return svg(620, 240, b, defs)


def build():
    for name, fn in (("bomb", bomb), ("bomb_broken", bomb_broken), ("lightning", lightning),
                     ("lightning_broken", lightning_broken), ("heart", heart), ("heart_broken", heart_broken),
                     ("glue", glue), ("glue_broken", glue_broken), ("glue_overlay", glue_overlay)):
        save(f"common/{name}.svg", fn())
    save("common/rabbit.svg", rabbit_figure())
    save("common/robo_rabbit.svg", rabbit_figure(robo=True))
    for k in ("wolf", "rabbit", "robo_rabbit"):
        save(f"common/{k}_balloon.svg", balloon(k))


if __name__ == "__main__":
    build()
