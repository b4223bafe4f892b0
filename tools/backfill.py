"""The backfill of a scene: what shows around its 16:9 picture on other shapes of screen.

Wider screens see the picture's own edges again, mirrored, so its colours run on without a
seam; taller ones see bands that start in the colour of the picture's top or bottom edge and
deepen outward. A scene whose picture has a frame (the classic device) gets bands on its sides
too. Everything sits under the picture and past its edges: a 16:9 screen sees none of it.
"""

VIEW_W, VIEW_H = 19.2, 10.8
BAND_REACH = 18.0   # past the picture's edge: covers a 9:21 screen
BAND = "shell/edge_band.svg"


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


def _mirror(name, x, sprite, order):
    return {"name": name, "position": [x, 0, 0],
            "components": [{"type": "SpriteRenderer", "sprite": "sprite:" + sprite,
                            "sortingOrder": order, "flipX": True}]}


def backfill(top, bottom, picture=None, sides=None, order=-1):
    """`top`, `bottom`, `sides`: a colour or a band drawing (see _band); a side drawing is the
    left one, its edge on its right. `picture`: the background sprite (or its copy without
    figures), mirrored past the left and right edges instead of side bands."""
    half_w, half_h, reach = VIEW_W / 2, VIEW_H / 2, BAND_REACH / 2
    children = [
        _band("Top", (0, half_h + reach), 180, (VIEW_W, BAND_REACH), top, order),
        _band("Bottom", (0, -half_h - reach), 0, (VIEW_W, BAND_REACH), bottom, order),
    ]
    if picture:
        children += [_mirror("Left", -VIEW_W, picture, order),
                     _mirror("Right", VIEW_W, picture, order)]
    elif sides.startswith("#"):
        children += [_band("Left", (-half_w - reach, 0), -90, (VIEW_H, BAND_REACH), sides, order),
                     _band("Right", (half_w + reach, 0), 90, (VIEW_H, BAND_REACH), sides, order)]
    else:
        children += [_band("Left", (-half_w - reach, 0), 0, (BAND_REACH, VIEW_H), sides, order),
                     _band("Right", (half_w + reach, 0), 0, (BAND_REACH, VIEW_H), sides, order,
                           flip=True)]
    return {"name": "Backfill", "position": [0, 0, 0], "children": children}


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
