"""The backfill of a scene: what shows around its 16:9 picture on other shapes of screen.

A scene picture has wings (tools/gen_wing_art.py): drawings that run its outer columns and
rows straight on, so sky, walls and ground continue without a seam on wider and taller screens.
Other scenes see bands that start in the colour of the picture's top or bottom edge and deepen
outward; one whose picture has a frame (the classic device) gets bands on its sides too. Everything sits under the picture and past its edges: a 16:9 screen sees none of it.
"""

VIEW_W, VIEW_H = 19.2, 10.8
BAND_REACH = 18.0   # past the picture's edge: covers a 9:21 screen
BAND = "shell/edge_band.svg"
WING = 4.8          # past the left and right: covers screens up to 24:9
WING_TALL = BAND_REACH  # past the top and bottom: covers a 9:21 screen
# The wing also covers the picture's outermost columns, where the art's shapes end in their side
# outlines: left showing, those outlines are the seam. It runs on the first column inside them.
WING_INSET = 6      # picture pixels, at 100 a unit
WING_PX = round(WING * 100) + WING_INSET
# A top or bottom wing is the same all the way up or down: drawn short and shown stretched,
# its raster stays small (a full-size one cost 14 MB on every screen, seen or not).
WING_TALL_PX = 18

# The pictures that get wings, under assets/sprites/.
PICTURES = ["menu/privacy_background.svg", "menu/splash.svg", "menu/menu_background.svg"] + [
    "field/level%d/background.svg" % n for n in range(1, 6)]


SIDES = ("top", "bottom", "left", "right")


def wing_name(picture, side):
    return picture[:-len(".svg")] + "_wing_%s.svg" % side


def _band(name, position, rotation, size, art, order, flip=False, kind="SpriteRenderer"):
    """`art`: a colour that tints the plain deepening band (turned by `rotation`), or a band
    drawing of its own, drawn as it stands (`flip` mirrors it)."""
    tinted = art.startswith("#")
    renderer = {"type": kind, "sprite": "sprite:" + (BAND if tinted else art),
                "size": list(size), "sortingOrder": order}
    if tinted:
        renderer["color"] = art
    if flip:
        renderer["flipX"] = True
    return {"name": name, "position": [position[0], position[1], 0],
            "rotation": rotation if tinted else 0, "components": [renderer]}


def _wing(side, picture, order):
    """Over the picture (`order` above it), which it meets only in those outermost columns or
    rows."""
    across = (WING_TALL if side in ("top", "bottom") else WING) - WING_INSET / 100
    x, y = {"left": (-1, 0), "right": (1, 0), "top": (0, 1), "bottom": (0, -1)}[side]
    middle = (VIEW_W * abs(x) + VIEW_H * abs(y) + across) / 2
    renderer = {"type": "SpriteRenderer", "sprite": "sprite:" + wing_name(picture, side),
                "sortingOrder": order}
    if y:
        renderer["size"] = [VIEW_W, round(across + WING_INSET / 100, 4)]
    return {"name": side.capitalize(), "position": [round(x * middle, 4), round(y * middle, 4), 0],
            "components": [renderer]}


def backfill(top, bottom, sides, order=-1):
    """`top`, `bottom`, `sides`: a colour or a band drawing (see _band); a side drawing is the
    left one, its edge on its right."""
    half_w, half_h, reach = VIEW_W / 2, VIEW_H / 2, BAND_REACH / 2
    children = [
        _band("Top", (0, half_h + reach), 180, (VIEW_W, BAND_REACH), top, order),
        _band("Bottom", (0, -half_h - reach), 0, (VIEW_W, BAND_REACH), bottom, order),
    ]
    if sides.startswith("#"):
        children += [_band("Left", (-half_w - reach, 0), -90, (VIEW_H, BAND_REACH), sides, order),
                     _band("Right", (half_w + reach, 0), 90, (VIEW_H, BAND_REACH), sides, order)]
    else:
        children += [_band("Left", (-half_w - reach, 0), 0, (BAND_REACH, VIEW_H), sides, order),
                     _band("Right", (half_w + reach, 0), 0, (BAND_REACH, VIEW_H), sides, order,
                           flip=True)]
    return {"name": "Backfill", "position": [0, 0, 0], "children": children}


def wings(picture, order=-1):
    """The backfill of a scene picture (one of PICTURES) drawn at `order` + 1: its four wings,
    a step above it."""
    return {"name": "Backfill", "position": [0, 0, 0],
            "children": [_wing(side, picture, order + 2) for side in SIDES]}


def screen_bands(size, top, bottom, sides=None, order=0):
    """Interface images that carry a full-screen interface picture of `size` (canvas units) to
    the screen's edges: `top` and `bottom` colours; `sides` a drawing for both sides (its edge
    tone matching the picture's), or None where the picture is already wide enough."""
    half_w, half_h, reach = size[0] / 2, size[1] / 2, BAND_REACH / 2
    ui = {"order": order, "kind": "UIImage"}
    bands = [_band("Top", (0, half_h + reach), 180, (size[0], BAND_REACH), top, **ui),
             _band("Bottom", (0, -half_h - reach), 0, (size[0], BAND_REACH), bottom, **ui)]
    if sides:
        bands += [_band("Left", (-half_w - reach, 0), 0, (BAND_REACH, size[1]), sides, **ui),
                  _band("Right", (half_w + reach, 0), 0, (BAND_REACH, size[1]), sides, **ui)]
    return bands
