"""Writes MANIFEST.md of the field sprites from the same numbers the drawings use."""
import os

import hit
from geometry import (BASKET, GROUND, CHUTE_CENTRE, PATH, RABBIT, BALLOON, SCORE, PAUSE, GAME_A, GAME_B,
                      RAIL, world, WOLF_CENTRE, FLOOR_Y)
from kit import ROOT

LEVELS = {1: ("hen house", "egg", "cracked shell halves in a yolk puddle", "wooden plank ramps"),
          2: ("vegetable garden", "tomato", "squashed tomato with seeds and its calyx", "bamboo half-pipes"),
          3: ("coal mine", "faceted coal lump", "shattered lump in a dust patch", "riveted iron channels on timber cradles"),
          4: ("laboratory", "round glass flask of green liquid with a cork", "glass shards in a green puddle",
              "clear glass troughs with chrome clamps"),
          5: ("robot factory", "steel cog with a brass hub", "cog halves, hub, spring and bolts",
              "conveyor belts with hazard side plates and rollers")}


def fmt(p):
    return f"({p[0]:g}, {p[1]:g})"


def rail_world(c):
    (x0, y0), (x1, y1) = RAIL["LU" if c[1] == "U" else "LD"]
    a, b = world(x0, y0), world(x1, y1)
    if c[0] == "R":
        a, b = (-a[0], a[1]), (-b[0], b[1])
    return a, b


def hit_rows():
    rows = []
    rx, ry = hit.ROOT
    for part, (w, h, (ox, oy), (px, py)) in hit.PARTS.items():
        piv = (px - ox, py - oy)
        rest = ((px - rx) / 100, (ry - py) / 100)
        centre_off = ((w / 2 - piv[0]) / 100, (piv[1] - h / 2) / 100)
        rows.append((part, w, h, piv, rest, centre_off))
    return rows


def text():
    L = []
    a = L.append
    a("# Field sprites (level scenes level_1 … level_5)\n")
    a("All files are plain SVG for nanosvg (no text, no use/css/clip/filter; gradients in percent units). "
      "Native size = the SVG width/height in px on a 1920x1080 screen; 100 px = 1 world unit; every sprite's "
      "pivot is its centre. World: x right, y up, origin at the screen centre, view 19.2 x 10.8 units. "
      "Screen px → world: x = (px − 960)/100, y = (540 − py)/100. No words are drawn in any sprite: every "
      "label, score and instruction is a text mesh over the areas given below (DejaVu Sans).\n")
    a("The drawings are written by `tools/field_art/*.py` (run `python3 tools/field_art/<module>.py`); "
      "`compose.py` assembles a whole level screen into /tmp for checking, `preview.py` makes contact sheets.\n")
    a("## Layer order (sorting order, low draws first)\n")
    a("| order | what |\n|---|---|")
    for o, w in ((0, "levelL/background.svg"), (5, "rabbit.svg / robo_rabbit.svg (the heckler in the upper-left window)"),
                 (10, "the four chutes"), (20, "rolling items and their broken forms"),
                 (30, "wolf poses (one shown at a time) and the hit-pose armature"),
                 (40, "glue_overlay.svg (while a glue slowdown is in force)"),
                 (50, "speech balloons; 51 the phrase text mesh"),
                 (60, "score board, pause button, Game A/B buttons; 61 mode indicator lamp; 62 their text meshes"),
                 (65, "tap_zone_hint.svg (optional, at level start)"),
                 (80, "dialog panels (panel, whattodo, lose); 81 their buttons; 82 their text meshes"),
                 (90, "pause_panel.svg (veil)"), (100, "ui/loading.svg"),
                 (120, "a watched run's controls, tap marks and closing line (canvas)")):
        a(f"| {o} | {w} |")
    a("")
    a("## Chute geometry (the roll clips are built from these)\n")
    a("| chute | chute sprite centre | rail (rolling surface) start → end | item centre path start (off screen) → end of rail | catch point in the basket | broken form centre on the ground |")
    a("|---|---|---|---|---|---|")
    for c in ("LU", "LD", "RU", "RD"):
        r0, r1 = rail_world(c)
        a(f"| {c} | {fmt(CHUTE_CENTRE[c])} | {fmt(r0)} → {fmt(r1)} | {fmt(PATH[c][0])} → {fmt(PATH[c][1])} | "
          f"{fmt(BASKET[c])} | {fmt(GROUND[c])} |")
    a("")
    a("- Items are 96x96 canvases with a ~92 px body (a light rim with a thin dark edge round the dark "
      "outline), so their centre rides 0.46 units above the rail, square to it (the path column already "
      "includes that). Rolling: rotate the intact form about its centre, about −360° per 2.9 units "
      "travelled on left chutes (+360° on right chutes).\n"
      "- A suggested roll: rail path (catch window closed), then a short drop from the end of the rail to "
      "the catch point (catch window open there: the wolf's basket mouth is 0.1 above it), then, if not "
      "caught, a fall that drifts on towards the middle to the ground point, where the clip ends and the item "
      "shows its broken form. The LU/RU falls drift inwards so they clear the end of the lower chute.\n"
      f"- The ground line (wolf soles) is y = {FLOOR_Y}; broken forms are 110x60 with their base about "
      "0.2 below their centre, so at the listed centres they lie on the floor just in front of the wolf's feet.\n"
      "- LU and LD chute files hold the same drawing (placed at different heights); RU/RD are its mirror.\n")
    a("## Per level (`level1` … `level5`)\n")
    a("| file | px | shows | where |\n|---|---|---|---|")
    for lv, (setting, item, broken, chute) in LEVELS.items():
        a(f"| level{lv}/background.svg | 1920x1080 | the {setting}: sources of the chutes at the screen edges, "
          f"supports under the chutes, a window at the top left for the rabbit, floor from y ≈ −3.6 down; the "
          f"middle kept calm | (0, 0), order 0 |")
        for c in ("LU", "LD", "RU", "RD"):
            a(f"| level{lv}/chute_{c}.svg | 700x320 | {chute} | {fmt(CHUTE_CENTRE[c])}, order 10 |")
        a(f"| level{lv}/item.svg | 96x96 | the level's egg: {item} | rolls on the item path, order 20 |")
        a(f"| level{lv}/item_broken.svg | 110x60 | {broken} | at the chute's ground point, order 20 |")
    a("")
    a("## Shared (`common/`)\n")
    a("| file | px | shows | where |\n|---|---|---|---|")
    for f, px, what, where in (
            ("bomb.svg", "96x96", "round black bomb with a lit fuse and a big spark, amber rim", "as an item"),
            ("bomb_broken.svg", "110x60", "burst shell halves, smoke puff, scorch mark", "ground point"),
            ("lightning.svg", "96x96", "crackling blue ball with a bolt", "as an item"),
            ("lightning_broken.svg", "110x60", "fizzled scorch with dying bolts", "ground point"),
            ("heart.svg", "96x96", "glossy raspberry heart", "as an item"),
            ("heart_broken.svg", "110x60", "heart split in two", "ground point"),
            ("glue.svg", "96x96", "glue jar with a red lid and drips", "as an item"),
            ("glue_broken.svg", "110x60", "tipped jar in a white puddle", "ground point"),
            ("glue_overlay.svg", "1920x1080", "translucent drips along the top, sides and bottom corners; middle clear",
             "(0, 0), order 40 (under the UI so the score stays readable)"),
            ("rabbit.svg", "220x300", "smug rabbit with a bow tie, arms crossed on the window sill (bottom edge = sill)",
             f"{fmt(RABBIT)}, order 5; fits the window of every level background"),
            ("robo_rabbit.svg", "220x300", "the rabbit's robot double (level 5)", f"{fmt(RABBIT)}, order 5"),
            ("wolf_balloon.svg", "620x240", "white balloon, tail down-left to the wolf's head",
             f"{fmt(BALLOON['wolf'])}; text area centre (1, 3.32), 5.6 x 1.5 units, two lines, dark text"),
            ("rabbit_balloon.svg", "620x240", "cream balloon, tail left to the rabbit in the window",
             f"{fmt(BALLOON['rabbit'])}; text area centre (-0.68, 3.05), 5.2 x 2.0 units"),
            ("robo_rabbit_balloon.svg", "620x240", "riveted steel plate balloon, tail left",
             f"{fmt(BALLOON['rabbit'])}; text area as the rabbit's"),
    ):
        a(f"| common/{f} | {px} | {what} | {where} |")
    a("\nBonus items built as `BombAndLightning` items: the moving part carries the intact and broken sprites "
      "as its children; the intact sprite's centre is the rolling centre like any egg.\n")
    a("## Wolf (`wolf/`)\n")
    a(f"- `wolf_LU.svg`, `wolf_LD.svg`, `wolf_RU.svg`, `wolf_RD.svg`: 900x620, all placed at {fmt(WOLF_CENTRE)} "
      "(order 30). Legs, torso and tail are identical in the two left poses and mirrored in the right ones; only "
      "head and arms move. Soles at y = −4.25, cap top ≈ 0.8, ear tips ≈ 1.4. Basket mouth centres: LU (−2.9, 0.8), "
      "LD (−2.9, −2.4), RU (2.9, 0.8), RD (2.9, −2.4) (canvas px (160, 100), (160, 420), (740, 100), (740, 420)). "
      "Right poses are the left ones mirrored, so the wolf faces the chute he catches from.\n"
      "- The character: a lanky grey wolf in blue dungarees, a mustard cap, a red neckerchief, brown boots, "
      "with a woven basket.\n")
    a("### Hit poses (`wolf/hit/`), parts for the armature runtime\n")
    a("Root bone: between the soles, world (0, −4.25) when the hit pose is placed like the catching poses "
      "(the assembled figure covers the same 900x620 frame as a pose at (0, −1.3)). Units below are world "
      "units (y up) relative to the root; pivots are in the part's own px (y down). `sprite offset` is where "
      "the sprite centre sits from its bone (the runtime draws sprites about their centre). Draw order: "
      "arm_l, arm_r, body, head, then effects. `_soot` parts are for the bomb pose (\"kaboom\": "
      "blackened fur standing on end, burnt dungarees, stunned stare, smouldering cap); `_zap` parts for the "
      "lightning pose (\"hit\": x-ray blue with the skeleton showing, crackles). Arms are flung up; no basket.\n")
    a("| part files | px | pivot (joint) in part px | bone rest position from root | sprite offset from bone | parent |")
    a("|---|---|---|---|---|---|")
    parents = {"body": "root", "head": "body", "arm_l": "body", "arm_r": "body"}
    for part, w, h, piv, rest, off in hit_rows():
        joint = {"body": "between the soles", "head": "neck", "arm_l": "left shoulder", "arm_r": "right shoulder"}[part]
        a(f"| {part}_soot.svg, {part}_zap.svg | {w}x{h} | ({piv[0]}, {piv[1]}) {joint} | ({rest[0]:g}, {rest[1]:g}) | "
          f"({off[0]:g}, {off[1]:g}) | {parents[part]} |")
    a("| spark.svg | 100x100 | (50, 50) centre | suggested (−1.3, 4.6) and (1.4, 3.9); flicker/scale in \"hit\" | (0, 0) | root |")
    a("| smoke.svg | 160x120 | (80, 110) bottom middle | suggested (0, 5.2), rising and fading in \"kaboom\" | (0, 0.5) | root |")
    a("\nBone rest positions are absolute from the root; for a child of `body` subtract the body bone's (0, 0) "
      "(i.e. the same numbers). Suggested motion: kaboom — body squashes (scale y 0.9) and recovers, head hops "
      "0.2 up, arms shake ±10°, smoke rises 0.8 and fades; hit — whole figure jitters ±0.04, arms ±15°, sparks "
      "blink on alternate frames.\n")
    a("## Interface (`ui/`)\n")
    a("| file | px | shows | where / text areas |\n|---|---|---|---|")
    for f, px, what, where in (
            ("score_board.svg", "360x110", "gold-rimmed plaque with a dark display", f"{fmt(SCORE)}, order 60; the \"Scores\" text mesh at the same point, area 3.0 x 0.68, light text (#ffe08a)"),
            ("pause_button.svg", "110x110", "round orange button with pause bars", f"{fmt(PAUSE)}, order 60; circle collider r 0.48 (object \"Pause\")"),
            ("game_a_button.svg", "200x90", "blue pill: lamp socket left, letter plate right", f"{fmt(GAME_A)}; letter \"A\" is a text mesh at local (0.3, 0.05)"),
            ("game_b_button.svg", "200x90", "green pill, same layout", f"{fmt(GAME_B)}; letter \"B\"/\"Б\" by language is a text mesh at local (0.3, 0.05)"),
            ("mode_indicator.svg", "48x48", "lit lamp with a glow", "first child of GameA/GameB at local (−0.58, 0.05), order 61"),
            ("panel.svg", "1000x560", "cream dialog panel with an inner rule", "(0, 0), order 80; local to the panel: question text area centre (0, 0.9) 8.6 x 2.0; Yes at (−2.2, −1.5), No at (2.2, −1.5)"),
            ("button_yes.svg", "260x110", "green pill", "word by text mesh at local (0, 0.04)"),
            ("button_no.svg", "260x110", "red pill", "word by text mesh at local (0, 0.04)"),
            ("close_button.svg", "110x110", "round red button with a drawn cross", "top-right corner of a panel, e.g. local (5.3, 2.8) on whattodo_panel"),
            ("pause_panel.svg", "1920x1080", "60 % dark veil with a big pause disc in the middle", "(0, 0), order 90"),
            ("whattodo_panel.svg", "1200x700", "instructions by pictures: a little 16:9 screen split in four, the upper-left quarter lit and tapped, the wolf turning his basket to that chute; four corner icons show each quarter", "(0, 0), order 80; title text area centre local (0, 2.65) 10 x 0.8; caption area centre local (0, −2.05) 8.4 x 1.0; close button local (5.3, 2.8)"),
            ("rules_panel.svg", "1200x656", "plain cream panel for the rules page", "local (0, 0.14) on whattodo_panel, order 83; icons at local x −5, texts from x −4.4"),
            ("settings_button.svg", "110x110", "orange disc with a cream cog", "opens the settings panel: the menu's top bar and the pause panel"),
            ("step_button.svg", "110x110", "round cream key", "a setting's minus and plus, the sign a text over it"),
            ("lose_panel.svg", "1000x620", "panel with a gold score slot between two cracked eggs", "(0, 0), order 80; title area local (0, 1.9) 8.6 x 0.9; final score (\"FinalScores\") at local (0, 0.35) in the slot, 3.5 x 1.1, light text; buttons at local (−2.0, −1.65) and (2.0, −1.65)"),
            ("loading.svg", "1920x1080", "warm backdrop with an egg dropping into a basket", "(0, 0), order 100; text area centre (0, −2.85) 6.0 x 0.9"),
            ("button_watch.svg", "260x110", "blue pill", "the watch and share buttons under the lose panel, the watch's controls; word by text"),
            ("tap_mark.svg", "64x64", "a ring with a dot", "a watched run's recorded tap, faded out by the watch"),
            ("tap_zone_hint.svg", "960x540", "one dashed translucent quarter with a tapping hand near its outer top corner", "centre of each quarter (±4.8, ±2.7); mirror with scale x −1 on the right, scale y −1 below"),
    ):
        a(f"| ui/{f} | {px} | {what} | {where} |")
    a("\nTap zones (objects \"LD\", \"LU\", \"RU\", \"RD\") are the screen quarters: colliders of 9.6 x 5.4 "
      "centred at LU (−4.8, 2.7), LD (−4.8, −2.7), RU (4.8, 2.7), RD (4.8, −2.7); they need no sprite.\n")
    return "\n".join(L) + "\n"


if __name__ == "__main__":
    with open(os.path.join(ROOT, "MANIFEST.md"), "w") as f:
        f.write(text())
