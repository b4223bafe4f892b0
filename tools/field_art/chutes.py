"""The four ramps of every level. A left chute is drawn once; LU and LD share the drawing
(their canvases sit at different heights), the right chutes are its mirror image."""
from kit import OUT, svg, save, lg, P, C, E, R, G, mirror
from geometry import CHUTE_W, CHUTE_H

S = 200 / 620  # slope of the rail


def ry(x):
    """Rail height inside the chute canvas at canvas x."""
    return 60 + (x - 40) * S


def band(a, b, x0=0, x1=660):
    """Polygon following the rail between offsets a (above, negative) and b (below)."""
    return f"M{x0} {ry(x0)+a:.1f} L{x1} {ry(x1)+a:.1f} L{x1} {ry(x1)+b:.1f} L{x0} {ry(x0)+b:.1f} Z"


def seg(x, a, b):
    return f"M{x} {ry(x)+a:.1f} L{x} {ry(x)+b:.1f}"


def wood():
    defs = (lg("cw", [(0, "#d99a5b"), (0.45, "#b8743c"), (1, "#7d4a22")])
            + lg("cb", [(0, "#8a552b"), (1, "#6b3e1c")]))
    b = P(band(-30, 40), "url(#cw)", OUT, 6)
    b += P(band(-30, -8), "url(#cb)", "none")            # back board, in shade
    b += P(band(-8, 2), "#e7b57a", "none")                # floor the item rolls on
    b += P(f"M0 {ry(0)-8:.1f} L660 {ry(660)-8:.1f}", "none", "#5a3417", 3)
    b += P(f"M0 {ry(0)+14:.1f} L660 {ry(660)+14:.1f}", "none", "#8a552b", 3, 'stroke-opacity="0.7"')
    for x in (150, 330, 510):                               # plank joints and nails
        b += P(seg(x, 2, 40), "none", "#5a3417", 3)
        b += C(x - 12, ry(x - 12) + 22, 3.5, "#3d2a1c", "none")
        b += C(x + 12, ry(x + 12) + 22, 3.5, "#3d2a1c", "none")
    for x, dy, L in ((90, 30, 22), (260, 26, 30), (420, 32, 18), (600, 28, 26)):   # grain
        b += P(f"M{x} {ry(x)+dy:.1f} l{L} {L*S:.1f}", "none", "#f0c58f", 2.5, 'stroke-opacity="0.6"')
    for x in (210, 470):                                    # stray straw
        b += P(f"M{x} {ry(x)-14:.1f} l26 -10 M{x+8} {ry(x)-10:.1f} l22 4", "none", "#f2d15a", 3)
    b += P(f"M660 {ry(660)-30:.1f} q10 34 0 70", "#8a552b", OUT, 6)   # end grain
    return defs, b


def bamboo():
    defs = (lg("cw", [(0, "#c9e07a"), (0.5, "#8fbf3f"), (1, "#4f7d22")])
            + lg("cb", [(0, "#6f9a2e"), (1, "#4f7422")]))
    b = P(band(-28, 38), "url(#cw)", OUT, 6)
    b += P(band(-28, -6), "url(#cb)", "none")
    b += P(band(-6, 3), "#e3efa8", "none")
    b += P(f"M0 {ry(0)+20:.1f} L660 {ry(660)+20:.1f}", "none", "#ecf5b8", 4, 'stroke-opacity="0.55"')
    for x in (120, 290, 460, 620):                          # nodes
        b += P(seg(x, -28, 38), "none", OUT, 5)
        b += P(seg(x + 6, -26, 36), "none", "#d9ea98", 3)
    b += P(f"M205 {ry(205)+36:.1f} q20 28 8 52 q18 -10 14 -40", "#6fb23a", OUT, 4)   # leaf
    b += P(f"M540 {ry(540)+36:.1f} q-26 22 -20 50 q22 -6 26 -42", "#5ea632", OUT, 4)
    b += E(663, ry(663) + 5, 10, 33, "#e3efa8", OUT, 5)    # cut end
    b += E(663, ry(663) + 5, 4, 22, "#b7d26a", "none")
    return defs, b


def iron():
    defs = (lg("cw", [(0, "#8b8f95"), (0.4, "#5d6168"), (1, "#34373c")])
            + lg("cb", [(0, "#3f3a36"), (1, "#2e2a27")]))
    b = P(band(-26, 10), "url(#cb)", OUT, 6)              # U channel, back side
    b += P(band(-4, 6), "#a4a9ae", "none")                 # worn running face
    b += P(band(6, 36), "url(#cw)", OUT, 6)               # front flange
    for x in (60, 170, 280, 390, 500, 610):               # rivets
        b += C(x, ry(x) + 21, 5, "#c2c6ca", OUT, 3)
    for x, L in ((120, 40), (330, 60), (520, 34)):        # rust streaks
        b += P(f"M{x} {ry(x)+14:.1f} l{L} {L*S:.1f}", "none", "#a3522a", 5, 'stroke-opacity="0.55"')
    for x in (220, 450):                                   # timber cradles
        b += P(f"M{x-24} {ry(x-24)+34:.1f} l48 {48*S:.1f} l-6 26 l-38 -12 z", "#7a5233", OUT, 5)
    b += P(f"M660 {ry(660)-26:.1f} L668 {ry(660)-20:.1f} L668 {ry(660)+40:.1f} L660 {ry(660)+36:.1f} Z",
           "#5d6168", OUT, 5)
    return defs, b


def glass():
    defs = (lg("cw", [(0, "#e9fbff", 0.9), (0.5, "#a6e3f2", 0.75), (1, "#5fb7cf", 0.85)])
            + lg("cm", [(0, "#f4f6f8"), (0.5, "#b9c2cb"), (1, "#7d8893")]))
    b = P(band(-30, 34), "url(#cw)", OUT, 6)              # clear tube half
    b += P(band(-30, -22), "url(#cm)", "none")
    b += P(band(-5, 1), "#ffffff", "none", extra='fill-opacity="0.8"')
    b += P(f"M20 {ry(20)+12:.1f} L640 {ry(640)+12:.1f}", "none", "#ffffff", 5, 'stroke-opacity="0.7"')
    b += P(band(26, 40), "url(#cm)", OUT, 5)              # chrome bottom rail
    for x in (100, 300, 500):                              # clamps
        b += R(x - 10, ry(x) - 34, 20, 80, "url(#cm)", OUT, 4, rx=4,
               extra=f'transform="rotate(17.9 {x} {ry(x)})"')
    b += P(f"M660 {ry(660)-30:.1f} L670 {ry(660)-26:.1f} L670 {ry(660)+42:.1f} L660 {ry(660)+40:.1f} Z",
           "url(#cm)", OUT, 5)
    return defs, b


def conveyor():
    defs = (lg("cw", [(0, "#4a4f57"), (1, "#23262b")]) + lg("cm", [(0, "#d7dde3"), (1, "#7e8894")]))
    b = P(band(-8, 40), "url(#cw)", OUT, 6)               # belt loop
    b += P(band(-8, 0), "#5b616a", "none")                 # belt top
    for x in range(30, 660, 44):                           # belt cleats
        b += P(seg(x, -8, 0), "none", "#2a2d32", 3)
    b += P(band(10, 36, 10, 650), "#f2c230", OUT, 4)       # hazard side plate
    for x in range(20, 640, 40):
        b += P(f"M{x} {ry(x)+36:.1f} L{x+18} {ry(x+18)+10:.1f} L{x+32} {ry(x+32)+10:.1f} "
               f"L{x+14} {ry(x+14)+36:.1f} Z", "#2b2b2b", "none")
    b += P(band(10, 36, 10, 650), "none", OUT, 4)
    for x in (10, 650):                                   # end rollers
        b += C(x, ry(x) + 16, 24, "url(#cm)", OUT, 5)
        b += C(x, ry(x) + 16, 7, "#4a4f57", OUT, 3)
    b += P(f"M0 {ry(0)-26:.1f} L660 {ry(660)-26:.1f}", "none", OUT, 10)   # back guard rail
    b += P(f"M0 {ry(0)-26:.1f} L660 {ry(660)-26:.1f}", "none", "#b9c2cb", 5)
    return defs, b


MATERIAL = {1: wood, 2: bamboo, 3: iron, 4: glass, 5: conveyor}


def build():
    for lvl, fn in MATERIAL.items():
        defs, body = fn()
        left = svg(CHUTE_W, CHUTE_H, body, defs)
        right = svg(CHUTE_W, CHUTE_H, mirror(body, CHUTE_W), defs)
        for name, text in (("LU", left), ("LD", left), ("RU", right), ("RD", right)):
            save(f"level{lvl}/chute_{name}.svg", text)


if __name__ == "__main__":
    build()
