"""Parts of the wolf's two hit poses for the armature runtime: soot-blackened after a bomb,
x-rayed and crackling after a lightning ball. Each part is cut from the catching-pose drawing
(same 900x620 frame, feet centre at (450, 605)) and shifted into its own small canvas."""
import math

import wolf
from kit import OUT, svg, save, lg, rg, P, C, E, R, G, limbq

ROOT = (450, 605)  # armature root: between the soles
HEAD_T = "translate(452 258) scale(1.12) translate(-452 -258)"

# part: (canvas w, h, offset of the canvas in the pose frame, pivot in the pose frame)
PARTS = {
    "body": (290, 360, (336, 256), (450, 605)),
    "head": (260, 290, (300, 30), (452, 258)),
    "arm_l": (220, 270, (216, 40), (412, 292)),
    "arm_r": (220, 270, (464, 40), (488, 292)),
}

SOOT = {"#8e959e": "#4d5158", "#d5d8dd": "#7c8088", "#5f656e": "#2e3136", "#e0a526": "#6e5a3a",
        "#b57d14": "#4a3b24", "#f7d77a": "#8a7650", "#3d6fb0": "#2c3d57", "#2a4f82": "#1f2b3e",
        "#c8402f": "#5e2a22", "#a8301f": "#45201a", "#7d4f2d": "#3b2a1e", "#6b4226": "#33241a",
        "#a0714a": "#5a4634", "#c99a9a": "#6e5a5a", "#ffffff": "#d9d4cc"}
SOOT_DEFS = (lg("wfur", [(0, "#5a5f67"), (1, "#33363b")]) + lg("wov", [(0, "#34496a"), (1, "#1e2a3d")])
             + lg("wcap", [(0, "#7a6440"), (1, "#3e3020")]) + rg("weye", [(0, "#ffffff"), (1, "#e4e6ea")]))
ZAP = {"#8e959e": "#4a6fc0", "#d5d8dd": "#9cc4ff", "#5f656e": "#2b4486", "#e0a526": "#ffe14a",
       "#b57d14": "#d9a400", "#f7d77a": "#fff6b0", "#3d6fb0": "#23357a", "#2a4f82": "#1a275c",
       "#c8402f": "#ff5a7a", "#a8301f": "#c23a5a", "#7d4f2d": "#3a3f7a", "#6b4226": "#2c3066",
       "#a0714a": "#6a70b0", "#c99a9a": "#9cc4ff"}
ZAP_DEFS = (lg("wfur", [(0, "#5e86d8"), (1, "#2c4a94")]) + lg("wov", [(0, "#2b3f8c"), (1, "#18245a")])
            + lg("wcap", [(0, "#fff07a"), (1, "#e0b400")]) + rg("weye", [(0, "#ffffff"), (1, "#dff4ff")]))


def recolour(text, table):
    for a, b in table.items():
        text = text.replace(f'"{a}"', f'"{b}"')
    return text


def spikes(cx, cy, r0, r1, a0, a1, n, fill):
    """Fur standing on end: a fan of spikes around (cx, cy) between angles a0 and a1 (degrees)."""
    pts = []
    for i in range(2 * n + 1):
        a = math.radians(a0 + (a1 - a0) * i / (2 * n))
        r = r1 if i % 2 else r0
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return P(f"M{cx} {cy} L" + " L".join(pts) + " Z", fill, OUT, 5)


def bolt(d, w=6):
    return P(d, "none", "#1a5fd1", w + 4) + P(d, "none", "#fff7a8", w)


def soot_blots(blots):
    return "".join(E(x, y, rx, ry, "#120d0a", "none", extra='fill-opacity="0.45"') for x, y, rx, ry in blots)


def body(kind):
    b = wolf.tail() + wolf.legs() + wolf.torso()
    if kind == "soot":
        b = spikes(566, 384, 30, 62, -70, 40, 6, "#4d5158") + recolour(b, SOOT)
        b += soot_blots([(450, 330, 36, 20), (420, 400, 20, 14), (480, 470, 14, 30), (430, 520, 12, 22),
                         (560, 380, 22, 16)])
        b += P("M410 430 L420 444 L430 432 L440 446 L450 432 L462 446 L474 432 L486 444 L494 430", "none", OUT, 4)
        b += E(466, 350, 8, 6, "#0d0a08", OUT, 3) + E(430, 482, 7, 9, "#0d0a08", OUT, 3)       # burnt holes
    else:
        b = spikes(566, 384, 30, 60, -70, 40, 6, "#4a6fc0") + recolour(b, ZAP)
        bone = "#eef8ff"
        b += P("M450 280 L450 420", "none", bone, 8)                                       # spine
        for k, y in enumerate((300, 322, 344)):                                            # ribs
            w = 40 - k * 6
            b += P(f"M450 {y} C{450 - w} {y - 4} {450 - w - 4} {y + 14} {450 - w + 8} {y + 18} "
                   f"M450 {y} C{450 + w} {y - 4} {450 + w + 4} {y + 14} {450 + w - 8} {y + 18}", "none", bone, 6)
        b += P("M422 418 C430 404 470 404 478 418 L470 432 L430 432 Z", bone, "none")           # pelvis
        for x0, x1 in ((430, 420), (474, 490)):                                             # leg bones
            b += P(f"M{x0} 432 L{x1} 556", "none", bone, 8) + C(x0, 432, 7, bone, "none") + C(x1, 556, 7, bone, "none")
        b += bolt("M380 330 L360 350 L376 356 L352 384") + bolt("M520 300 L546 316 L530 324 L556 344")
        b += bolt("M400 520 L378 536 L394 544 L372 566", 5)
    return b


def head(kind):
    h = wolf.head()
    if kind == "soot":
        b = spikes(452, 176, 60, 104, -190, 40, 9, "#4d5158") + recolour(h, SOOT)
        b += soot_blots([(430, 212, 26, 16), (470, 196, 18, 24), (360, 226, 16, 8)])
        b += E(414, 186, 17, 20, "#ffffff", OUT, 4) + C(412, 188, 3.5, OUT, "none")          # stunned stare
        b += P("M440 104 C430 84 450 72 446 52 M470 100 C482 80 466 66 478 46", "none", "#6b6f76", 6,
               'stroke-opacity="0.8"')                                                    # smouldering cap
    else:
        b = spikes(452, 176, 60, 108, -190, 40, 11, "#4a6fc0") + recolour(h, ZAP)
        bone = "#eef8ff"
        b += P("M404 146 C430 120 492 126 502 170 C508 206 494 236 470 246 L470 262 L440 262 L438 246 "
               "C420 244 404 238 392 230 L348 230 C338 228 338 214 348 210 L392 200 C392 180 396 160 404 146 Z",
               "none", bone, 5)                                                            # skull glimpse
        b += E(414, 186, 16, 18, "#0b1430", bone, 4) + C(414, 186, 5, "#9cf4ff", "none")
        b += P("M356 222 L368 230 L380 222 L392 230", "none", bone, 4)
        b += bolt("M330 150 L312 130 L328 126 L306 100", 5) + bolt("M520 130 L544 112 L530 104 L552 82", 5)
    return G(b, HEAD_T)


def arm(kind, side):
    """Arms flung up in shock; side 'l' is the arm on the screen's left."""
    pal = SOOT if kind == "soot" else ZAP
    fur = pal["#8e959e"]
    light = pal["#d5d8dd"]
    if side == "l":
        d, paw = "M412 292 Q340 250 310 120", (306, 112)
    else:
        d, paw = "M488 292 Q560 250 590 120", (594, 112)
    b = limbq(d, 26, fur)
    px, py = paw
    b += spikes(px, py, 14, 32, -160, -20, 4, light)
    b += C(px, py, 16, light, OUT, 5)
    if kind == "soot":
        b += soot_blots([((412 + px) / 2 + (-14 if side == "l" else 14), 220, 10, 16)])
    else:
        b += P(d.replace("Q", "Q"), "none", "#eef8ff", 7)                                   # arm bone
        b += C(px, py, 6, "#eef8ff", "none")
        b += bolt(f"M{px - 40} {py - 10} L{px - 56} {py - 30} L{px - 42} {py - 34} L{px - 58} {py - 56}", 4) if side == "l" \
            else bolt(f"M{px + 40} {py - 10} L{px + 56} {py - 30} L{px + 42} {py - 34} L{px + 58} {py - 56}", 4)
    return b


def cut(part, body_text, defs):
    w, h, (ox, oy), _ = PARTS[part]
    return svg(w, h, G(body_text, f"translate({-ox} {-oy})"), defs)


def spark():
    b = P("M50 4 L58 38 L92 22 L66 50 L96 66 L60 64 L62 96 L46 66 L18 90 L32 58 L4 52 L36 42 L22 12 Z",
          "#fff7a8", OUT, 5)
    b += P("M50 24 L54 44 L72 40 L58 52 L66 66 L50 58 L38 70 L42 54 L28 48 L44 44 Z", "#ffffff", "none")
    return svg(100, 100, C(50, 50, 46, "#8fe3ff", "none", extra='fill-opacity="0.35"') + b)


def smoke():
    b = P("M30 96 C6 96 4 66 26 60 C20 34 50 20 70 34 C80 10 118 10 126 36 C150 30 160 60 146 74 "
          "C160 90 144 110 124 104 C110 118 84 116 74 104 C60 114 38 110 30 96 Z", "#8a8f96", OUT, 5,
          'fill-opacity="0.92"')
    b += P("M46 62 C52 50 66 46 76 52 M96 40 C106 32 120 34 124 44", "none", "#c9ccd2", 6)
    b += E(84, 84, 30, 12, "#5f656e", "none", extra='fill-opacity="0.5"')
    return svg(160, 120, b)


def build():
    for kind, defs in (("soot", SOOT_DEFS), ("zap", ZAP_DEFS)):
        save(f"wolf/hit/body_{kind}.svg", cut("body", body(kind), defs))
        save(f"wolf/hit/head_{kind}.svg", cut("head", head(kind), defs))
        save(f"wolf/hit/arm_l_{kind}.svg", cut("arm_l", arm(kind, "l"), defs))
        save(f"wolf/hit/arm_r_{kind}.svg", cut("arm_r", arm(kind, "r"), defs))
    save("wolf/hit/spark.svg", spark())
    save("wolf/hit/smoke.svg", smoke())


def assemble(kind):
    """The whole hit pose on the 900x620 pose frame, parts at rest (for checking the cut)."""
    layers = ""
    for part in ("arm_l", "arm_r", "body", "head"):
        w, h, (ox, oy), _ = PARTS[part]
        src = open(f"{wolf.__file__.rsplit('/', 1)[0]}/../../assets/sprites/field/wolf/hit/{part}_{kind}.svg").read()
        inner = src.split(">", 1)[1].rsplit("</svg>", 1)[0]
        layers += f'<svg x="{ox}" y="{oy}" width="{w}" height="{h}">{inner}</svg>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="900" height="620">'
            f'<rect width="900" height="620" fill="#9aa0a8"/>{layers}</svg>')


if __name__ == "__main__":
    build()
    for k in ("soot", "zap"):
        with open(f"/tmp/hit_{k}.svg", "w") as f:
            f.write(assemble(k))
