#!/usr/bin/env python3
"""Writes the egg field's content from one layout, so the five levels stay consistent:

- assets/scenes/main/level_1.json ... level_5.json
- assets/prefabs/ the item templates (the levels' own eggs, Bomb, Lightning, Heart, Glue)
- assets/clips/ the four roll clips (roll_LD.json holds the clip "LD", ...) and the lose
  panel's scale-in
- assets/armatures/ the wolf's two hit poses

Geometry follows assets/sprites/field/MANIFEST.md. Run from anywhere:
    python3 tools/gen_level_scenes.py
"""
import json
import math
import os

import scene_files
import settings_scene
from backfill import screen_bands, wings

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
HEADER = "// Written by tools/gen_level_scenes.py; edit the script, not this file.\n"

CHUTES = ["LD", "LU", "RU", "RD"]  # chute index order

# ---- geometry (world units, from the field manifest) ------------------------------------------
RAIL = {"LU": ((-9.6, 3.0), (-3.4, 1.0)), "LD": ((-9.6, -0.3), (-3.4, -2.3))}
CATCH = {"LU": (-2.9, 0.7), "LD": (-2.9, -2.5), "RU": (2.9, 0.7), "RD": (2.9, -2.5)}
GROUND = {"LU": (-2.3, -4.1), "LD": (-3.1, -4.1), "RU": (2.3, -4.1), "RD": (3.1, -4.1)}
CHUTE_CENTRE = {"LU": (-6.5, 2.0), "LD": (-6.5, -1.3), "RU": (6.5, 2.0), "RD": (6.5, -1.3)}
WOLF_CENTRE = (0.0, -1.3)
HIT_ROOT = (0.0, -4.25)
ITEM_RADIUS = 0.46  # the drawn item with its rim: 96 px sprites with a ~92 px body
ENTRY_EDGE = 9.516  # an item starts its roll with its leading edge this far from the middle
DEGREES_PER_UNIT = 360.0 / (2 * math.pi * ITEM_RADIUS)  # rolling without slipping on the rail


def item_path(rail):
    """Centre of an item riding the rail, one radius off it: from its start to where it touches
    the end of the rail."""
    (x0, y0), (x1, y1) = rail
    length = math.hypot(x1 - x0, y1 - y0)
    ex = x1 - ITEM_RADIUS * (y1 - y0) / length
    ey = y1 + ITEM_RADIUS * (x1 - x0) / length
    sx = -ENTRY_EDGE - ITEM_RADIUS
    sy = ey + (sx - ex) * (y1 - y0) / (x1 - x0)
    return (round(sx, 3), round(sy, 3)), (round(ex, 3), round(ey, 3))


PATH = {chute: item_path(rail) for chute, rail in RAIL.items()}
PATH["RU"] = tuple((-x, y) for x, y in PATH["LU"])
PATH["RD"] = tuple((-x, y) for x, y in PATH["LD"])

# ---- the roll -----------------------------------------------------------------------------------
# Seconds of game time at speed 1: down the rail, the drop into the basket (the catch window),
# then, uncaught, the fall to the floor where the clip ends.
RAIL_SECONDS = 3.0
DROP_SECONDS = 0.25
WINDOW_OPENS_BEFORE_RAIL_END = 0.1
WINDOW_STAYS_AFTER_DROP = 0.05
FALL_GRAVITY = 30.0  # units / s^2
FALL_KEYS = 6

# ---- sorting orders (manifest layer table; the pause veil sits under the dialogs so a question
# asked while paused stays readable, and the pause button over the veil so it can be found) -----
ORDER = {
    "background": 0, "rabbit": 5, "chute": 10, "item": 20, "wolf": 30, "glue": 40,
    "zone": 1, "board": 60, "lamp": 61, "board_text": 62, "veil": 75, "veil_text": 76,
    "pause_button": 77, "panel": 80, "button": 81, "panel_text": 82, "loading": 100,
    "burst": 35, "flash": 45, "banner": 63,
}
DARK = "#3b2716"
LIGHT = "#ffe08a"
WHITE = "#fffaf0"

LEVELS = [
    {"n": 1, "egg": "Egg", "camera": "#3a2414",
     "weights": {"egg": 40, "Bomb": 2, "Lightning": 1, "Heart": 1, "Glue": 1},
     "catch_ru": "яйца", "catch_en": "the eggs"},
    {"n": 2, "egg": "Tomato", "camera": "#24401c",
     "weights": {"egg": 40, "Bomb": 2, "Lightning": 2, "Heart": 1, "Glue": 1},
     "catch_ru": "помидоры", "catch_en": "the tomatoes"},
    {"n": 3, "egg": "Coal", "camera": "#16161c",
     "weights": {"egg": 40, "Bomb": 3, "Lightning": 2, "Heart": 1, "Glue": 1},
     "catch_ru": "уголь", "catch_en": "the coal"},
    {"n": 4, "egg": "Flask", "camera": "#14303a",
     "weights": {"egg": 40, "Bomb": 3, "Lightning": 3, "Heart": 1, "Glue": 2},
     "catch_ru": "колбы", "catch_en": "the flasks"},
    {"n": 5, "egg": "Cog", "camera": "#20242c",
     "weights": {"egg": 40, "Bomb": 4, "Lightning": 3, "Heart": 1, "Glue": 2},
     "catch_ru": "шестерёнки", "catch_en": "the cogs"},
]
BONUS = ["Bomb", "Lightning", "Heart", "Glue"]


def r3(v):
    return round(v, 3)


def compact(value):
    """Short scalar lists, and lists of them (vectors, keys), stay on one line."""
    if isinstance(value, list):
        return all(not isinstance(v, (dict, list)) or (isinstance(v, list) and compact(v))
                   for v in value) and len(json.dumps(value)) <= 90
    if isinstance(value, dict):
        return len(value) <= 4 and all(not isinstance(v, (dict, list)) or compact(v)
                                       for v in value.values()) and len(json.dumps(value)) <= 90
    return True


def dump(value, indent=0):
    pad = "  " * indent
    if compact(value) and isinstance(value, list) or not isinstance(value, (dict, list)):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, dict):
        if compact(value) and indent > 1:
            return json.dumps(value, ensure_ascii=False)
        items = ['%s  %s: %s' % (pad, json.dumps(k, ensure_ascii=False), dump(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [pad + "  " + dump(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(rel, data):
    scene_files.write_text(rel, HEADER + dump(data) + "\n")


def exists(rel):
    return os.path.exists(os.path.join(ASSETS, rel))


# ---- objects --------------------------------------------------------------------------------------

def obj(name, position=(0, 0), components=(), children=(), active=True, tag=None, scale=None, z=0):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["position"] = [r3(position[0]), r3(position[1]), z]
    if scale:
        o["scale"] = [scale[0], scale[1], 1]
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": "sprite:" + path, "sortingOrder": order}
    c.update(extra)
    return c


def text(value, size, color=DARK, order=ORDER["panel_text"], bold=False, wrap=0):
    c = {"type": "TextMesh", "text": value, "characterSize": size, "color": color,
         "sortingOrder": order}
    if bold:
        c["bold"] = True
    if wrap:
        c["wrapWidth"] = wrap
    return c


def english(value):
    """The English twin of a Russian scene text (the scene holds the Russian one)."""
    return {"type": "SwapTheText", "text": value}


def label(name, ru, en, position, size, color=DARK, order=ORDER["panel_text"], bold=False,
          wrap=0):
    return obj(name, position, [text(ru, size, color, order, bold, wrap), english(en)])


def box(size):
    return {"type": "BoxCollider2D", "size": [size[0], size[1]]}


def button(name, art, position, ru, en, size=0.44):
    return obj(name, position, [sprite("field/ui/" + art, ORDER["button"]), box((2.5, TARGET))],
               [label("Label", ru, en, (0, 0.04), size, WHITE, bold=True)])


# ---- item templates (prefabs) ---------------------------------------------------------------------

def forms(intact, broken):
    return [obj("Intact", components=[sprite(intact, ORDER["item"])]),
            obj("Broken", components=[sprite(broken, ORDER["item"])], active=False)]


def moving_part(behaviour, kind, intact, broken, trigger):
    # The kind decides what a catch or a fall does; the game never reads it from a name.
    return [
        {"type": "Animation", "playAutomatically": True},
        {"type": "CircleCollider2D", "radius": ITEM_RADIUS, "isTrigger": trigger},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "simulated": True},
        {"type": behaviour, "kind": kind},
    ], forms(intact, broken)


def egg_prefab(name, intact, broken, kind="Egg"):
    components, children = moving_part("Egg", kind, intact, broken, True)
    return obj(name, components=components, children=children)


def anti_prefab(name, intact, broken, kind):
    # The root stays at the origin; the moving part rolls.
    components, children = moving_part("BombAndLightning", kind, intact, broken, False)
    return obj(name, tag="Anti", children=[obj("Body", components=components, children=children)])


def write_prefabs():
    for level in LEVELS:
        folder = "field/level%d/" % level["n"]
        write("prefabs/%s.json" % level["egg"],
              egg_prefab(level["egg"], folder + "item.svg", folder + "item_broken.svg"))
    for name in BONUS:
        stem = "field/common/" + name.lower()
        make = anti_prefab if name in ("Bomb", "Lightning") else egg_prefab
        write("prefabs/%s.json" % name, make(name, stem + ".svg", stem + "_broken.svg", name))


# ---- roll clips -----------------------------------------------------------------------------------

def roll_clip(chute):
    (x0, y0), (x1, y1) = PATH[chute]
    cx, cy = CATCH[chute]
    gx, gy = GROUND[chute]
    spin = -1 if chute.startswith("L") else 1  # left chutes roll clockwise
    rail = math.hypot(x1 - x0, y1 - y0)
    t_rail = RAIL_SECONDS
    t_drop = t_rail + DROP_SECONDS
    fall = math.sqrt(2 * (cy - gy) / FALL_GRAVITY)
    t_end = t_drop + fall

    xs = [[0, r3(x0)], [t_rail, r3(x1)], [r3(t_drop), r3(cx)]]
    ys = [[0, r3(y0)], [t_rail, r3(y1)], [r3(t_drop), r3(cy)]]
    for k in range(1, FALL_KEYS + 1):
        f = k / FALL_KEYS
        t = fall * f
        xs.append([r3(t_drop + t), r3(cx + (gx - cx) * f)])
        ys.append([r3(t_drop + t), r3(cy - 0.5 * FALL_GRAVITY * t * t)])
    ys[-1][1] = r3(gy)
    rail_turn = spin * rail * DEGREES_PER_UNIT
    window_opens = r3(t_rail - WINDOW_OPENS_BEFORE_RAIL_END)
    window_closes = r3(t_drop + WINDOW_STAYS_AFTER_DROP)
    return {
        "name": chute, "length": r3(t_end), "loop": False,
        "curves": [
            {"path": "", "property": "position.x", "keys": xs},
            {"path": "", "property": "position.y", "keys": ys},
            {"path": "Intact", "property": "rotation",
             "keys": [[0, 0], [t_rail, r3(rail_turn)], [r3(t_end), r3(rail_turn + spin * 240)]]},
            # The catch window: out of the simulation while it drops into the basket.
            {"path": "", "property": "simulated",
             "keys": [[0, 1], [window_opens, 0], [window_closes, 1]]},
            # Harmless on the rail; solid from the window on, so a bomb hits a wolf that faces it.
            {"path": "", "property": "isTrigger", "keys": [[0, 1], [window_opens, 0]]},
        ],
    }


def lose_panel_clip():
    keys = [[0, 0.2], [0.22, 1.08], [0.32, 0.97], [0.4, 1]]
    return {"name": "lose_panel_in", "length": 0.4, "loop": False,
            "curves": [{"path": "", "property": "scale.x", "keys": keys},
                       {"path": "", "property": "scale.y", "keys": keys}]}


def write_clips():
    for chute in CHUTES:
        write("clips/roll_%s.json" % chute, roll_clip(chute))
    write("clips/lose_panel_in.json", lose_panel_clip())


# ---- hit-pose armatures ---------------------------------------------------------------------------

def hit_bones(effects):
    bones = [
        {"name": "root", "parent": None, "position": [0, 0]},
        {"name": "body", "parent": "root", "position": [0, 0]},
        {"name": "head", "parent": "body", "position": [0.02, 3.47]},
        {"name": "arm_l", "parent": "body", "position": [-0.38, 3.13]},
        {"name": "arm_r", "parent": "body", "position": [0.38, 3.13]},
    ]
    for name, position in effects:
        bones.append({"name": name, "parent": "root", "position": list(position)})
    return bones


def hit_slots(suffix, effects):
    part = "sprite:field/wolf/hit/%s_" + suffix + ".svg"
    slots = [
        {"name": "arm_l", "bone": "arm_l", "sprite": part % "arm_l", "offset": [-0.86, 1.17],
         "order": 0},
        {"name": "arm_r", "bone": "arm_r", "sprite": part % "arm_r", "offset": [0.86, 1.17],
         "order": 1},
        {"name": "body", "bone": "body", "sprite": part % "body", "offset": [0.31, 1.69],
         "order": 2},
        {"name": "head", "bone": "head", "sprite": part % "head", "offset": [-0.22, 0.83],
         "order": 3},
    ]
    for i, (bone, art, offset) in enumerate(effects):
        slots.append({"name": bone, "bone": bone, "sprite": "sprite:field/wolf/hit/" + art,
                      "offset": list(offset), "order": 4 + i})
    return slots


def shake(amplitude, period, duration, phase=1):
    keys, t, sign = [{"t": 0, "rotation": 0}], period, phase
    while t < duration - 1e-6:
        keys.append({"t": r3(t), "rotation": sign * amplitude})
        sign, t = -sign, t + period
    keys.append({"t": duration, "rotation": 0})
    return keys


def wolf_bomb():
    smoke = [("smoke", (0, 5.2))]
    kaboom = [
        {"bone": "body", "keys": [{"t": 0, "scale": [1, 1]}, {"t": 0.1, "scale": [1.04, 0.9]},
                                  {"t": 0.35, "scale": [1, 1]}]},
        {"bone": "head", "keys": [{"t": 0, "position": [0, 0]}, {"t": 0.15, "position": [0, 0.2]},
                                  {"t": 0.35, "position": [0, 0]}]},
        {"bone": "arm_l", "keys": shake(10, 0.1, 0.8)},
        {"bone": "arm_r", "keys": shake(10, 0.1, 0.8, -1)},
        {"bone": "smoke", "keys": [{"t": 0, "position": [0, -0.6], "scale": [0.4, 0.4]},
                                   {"t": 0.5, "position": [0, 0.3], "scale": [1.2, 1.2]},
                                   {"t": 1.0, "position": [0, 0.8], "scale": [0.01, 0.01]}]},
    ]
    idle = [
        {"bone": "body", "keys": [{"t": 0, "scale": [1, 1]}, {"t": 1.0, "scale": [1, 0.98]},
                                  {"t": 2.0, "scale": [1, 1]}]},
        {"bone": "head", "keys": [{"t": 0, "rotation": 0}, {"t": 1.0, "rotation": -3},
                                  {"t": 2.0, "rotation": 0}]},
        {"bone": "arm_l", "keys": [{"t": 0, "rotation": 0}, {"t": 1.0, "rotation": 4},
                                   {"t": 2.0, "rotation": 0}]},
        {"bone": "arm_r", "keys": [{"t": 0, "rotation": 0}, {"t": 1.0, "rotation": -4},
                                   {"t": 2.0, "rotation": 0}]},
        {"bone": "smoke", "keys": [{"t": 0, "position": [0, -0.4], "scale": [0.3, 0.3]},
                                   {"t": 1.4, "position": [0, 0.4], "scale": [0.6, 0.6]},
                                   {"t": 2.0, "position": [0, 0.6], "scale": [0.01, 0.01]}]},
    ]
    return {
        "name": "wolf_bomb",
        "bones": hit_bones(smoke),
        "slots": hit_slots("soot", [("smoke", "smoke.svg", (0, 0.5))]),
        "animations": [
            {"name": "idle", "duration": 2.0, "playTimes": 3, "tracks": idle},
            {"name": "kaboom", "duration": 1.0, "playTimes": 1, "tracks": kaboom},
        ],
    }


def blink(period, duration, first_on=True):
    keys, t, on = [], 0.0, first_on
    while t < duration - 1e-6:
        s = 1 if on else 0.01
        keys.append({"t": r3(t), "scale": [s, s]})
        keys.append({"t": r3(min(t + period - 0.01, duration)), "scale": [s, s]})
        on, t = not on, t + period
    return keys


def jitter(amplitude, period, duration):
    keys, t, sign = [], 0.0, 1
    while t < duration - 1e-6:
        keys.append({"t": r3(t), "position": [sign * amplitude, 0]})
        sign, t = -sign, t + period
    keys.append({"t": duration, "position": [0, 0]})
    return keys


def wolf_zap():
    sparks = [("spark_a", (-1.3, 4.6)), ("spark_b", (1.4, 3.9))]
    hit = [
        {"bone": "root", "keys": jitter(0.04, 1 / 30, 1.0)},
        {"bone": "arm_l", "keys": shake(15, 0.08, 1.0)},
        {"bone": "arm_r", "keys": shake(15, 0.08, 1.0, -1)},
        {"bone": "spark_a", "keys": blink(0.1, 1.0)},
        {"bone": "spark_b", "keys": blink(0.1, 1.0, False)},
    ]
    idle = [
        {"bone": "arm_l", "keys": [{"t": 0, "rotation": 0}, {"t": 0.6, "rotation": 5},
                                   {"t": 1.2, "rotation": 0}]},
        {"bone": "arm_r", "keys": [{"t": 0, "rotation": 0}, {"t": 0.6, "rotation": -5},
                                   {"t": 1.2, "rotation": 0}]},
        {"bone": "spark_a", "keys": blink(0.3, 1.2)},
        {"bone": "spark_b", "keys": blink(0.4, 1.2, False)},
    ]
    return {
        "name": "wolf_zap",
        "bones": hit_bones(sparks),
        "slots": hit_slots("zap", [("spark_a", "spark.svg", (0, 0)),
                                   ("spark_b", "spark.svg", (0, 0))]),
        "animations": [
            {"name": "idle", "duration": 1.2, "playTimes": 0, "tracks": idle},
            {"name": "hit", "duration": 1.0, "playTimes": 1, "tracks": hit},
        ],
    }


def write_armatures():
    write("armatures/wolf_bomb.json", wolf_bomb())
    write("armatures/wolf_zap.json", wolf_zap())


# ---- the level scene ------------------------------------------------------------------------------

def camera(level):
    return obj("Main Camera", tag="MainCamera", z=-10,
               components=[{"type": "Camera", "orthographicSize": 5.4,
                            "backgroundColor": level["camera"]}])


def setting(level):
    folder = "field/level%d/" % level["n"]
    rabbit = "field/common/robo_rabbit.svg" if level["n"] == 5 else "field/common/rabbit.svg"
    objects = [wings(folder + "background.svg", order=ORDER["background"] - 1),
               obj("Background", components=[sprite(folder + "background.svg",
                                                    ORDER["background"])]),
               obj("Rabbit", (-5.0, 3.9), [sprite(rabbit, ORDER["rabbit"])])]
    for chute in ("LU", "LD", "RU", "RD"):
        objects.append(obj("Chute_" + chute, CHUTE_CENTRE[chute],
                           [sprite(folder + "chute_%s.svg" % chute, ORDER["chute"])]))
    return objects


ZONE_REACH = 40.0  # a quarter of the tallest (9:21) and widest (21:9) views and more


def tap_zones():
    # Quarters of the screen, drawn nothing but sorted under every button so a press on a button
    # finds the button. The first box, a quarter of the 16:9 field, is where a tap by name lands;
    # the second reaches the screen's corner on any shape, up into a phone's upright margins.
    zones = []
    for chute in CHUTES:
        sx = -1 if chute[0] == "L" else 1
        sy = 1 if chute[1] == "U" else -1
        centre = (sx * 6.0, sy * 3.6)
        reach = {"type": "BoxCollider2D", "size": [ZONE_REACH, ZONE_REACH],
                 "offset": [r3(sx * ZONE_REACH / 2 - centre[0]),
                            r3(sy * ZONE_REACH / 2 - centre[1])]}
        zones.append(obj(chute, centre,
                         [{"type": "SpriteRenderer", "sortingOrder": ORDER["zone"]},
                          box((12.0, 7.2)), reach]))
    return zones


def wolf():
    poses = [obj("Wolf_" + chute, WOLF_CENTRE,
                 [sprite("field/wolf/wolf_%s.svg" % chute, ORDER["wolf"])], active=chute == "RD")
             for chute in CHUTES]
    poses.append(obj("WolfBomb", HIT_ROOT, [
        {"type": "Armature", "armature": "armature:wolf_bomb", "sortingOrder": ORDER["wolf"]},
        {"type": "AnimationControler", "armatureComponent": "WolfBomb"}], active=False))
    poses.append(obj("WolfLightning", HIT_ROOT, [
        {"type": "Armature", "armature": "armature:wolf_zap", "sortingOrder": ORDER["wolf"]},
        {"type": "AnimationControlEF", "armatureComponent": "WolfLightning"}], active=False))
    return poses


def field(level):
    templates = [level["egg"]] + BONUS
    weights = [level["weights"]["egg"]] + [level["weights"][b] for b in BONUS]
    return obj("Field", components=[{
        "type": "MainScript",
        "wolfs": ["Wolf_" + c for c in CHUTES],
        "eggs": ["prefab:" + t for t in templates],
        "eggsCount": weights,
        "clips": ["clip:roll_" + c for c in CHUTES],
        "wolfBomb": "WolfBomb",
        "wolfLightning": "WolfLightning",
        "glue": "GlueOverlay",
        "dialog": "Dialog",
        "dialogText": "Dialog/DialogText",
        "pause": "PausePanel",
        "whatToDo": "WhatToDo",
        "adv": "Adv",
        "advOnLose": "LosePanel",
        "rewardPropositionScreen": "RewardPanel",
    }, {
        # Beside the field's own script, so it hears the same Picked/Fallen reports.
        "type": "CatchFeedback",
        "bursts": "CatchBursts",
        "scores": "Scores",
        "scoreEcho": "ScoreEcho",
        "missFlash": "MissFlash",
    }, {
        "type": "RecordWatch",
        "banner": "NewBestBanner",
        "losePanel": "LosePanel",
        "loseBadge": "LosePanel/NewBestBadge",
    }])


# The least height of a hit area, in view units: 44 CSS px on a 390 px high phone page is 1.22.
TARGET = 1.4
# The least line height of a text a player reads: 12 CSS px of font on a 390 px high page.
READABLE = 0.39
# The buttons sit in the top middle, between the upper chutes, where no thumb aiming at a chute
# lands; the score, which takes no taps, goes over the upper right chute.
SCORE_AT = (4.35, 4.75)


def hud(level):
    start_score = str(200 * (level["n"] - 1))
    lamp = obj("Lamp", (-0.58, 0.05), [sprite("field/ui/mode_indicator.svg", ORDER["lamp"])],
               active=False)
    return [
        # The glue runs from the top and the sides; the screen's edges past the view carry it on.
        obj("GlueOverlay", components=[sprite("field/common/glue_overlay.svg", ORDER["glue"])],
            active=False, children=reach(ORDER["glue"], "field/common/glue_reach_top.svg",
                                         "field/common/glue_reach_side.svg", None)),
        obj("ScoreBoard", SCORE_AT, [sprite("field/ui/score_board.svg", ORDER["board"])],
            [miss_tally()]),
        # The board shows the score the level is reached with until the first catch.
        obj("Scores", (SCORE_AT[0], 4.72), [text(start_score, 0.62, LIGHT, ORDER["board_text"], True)]),
        obj("ScoreEcho", (SCORE_AT[0], 4.72), [text(start_score, 0.62, "#fff6d0", ORDER["board_text"] + 1,
                                          True)], active=False),
        new_best_banner(),
        obj("CatchBursts", children=[
            obj("Burst%d" % i, components=[sprite("field/ui/catch_burst.svg", ORDER["burst"])],
                active=False) for i in range(4)]),
        obj("MissFlash", components=[sprite("field/ui/miss_flash.svg", ORDER["flash"])],
            active=False),
        obj("Pause", (-2.7, 4.7), [sprite("field/ui/pause_button.svg", ORDER["pause_button"]),
                                   box((TARGET, TARGET))]),
        obj("GameA", (-0.85, 4.7), [sprite("field/ui/game_a_button.svg", ORDER["board"]),
                                    box((2.0, TARGET))],
            [lamp, label("Letter", "А", "A", (0.3, 0.03), 0.5, WHITE, ORDER["board_text"], True)]),
        obj("GameB", (1.25, 4.7), [sprite("field/ui/game_b_button.svg", ORDER["board"]),
                                   box((2.0, TARGET))],
            [dict(lamp), label("Letter", "Б", "B", (0.3, 0.03), 0.5, WHITE, ORDER["board_text"],
                               True)]),
    ]


def miss_tally():
    """Three sockets beside the score board; a mark drops into one for each miss of the run."""
    sockets = [obj("Socket%d" % (i + 1), (0.66 * (i - 1), 0),
                   [sprite("field/ui/miss_socket.svg", ORDER["board"])],
                   [obj("Mark", components=[sprite("field/ui/miss_mark.svg", ORDER["lamp"])],
                        active=False)])
               for i in range(3)]
    # Right of the board, clear of the wolf's speech balloon below it.
    return obj("MissTally", (2.8, -0.03), [{"type": "MissTally"}], sockets)


def new_best_banner():
    return obj("NewBestBanner", (0, 2.0), [sprite("field/ui/best_banner.svg", ORDER["banner"])],
               [label("Caption", "Новый рекорд!", "New best!", (0, 0.05), 0.42, WHITE,
                      ORDER["banner"] + 1, True)], active=False)


def keys_hint():
    hint = label("KeysHint", "Клавиши: Q, A, P, L или стрелки ← → ↑ ↓",
                 "Keys: Q, A, P, L or the arrows ← → ↑ ↓", (0, -2.86), 0.26, DARK)
    hint["components"].append({"type": "KeyboardOnly"})
    return hint


def reach(order, top, sides, bottom):
    """A full-screen picture's edges carried past the 16:9 view to the screen's edges, on
    screens from 9:21 to 21:9: plain drawings in the shade of the picture's edge there, so
    nothing is covered twice (None: that edge has nothing to carry)."""
    w, h, far = 19.2, 10.8, 18.0
    bands = [("ReachTop", (0, (h + far) / 2), (w + 2 * far, far), top),
             ("ReachBottom", (0, -(h + far) / 2), (w + 2 * far, far), bottom),
             ("ReachLeft", (-(w + far) / 2, 0), (far, h), sides),
             ("ReachRight", ((w + far) / 2, 0), (far, h), sides)]
    return [obj(name, at, [sprite(art, order, size=list(size))])
            for name, at, size, art in bands if art]


def veil_reach(order):
    veil = "field/ui/veil_reach.svg"
    return reach(order, veil, veil, veil)

RULES = [  # (key, icon sprite, Russian text); the tables hold both languages
    ("RulesMisses", "field/ui/miss_mark.svg",
     "Три промаха — и игра окончена. Промах — упустить добычу или поймать бомбу или молнию."),
    ("RulesHeart", "field/common/heart.svg", "Сердечко возвращает один промах."),
    ("RulesGlue", "field/common/glue.svg",
     "Клей замедляет игру на время, пока по краям экрана стекают капли."),
    ("RulesModes", "field/ui/game_b_button.svg",
     "Игра А: бомбы и молнии бывают парами. Игра Б: всё по одному, с любого жёлоба."),
]
RULES_ORDER = ORDER["panel_text"] + 1


def localized(name, ru, position, size, **fields):
    """A text the localization tables fill in by the object's name (the scene holds the
    Russian one)."""
    mesh = text(ru, size, DARK, RULES_ORDER + 2, **fields)
    return obj(name, position, [mesh, {"type": "LocalizeCurrentButton"}])


def rules_switch(name, position, label_key, ru, panel, show, order):
    # Taller than the art: a thumb needs 44 CSS px on a phone held sideways.
    label = localized(label_key, ru, (0, 0.04), 0.42, bold=True)
    label["components"][0].update({"color": WHITE, "sortingOrder": order + 1})
    return obj(name, position, [sprite("field/ui/button_no.svg", order), box((2.6, 1.3)),
                                {"type": "PanelSwitch", "panel": panel, "show": show}], [label])


def rules_page():
    """How a run is lost and won back, and what the two modes are: a page over the picture,
    opened from the instructions and closed back to them; play starts from either."""
    rows = []
    for i, (key, icon, ru) in enumerate(RULES):
        y = 1.45 - i * 1.15
        rows.append(obj(key + "Icon", (-5.0, y), [sprite(icon, RULES_ORDER + 1)],
                        scale=(0.5, 0.5) if "button" in icon else (0.6, 0.6) if "common" in icon else (1, 1)))
        row = localized(key, ru, (-4.4, y), READABLE, wrap=9.4)
        row["components"][0].update({"anchor": "MiddleLeft", "alignment": "Left"})
        row["components"][0]["color"] = DARK
        rows.append(row)
    page = obj("Rules", (0, 0.14), [sprite("field/ui/rules_panel.svg", RULES_ORDER)], active=False,
               children=[localized("RulesTitle", "Правила", (0, 2.35), 0.6, bold=True)] + rows + [
                   rules_switch("RulesClose", (3.6, -3.64), "RulesCloseLabel", "Назад",
                                "WhatToDo/Rules", False, RULES_ORDER + 2)])
    return [page, rules_switch("RulesOpen", (3.6, -3.5), "RulesOpenLabel", "Правила",
                               "WhatToDo/Rules", True, ORDER["button"])]


def celebration(level):
    """The "1000!" panel after the ending movie, over the paused rest that follows it; a tap
    anywhere puts it away (its watch does, which also times the run in every level)."""
    order = ORDER["loading"] - 10
    lines = [obj("Title", (0, 1.55), [text("1000!", 1.2, "#e0761f", order + 1, bold=True)])]
    for i, (name, ru) in enumerate((("RunTime", "Время: 0:00"), ("Misses", "Промахи: 0"),
                                    ("Best", "Рекорд: 1000"))):
        lines.append(obj(name, (0, 0.45 - i * 0.62), [text(ru, 0.5, DARK, order + 1, bold=True)]))
    go_on = obj("CelebrationGoOn", (0, -1.85), [text("Нажмите, чтобы продолжить", 0.4, DARK,
                                                     order + 1),
                                                {"type": "LocalizeCurrentButton"}])
    panel = obj("Celebration", active=False, components=[
        sprite("field/ui/panel.svg", order),
        box((40.0, 40.0)),  # takes the tap that puts it away, whatever lies under it
    ], children=lines + [go_on])
    watch = obj("CelebrationWatch", components=[{
        "type": "EndingCelebration", "panel": "Celebration",
        "runTime": "Celebration/RunTime", "misses": "Celebration/Misses",
        "best": "Celebration/Best", "rabbit": "Rabbit",
        "freedRabbit": "sprite:field/common/rabbit.svg"}])
    return [panel, watch]


def replay_button(name, ru, position, components):
    """A button under the lose panel: its label comes from the menu table by the label's name."""
    label = localized(name + "Label", ru, (0, 0.04), 0.4, bold=True)
    label["components"][0].update({"color": WHITE, "sortingOrder": ORDER["panel_text"]})
    return obj(name, position, [sprite("field/ui/button_watch.svg", ORDER["button"]),
                                box((2.5, TARGET)), *components], [label])


def lose_panel_replays():
    """Below the lose panel: watch this run or the best kept one again, or share this one. The
    note under them says the link or code is copied."""
    y = -3.85
    note = obj("ShareNote", (2.9, y - 1.05), [text("", READABLE, WHITE, ORDER["panel_text"],
                                                    bold=True)], active=False)
    return [
        replay_button("WatchLast", "Повтор", (-2.9, y), [{"type": "WatchButton", "run": "last"}]),
        replay_button("WatchBest", "Лучший", (0, y), [{"type": "WatchButton", "run": "best"}]),
        replay_button("ShareRun", "Поделиться", (2.9, y), [{"type": "ShareButton", "note": "LosePanel/ShareNote"}]),
        note,
    ]


def watch_overlay():
    """What a watched run shows over its level (the watch turns it on): x1/x2/x4 and stop, the
    recorded taps as fading rings, and the closing line with the way back. Canvas pictures with
    no collider, so the recorded taps reach the level as they did; the watch hit-tests them."""
    order = ORDER["loading"] + 20

    def control(name, position, words, size=(2.8, 1.4), active=True):
        return obj(name, position, [
            {"type": "UIImage", "sprite": "sprite:field/ui/button_watch.svg", "size": list(size),
             "sortingOrder": order},
            {"type": "UIText", "text": words, "fontSize": 0.5, "color": WHITE,
             "sortingOrder": order + 1}], active=active)

    marks = [obj("WatchTap%d" % i, components=[
        {"type": "UIImage", "sprite": "sprite:field/ui/tap_mark.svg", "size": [0.9, 0.9],
         "sortingOrder": order - 1}], active=False) for i in range(1, 7)]
    end = obj("WatchEnd", (0, 0.3), [
        {"type": "UIImage", "sprite": "sprite:field/ui/panel.svg", "size": [11.0, 4.6],
         "sortingOrder": order}], [
        obj("WatchLine", (0, 0.65), [
            {"type": "UIText", "text": "", "fontSize": 0.5, "color": DARK, "wrapWidth": 9.6,
             "sortingOrder": order + 1}]),
        control("WatchBack", (0, -1.2), "Назад"),
    ], active=False)
    return obj("WatchOverlay", active=False, children=[
        control("WatchSpeed", (-7.9, -4.45), "\u00d71"),
        control("WatchStop", (7.9, -4.45), "Стоп"),
    ] + marks + [end])


def panels(level):
    # The disc in the veil's middle looks like the pause button, and answers as it does.
    disc = obj("PauseDisc", components=[{"type": "SpriteRenderer", "sortingOrder": ORDER["veil"]},
                                        {"type": "CircleCollider2D", "radius": 1.5}])
    veil = obj("PausePanel", components=[sprite("field/ui/pause_panel.svg", ORDER["veil"])],
               active=False, children=veil_reach(ORDER["veil"]) + [disc] + [
                   label("Title", "Пауза", "Paused", (0, -2.25), 0.8, WHITE, ORDER["veil_text"],
                         True),
                   label("Hint", "Нажмите кнопку паузы, чтобы продолжить",
                         "Tap the pause button to play on", (0, -3.05), 0.48, WHITE,
                         ORDER["veil_text"], True),
                   settings_scene.open_button(obj, (-8.85, 4.7), ORDER["pause_button"]),
               ])
    dialog = obj("Dialog", components=[sprite("field/ui/panel.svg", ORDER["panel"])],
                 active=False, children=[
                     obj("DialogText", (0, 0.9), [text("", 0.7, DARK, bold=True, wrap=8.6)]),
                     button("Yes", "button_yes.svg", (-2.2, -1.5), "Да", "Yes"),
                     button("No", "button_no.svg", (2.2, -1.5), "Нет", "No"),
                 ])
    # Low enough to leave the pause hint above it readable.
    adv = obj("Adv", (0, -4.45), [sprite("field/extra/plaque.svg", ORDER["panel"])],
              active=False, children=[
                  # The note says what the next launch does with the run; this text shows only
                  # where the label tables lack it, and holds either way.
                  obj("Note", (0.35, 0.04), [
                      text("Игра сохраняется с 200 очков", 0.4, DARK),
                      {"type": "SaveNote", "plaque": "Adv",
                       "keptPlaque": "sprite:field/extra/plaque.svg",
                       "notKeptPlaque": "sprite:field/extra/plaque_notice.svg"}]),
              ])
    what = obj("WhatToDo", components=[sprite("field/ui/whattodo_panel.svg", ORDER["panel"])],
               active=False, children=[
                   label("Title", "Как играть", "How to play", (0, 2.65), 0.6, DARK, bold=True),
                   label("Caption",
                         "Нажимайте на четверть экрана — волк повернёт корзину к этому жёлобу. "
                         "Ловите %s, а от бомб и молний отворачивайтесь!" % level["catch_ru"],
                         "Tap a quarter of the screen to turn the wolf's basket to that chute. "
                         "Catch %s and turn away from bombs and lightning!" % level["catch_en"],
                         (0, -2.05), READABLE, DARK, wrap=8.3),
                   keys_hint(),
               ] + rules_page() + [
                   # The panel closes only through an object named "No": here, the play button.
                   button("No", "button_yes.svg", (0, -3.5), "Играть!", "Play!", 0.48),
               ])
    lose = obj("LosePanel", scale=(0.2, 0.2), components=[
        sprite("field/ui/lose_panel.svg", ORDER["panel"]),
        {"type": "Animation", "clips": ["clip:lose_panel_in"], "clip": "clip:lose_panel_in",
         "playAutomatically": True},
        {"type": "advOnLose", "loadingScreen": "Loading"},
    ], active=False, children=[
        label("Title", "Игра окончена", "Game over", (0, 1.9), 0.7, DARK, bold=True),
        obj("FinalScores", (0, 0.33), [text("0", 0.8, LIGHT, bold=True)]),
        obj("Best", (0, -0.64), [text("", 0.4, DARK, bold=True),
                                 {"type": "NumberCaption", "key": "Record",
                                  "russian": "Рекорд: ", "english": "Best: "}]),
        obj("NewBestBadge", (3.75, 1.85), [sprite("field/ui/best_badge.svg", ORDER["panel_text"])],
            active=False),
        button("Yes", "button_yes.svg", (-2.0, -1.65), "Ещё раз", "Play again", 0.4),
        button("No", "button_no.svg", (2.0, -1.65), "В меню", "Menu", 0.4),
    ] + lose_panel_replays())
    reward = obj("RewardPanel", components=[sprite("field/ui/panel.svg", ORDER["panel"])],
                 active=False, children=[
                     label("Question", "Посмотреть видео и получить ещё одну жизнь?",
                           "Watch a video for one more life?", (0, 0.9), 0.55, DARK, bold=True,
                           wrap=8.6),
                     button("RewardYes", "button_yes.svg", (-2.2, -1.5), "Да", "Yes"),
                     button("RewardNo", "button_no.svg", (2.2, -1.5), "Нет", "No"),
                 ])
    loading = obj("Loading", active=False, components=[
        {"type": "UIImage", "sprite": "sprite:field/ui/loading.svg", "size": [19.2, 10.8],
         "sortingOrder": ORDER["loading"]},
    ], children=[
        obj("LoadingText", (0, -2.85), [{"type": "UIText", "text": "Загрузка...",
                                         "fontSize": 0.6, "color": DARK,
                                         "sortingOrder": ORDER["loading"] + 1}]),
    ] + screen_bands((19.2, 10.8), "#ffcf7a", "#e08a2e", "field/ui/loading_side.svg",
                     order=ORDER["loading"]))
    # The caption is set when the scene is created, on an object that is always active, so the
    # hidden screen already reads right in the player's language.
    caption = obj("LoadingCaption", components=[
        {"type": "LoadingPanel", "loadingText": "Loading/LoadingText"}])
    return [veil, dialog, adv, what, lose, reward, loading, caption]


def theme_music(level):
    """The level's own loop, under the effects, still while the pause veil is up.

    At 0.5 the stereo song (-11 to -12 LUFS in its file) brings play to about -16.5 LUFS with the
    limited effects and the voices, the effects still over it and nothing past full scale."""
    return obj("ThemeLoop", components=[
        {"type": "AudioSource", "clip": "sound:music/field_%d.ogg" % level["n"], "loop": True,
         "group": "Music"},
        {"type": "ThemeMusic", "volume": 0.5, "duckedVolume": 0.17,
         "hushWhileShown": ["PausePanel"]},
    ])


def services():
    objects = []
    if exists("prefabs/Phrases.json"):
        objects.append({"prefab": "Phrases", "name": "Phrases"})
    if exists("prefabs/Sounds.json"):
        objects.append({"prefab": "Sounds", "name": "Sounds"})
    ads = obj("Ads")
    if os.path.exists(os.path.join(ROOT, "src/ads/InterstitialAdShow.h")):
        ads["components"] = [{"type": "InterstitialAdShow",
                              "interstitialID": "eggchute-interstitial-level"}]
    objects.append(ads)
    return objects


def kept_ads_components(rel):
    """The "Ads" object belongs to the ads layer: keep what it has been given there."""
    path = os.path.join(ASSETS, rel)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for old in json.loads(text[text.index("{"):]).get("objects", []):
        # Only components the ads layer has configured; a bare default is rewritten.
        if old.get("name") == "Ads" and any(len(c) > 1 for c in old.get("components", [])):
            return old["components"]
    return None


def level_scene(level):
    objects = [camera(level)]
    objects += setting(level)
    objects += tap_zones()
    objects += wolf()
    objects.append(field(level))
    objects += hud(level)
    objects += services()
    objects.append(theme_music(level))
    objects += panels(level)
    objects += celebration(level)
    objects.append(settings_scene.settings(obj))
    objects.append(watch_overlay())
    return {"name": "level_%d" % level["n"], "objects": objects}


def main():
    write_prefabs()
    write_clips()
    write_armatures()
    for level in LEVELS:
        rel = "scenes/main/level_%d.json" % level["n"]
        scene = level_scene(level)
        kept = kept_ads_components(rel)
        if kept:
            next(o for o in scene["objects"] if o.get("name") == "Ads")["components"] = kept
        write(rel, scene)


if __name__ == "__main__":
    main()
