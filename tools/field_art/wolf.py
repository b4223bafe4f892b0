"""The wolf's four catching poses on one 900x620 canvas. The legs, torso and tail never move
between poses, so switching poses only swings the head and arms; right poses mirror left ones."""
from kit import OUT, svg, save, lg, rg, P, C, E, G, mirror, limbq
from geometry import WOLF_W, WOLF_H

FUR, FUR_L, FUR_D = "#8e959e", "#d5d8dd", "#5f656e"
CAP, CAP_D = "#e0a526", "#b57d14"
OVERALL, OVERALL_D = "#3d6fb0", "#2a4f82"
SCARF = "#c8402f"
BOOT = "#6b4226"

DEFS = (lg("wfur", [(0, "#a3a9b1"), (1, "#767d87")])
        + lg("wov", [(0, "#4b80c4"), (1, "#2c568e")])
        + lg("wcap", [(0, "#f0bd44"), (1, "#c98b17")])
        + lg("wbk", [(0, "#d89a4a"), (1, "#9a5e24")])
        + rg("weye", [(0, "#ffffff"), (1, "#e4e6ea")]))


def tail():
    return (P("M490 428 C520 446 566 440 592 410 C604 412 612 400 606 390 C620 380 620 362 608 356 "
              "C616 340 606 322 592 326 C590 310 574 306 566 318 C548 330 530 352 512 370 C500 382 492 394 488 400 Z",
              "url(#wfur)", OUT, 5)
            + P("M592 326 C606 322 616 340 608 356 C620 362 620 380 606 390 C596 378 596 352 592 326 Z", FUR_L, "none")
            + P("M520 410 C540 404 560 392 574 376", "none", FUR_D, 3))


def legs():
    b = limbq("M474 420 C478 480 486 520 490 568", 30, OVERALL_D)        # back leg
    b += P("M470 562 L520 560 C548 562 556 586 548 600 L468 602 C460 590 460 572 470 562 Z",
           BOOT, OUT, 5)
    b += limbq("M430 420 C428 480 424 520 420 568", 32, OVERALL)           # front leg
    b += P("M436 560 L392 558 C362 560 350 584 358 602 L440 604 C448 590 448 570 436 560 Z",
           "#7d4f2d", OUT, 5)
    b += P("M370 570 C380 566 392 566 400 568", "none", "#a0714a", 4)
    return b


def torso():
    b = P("M408 282 C392 320 392 360 404 400 L420 436 L486 436 L500 400 C512 360 508 318 492 282 "
          "C470 270 430 270 408 282 Z", "url(#wfur)", OUT, 6)
    b += P("M430 288 C422 318 426 338 450 346 C474 338 478 318 470 288 Z", FUR_L, "none")  # chest
    b += P("M404 360 C418 372 482 372 498 360 L500 400 L486 440 L418 440 L402 400 Z",
           "url(#wov)", OUT, 5)                                               # overall trousers
    b += P("M420 316 L480 316 L484 366 L416 366 Z", "url(#wov)", OUT, 5)      # bib
    b += P("M420 318 L412 282 M480 318 L488 282", "none", OVERALL_D, 9)       # straps
    b += C(424, 326, 5, CAP, OUT, 3) + C(476, 326, 5, CAP, OUT, 3)
    b += P("M438 334 L462 334 L460 352 L440 352 Z", OVERALL_D, OUT, 3)        # pocket
    b += P("M452 440 L452 404", "none", OVERALL_D, 4)
    return b


def head():
    b = P("M440 250 C434 262 466 266 470 252 L462 232 L446 232 Z", FUR_D, OUT, 5)   # neck
    b += P("M404 262 C424 276 478 276 496 260 L486 244 L412 246 Z", SCARF, OUT, 5)  # neckerchief
    b += P("M470 262 L500 292 L486 296 L474 272 Z", "#a8301f", OUT, 4)
    # ears behind the cap
    b += P("M484 150 L526 80 L530 162 Z", FUR_D, OUT, 5)
    b += P("M440 152 L454 62 L498 140 Z", FUR, OUT, 5) + P("M452 138 L458 88 L484 136 Z", "#c99a9a", "none")
    # skull, cheek fur and snout
    b += P("M500 170 C510 206 500 240 480 252 L492 262 L470 258 L474 270 L450 256 C420 256 404 246 "
           "392 236 L352 240 C336 240 330 230 334 222 L338 208 C340 196 352 190 372 186 L398 172 "
           "C410 140 470 126 500 170 Z", "url(#wfur)", OUT, 6)
    b += P("M392 236 L352 240 C340 240 336 232 340 226 C360 228 380 224 400 218 Z", FUR_L, "none")
    b += P("M356 226 C372 230 388 228 404 220", "none", OUT, 4)                # mouth
    b += P("M382 227 L386 238 L392 226", "#ffffff", OUT, 3)                    # tooth
    b += E(336, 204, 12, 9, "#1e1612", OUT, 3) + E(332, 200, 4, 2.5, "#8a8f96", "none")   # nose
    b += P("M398 172 C386 186 376 196 368 200", "none", FUR_D, 3)              # snout ridge
    b += P("M436 214 C450 232 468 236 486 226", "none", FUR_L, 5, 'stroke-opacity="0.8"')
    b += E(414, 186, 15, 18, "url(#weye)", OUT, 4)                             # eye
    b += E(407, 188, 7, 9, "#2b1d14", "none") + C(404, 184, 2.5, "#ffffff", "none")
    b += P("M396 164 C406 158 420 160 430 168", "none", OUT, 5)                # brow
    # cap: crown, band, visor
    b += P("M400 168 C394 140 424 116 472 116 C514 116 532 142 522 174 C486 162 440 160 400 168 Z",
           "url(#wcap)", OUT, 6)
    b += P("M400 168 C440 160 486 162 522 174 L520 184 C486 172 440 170 402 178 Z", CAP_D, OUT, 4)
    b += P("M406 166 C378 158 344 164 326 182 C356 188 386 184 412 178 Z", CAP_D, OUT, 5)
    b += P("M430 124 C446 120 464 118 482 120", "none", "#f7d77a", 4, 'stroke-opacity="0.8"')
    b += P("M462 118 C460 134 462 150 466 162", "none", CAP_D, 3)
    return b


def basket(cx, cy):
    """Woven basket; (cx, cy) is the middle of its mouth."""
    x0, x1 = cx - 66, cx + 66
    body = (f"M{x0} {cy} C{x0+4} {cy+40} {cx-50} {cy+62} {cx-36} {cy+66} L{cx+36} {cy+66} "
            f"C{cx+50} {cy+62} {x1-4} {cy+40} {x1} {cy} Z")
    b = P(body, "url(#wbk)", OUT, 6)
    for k, dy in enumerate((18, 36, 52)):                                      # weave rows
        w = 64 - dy * 0.35
        b += P(f"M{cx-w:.0f} {cy+dy} Q{cx} {cy+dy+8} {cx+w:.0f} {cy+dy}", "none", "#7a4518", 3)
        for i in range(-3, 4):
            x = cx + i * 17 + (8 if k % 2 else 0)
            if abs(x - cx) < w - 6:
                b += P(f"M{x:.0f} {cy+dy-14} l0 12", "none", "#f0c27c", 3, 'stroke-opacity="0.75"')
    b += E(cx, cy, 66, 16, "#5a3417", OUT, 6)                                   # mouth
    b += P(f"M{x0} {cy} C{x0+10} {cy+22} {x1-10} {cy+22} {x1} {cy}", "none", "#b8772f", 9)
    b += E(cx, cy, 66, 16, "none", OUT, 6)
    return b


def paw(x, y, r=15):
    return E(x, y, r, r * 0.85, FUR_L, OUT, 5) + P(f"M{x-6} {y-4} l4 8 M{x+2} {y-6} l4 8", "none", FUR_D, 2.5)


ARMS = {  # (far arm path, far paw, near arm path, near paw, head tilt, basket mouth)
    "U": ("M468 292 Q350 330 206 166", (204, 164),
          "M412 292 C350 300 300 240 234 116", (232, 112), 8, (160, 100)),
    "D": ("M468 292 Q390 470 206 484", (202, 484),
          "M412 292 Q350 410 234 418", (232, 416), -12, (160, 420)),
}


def pose(kind):
    far, fp, near, np_, tilt, (bx, by) = ARMS[kind]
    b = limbq(far, 24, FUR_D) + paw(*fp, 14)
    b += tail() + legs() + torso()
    b += G(head(), f"rotate({tilt} 452 258) translate(452 258) scale(1.12) translate(-452 -258)")
    b += basket(bx, by)
    b += limbq(near, 26, FUR) + paw(*np_)
    return b


def build():
    for kind in ("U", "D"):
        body = pose(kind)
        save(f"wolf/wolf_L{kind}.svg", svg(WOLF_W, WOLF_H, body, DEFS))
        save(f"wolf/wolf_R{kind}.svg", svg(WOLF_W, WOLF_H, mirror(body, WOLF_W), DEFS))


if __name__ == "__main__":
    build()
