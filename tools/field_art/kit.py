"""Small helpers for writing the field sprites as plain SVG that nanosvg understands
(paths, basic shapes, groups with transforms, linear/radial gradients; no text, use, css)."""
import os

OUT = "#2b1d14"  # outline colour shared by every sprite
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "../../assets/sprites/field"))


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}<g stroke-linejoin="round" stroke-linecap="round">{body}</g></svg>\n')


def save(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def _stops(stops):
    out = []
    for off, col, *op in stops:
        o = f' stop-opacity="{op[0]}"' if op else ""
        out.append(f'<stop offset="{off}" stop-color="{col}"{o}/>')
    return "".join(out)


def pc(v):
    """Bounding-box fractions as percentages: nanosvg misreads bare fractions on radial gradients."""
    return f"{v * 100:g}%"


def lg(id_, stops, x1=0, y1=0, x2=0, y2=1):
    """Linear gradient in bounding-box units (top to bottom by default)."""
    return (f'<linearGradient id="{id_}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">'
            f'{_stops(stops)}</linearGradient>')


def lgu(id_, stops, x1, y1, x2, y2):
    """Linear gradient in user space."""
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}">{_stops(stops)}</linearGradient>')


def rg(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    f = ""
    if fx is not None:
        f = f' fx="{pc(fx)}" fy="{pc(fy)}"'
    return (f'<radialGradient id="{id_}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}"{f}>'
            f'{_stops(stops)}</radialGradient>')


def rgu(id_, stops, cx, cy, r):
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" '
            f'r="{r}">{_stops(stops)}</radialGradient>')


def _paint(fill, stroke, sw, extra):
    s = f' fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}"'
    if extra:
        s += " " + extra
    return s


def P(d, fill="none", stroke=OUT, sw=5, extra=""):
    return f'<path d="{d}"{_paint(fill, stroke, sw, extra)}/>'


def C(cx, cy, r, fill="none", stroke=OUT, sw=5, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"{_paint(fill, stroke, sw, extra)}/>'


def E(cx, cy, rx, ry, fill="none", stroke=OUT, sw=5, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"{_paint(fill, stroke, sw, extra)}/>'


def R(x, y, w, h, fill="none", stroke=OUT, sw=5, rx=0, extra=""):
    r = f' rx="{rx}" ry="{rx}"' if rx else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}"{r}{_paint(fill, stroke, sw, extra)}/>'


def G(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = " " + extra if extra else ""
    return f"<g{t}{e}>{body}</g>"


def mirror(body, w):
    """The same drawing flipped left-right inside a canvas of width w."""
    return G(body, f"matrix(-1 0 0 1 {w} 0)")


def limb(pts, width, color, ol=OUT, olw=5):
    """A rounded limb along a polyline: a dark stroke under a coloured one gives the outline."""
    d = "M" + " L".join(f"{x} {y}" for x, y in pts)
    return (P(d, "none", ol, width + 2 * olw) + P(d, "none", color, width))


def limbq(d, width, color, ol=OUT, olw=5):
    """Like limb, for any path data (curves allowed)."""
    return P(d, "none", ol, width + 2 * olw) + P(d, "none", color, width)


# Rolling items are drawn on an 80 px grid (body about 74 across) and written bigger, with
# room around for a rim: a light ring with a thin dark edge outside the dark outline, so every
# item stands off dark and light chutes alike.
ITEM_GRID, ITEM_MARGIN, ITEM_PX = 80, 4, 96
RIM = "#fffbe6"


def item_svg(body, defs=""):
    span = ITEM_GRID + 2 * ITEM_MARGIN
    return svg(ITEM_PX, ITEM_PX, G(body, f"scale({ITEM_PX / span:.5f}) translate({ITEM_MARGIN} {ITEM_MARGIN})"),
               defs)


def rim(d, color=RIM, width=13):
    """The rim behind a silhouette given as path data (draw it first)."""
    return P(d, "none", OUT, width + 4, 'stroke-opacity="0.8"') + P(d, color, color, width)


def circle_d(cx, cy, r):
    return f"M{cx - r} {cy} a{r} {r} 0 1 0 {2 * r} 0 a{r} {r} 0 1 0 {-2 * r} 0 Z"
