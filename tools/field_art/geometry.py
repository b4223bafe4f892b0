"""Where things sit on the 1920x1080 field (100 px = 1 world unit, origin at the centre)."""
import math

W, H = 1920, 1080


def world(px, py):
    return round((px - W / 2) / 100, 3), round((H / 2 - py) / 100, 3)


# Rolling surface of the left chutes in screen px; right chutes mirror them.
RAIL = {"LU": ((0, 240), (620, 440)), "LD": ((0, 570), (620, 770))}
ITEM_R = 46  # item radius in px (its rim included); the item's centre rides this far above the rail
# Chute sprite canvas: x from -40 to 660 px, 120 px above the rail start at x = 0.
CHUTE_W, CHUTE_H = 700, 320
CHUTE_X0, CHUTE_TOP_ABOVE_RAIL = -40, 60
# Wolf poses share one canvas; the scene places its centre at WOLF_CENTRE.
WOLF_W, WOLF_H = 900, 620
WOLF_CENTRE = (0.0, -1.3)
FLOOR_Y = -4.25  # soles of the wolf and the resting line of broken items
# Catch point: just inside the basket mouth of each pose (mouths at y 0.8 and -2.4).
BASKET = {"LU": (-2.9, 0.7), "LD": (-2.9, -2.5), "RU": (2.9, 0.7), "RD": (2.9, -2.5)}
GROUND = {"LU": (-2.3, -4.1), "LD": (-3.1, -4.1), "RU": (2.3, -4.1), "RD": (3.1, -4.1)}

CHUTE_CENTRE = {"LU": (-6.5, 2.0), "LD": (-6.5, -1.3), "RU": (6.5, 2.0), "RD": (6.5, -1.3)}
# Item centre when it rides the rail: from its start, leading edge at x = -ENTRY_EDGE, to where it
# touches the end of the rail; the centre stays one radius off the rail, square to it.
ENTRY_EDGE = 9.516


def item_path(rail_start, rail_end, r=ITEM_R / 100):
    (x0, y0), (x1, y1) = rail_start, rail_end
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    ex, ey = x1 + r * nx, y1 + r * ny
    sx = -ENTRY_EDGE - r
    sy = ey + (sx - ex) * (y1 - y0) / (x1 - x0)
    return (round(sx, 3), round(sy, 3)), (round(ex, 3), round(ey, 3))


PATH = {c: item_path(*(world(*p) for p in RAIL[c])) for c in ("LU", "LD")}
PATH["RU"] = tuple((-x, y) for x, y in PATH["LU"])
PATH["RD"] = tuple((-x, y) for x, y in PATH["LD"])

RABBIT = (-5.0, 3.9)
BALLOON = {"wolf": (1.0, 3.05), "rabbit": (-0.9, 3.05)}
SCORE = (0.0, 4.75)
PAUSE = (8.85, 4.7)
GAME_A, GAME_B = (4.9, 4.7), (7.05, 4.7)
