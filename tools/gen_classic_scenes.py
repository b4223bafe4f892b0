#!/usr/bin/env python3
"""Writes the device game's content from one layout, so the five levels stay consistent:

- assets/scenes/classic/level_1.json ... level_5.json and generator_test.json
- assets/prefabs/classic_*.json, the items and the rabbit
- assets/clips/classic_*.json, the four roll clips (classic_LD.json holds the clip "LD", ...)
  and the rabbit's arrival and leaving
- assets/materials/device.json, the device picture whose texture the pause button picks

Geometry and layers follow assets/sprites/classic/MANIFEST.md (world units, y up). Scenes are
authored in Russian; SwapTheText gives every text its English form. Run from anywhere:
    python3 tools/gen_classic_scenes.py
"""
import json
import pathlib

import scene_files
from backfill import backfill

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
SCRIPT = "tools/gen_classic_scenes.py"

CHUTES = ["LD", "LU", "RU", "RD"]  # chute index order

# ---- geometry (world units, from the manifest) -------------------------------------------------
LCD_CENTRE = (0.0, 1.2)
STEPS = {
    "LD": [(-4.38, 0.66), (-3.76, 0.45), (-3.14, 0.24), (-2.52, 0.03), (-1.90, -0.18)],
    "LU": [(-4.44, 2.38), (-3.94, 2.21), (-3.44, 2.04), (-2.94, 1.87), (-2.44, 1.70)],
}
STEPS["RD"] = [(-x, y) for x, y in STEPS["LD"]]
STEPS["RU"] = [(-x, y) for x, y in STEPS["LU"]]
BASKET = {"LD": (-1.50, -0.95), "LU": (-2.12, 0.95), "RU": (2.12, 0.95), "RD": (1.50, -0.95)}
DROP_X = {"LD": -1.59, "LU": -2.19, "RU": 2.19, "RD": 1.59}  # the item falls from the lip
GROUND_Y = -1.34  # centre of a broken sprite
BASKET_SIZE = (0.8, 0.4)
ITEM_SIZE = (0.4, 0.5)
WOLF_AT = (0.0, 0.2)

CONTROLS = {"LD": (-7.4, -2.95), "LU": (-7.4, -0.05), "RU": (7.4, -0.05), "RD": (7.4, -2.95)}
CONTROL_RADIUS = 1.08
PILL_Y = -3.26
# The least height of a hit area in view units (44 CSS px on a 390 px high page is 1.22).
TARGET = 1.4
# The least line height of a text a player reads: 12 CSS px of font on a 390 px high page.
READABLE = 0.39
BUTTON_BOX = (2.0, 1.4)  # takes the printed label under the pill too
BUTTON_BOX_OFFSET = (0.0, -0.2)
GAME_A_X, GAME_B_X, PAUSE_X = -2.4, 0.0, 2.4
LAMPS = {"GameA": (-3.5, -4.24), "GameB": (-1.1, -4.24)}
FOUL_ICONS = [(2.6, 3.25), (3.2, 3.25), (3.8, 3.25)]
# The heart takes back the miss its tag names; a miss puts out the last shown icon, so the first
# miss's icon is icon 2. Found only while shown, a tag thus meets an icon that is already out.
FOUL_TAGS = ["Third Foul", "Second Foul", "First Foul"]

# ---- the roll ----------------------------------------------------------------------------------
# Game seconds per LCD step at speed 1: five steps down the chute, one in the basket (the catch
# window), then the fall to the ground where the clip ends.
STEP_SECONDS = 0.6

# ---- layers: the manifest's table, ten apart so texts can sit just above their plates ---------
LAYER = {
    "device": 0, "lcd": 10, "broken": 20, "overlay": 20, "item": 30, "wolf": 40, "front": 50,
    "balloon": 60, "balloon_text": 70, "fade": 80, "game_over": 90, "game_over_text": 91,
    "veil": 100, "panel": 110, "panel_button": 120, "panel_text": 130,
}
INK = "#2b1d14"      # texts on light panels
LCD_INK = "#223026"  # dark LCD segments
LCD_LIGHT = "#c6d0b0"
WHITE = "#ffffff"
ROOM = "#161b21"     # around the device on wider or taller screens
VIEW = (19.2, 10.8)

# Per level: the screen's backdrop and the item mix (equal chance per entry of the list).
LEVELS = [
    {"n": 1, "mix": {"egg": 12, "heart": 1, "glue": 1, "bomb": 1}},
    {"n": 2, "mix": {"egg": 12, "heart": 1, "glue": 1, "bomb": 2}},
    {"n": 3, "mix": {"egg": 11, "heart": 1, "glue": 2, "bomb": 2}},
    {"n": 4, "mix": {"egg": 11, "heart": 1, "glue": 1, "bomb": 3}},
    {"n": 5, "mix": {"egg": 10, "heart": 1, "glue": 2, "bomb": 3}},
]
ITEM_PREFABS = {"egg": "classic_egg", "heart": "classic_heart", "glue": "classic_glue",
                "bomb": "classic_bomb"}

TEXTS = {
    "how_title": ("Как играть", "How to play"),
    "how_body": ("Лови яйца корзиной: жёлтые кнопки, касания экрана или клавиши Q, A, P, L.\n"
                 "Сердце вернёт промах, клей замедлит игру. Бомбу не лови! "
                 "Три промаха — конец игры.",
                 "Catch the eggs in the basket: yellow buttons, screen taps or the Q, A, P, L "
                 "keys.\nA heart takes back a miss, glue slows the game. Don't catch bombs! "
                 "Three misses end the game."),
    # Where there are no keys: the same without them, in a size a phone reads.
    "how_body_touch": ("Лови яйца: жми жёлтые кнопки или экран. Сердце вернёт промах, клей "
                       "замедлит игру. Бомбу не лови! Три промаха — конец игры.",
                       "Catch the eggs: press the yellow buttons or the screen. A heart takes "
                       "back a miss, glue slows the game. No bombs! Three misses end it."),
    "ready": ("ПРИГОТОВЬСЯ!", "GET READY!"),
    "pause_word": ("ПАУЗА", "PAUSE"),
    "pause_hint": ("Нажми «Пауза», чтобы играть дальше", "Press Pause to play on"),
    "exit_title": ("Выход", "Exit"),
    "exit_text": ("Выйти из игры?", "Leave the game?"),
    "game_over": ("ИГРА ОКОНЧЕНА", "GAME OVER"),
    "game_over_hint": ("Новая игра: «Игра А» или «Игра Б»", "New game: Game A or Game B"),
    "adv": ("Ещё больше яиц — в большой игре!", "More eggs in the big game!"),
}
MODE_TEXTS = {
    "GameA": (("Игра А", "Game A"), ("Начать новую игру А?", "Start a new game A?")),
    "GameB": (("Игра Б", "Game B"), ("Начать новую игру Б?", "Start a new game B?")),
}


# ---- building blocks ---------------------------------------------------------------------------

def rounded(v):
    return [round(c, 4) for c in v]


def obj(name, position=(0, 0), components=(), children=(), active=True, scale=None, tag=None,
        parent_at=(0, 0)):
    """An object at a world position; children give their parent's world position."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["position"] = rounded([position[0] - parent_at[0], position[1] - parent_at[1], 0])
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, layer, colour=None):
    s = {"type": "SpriteRenderer", "sprite": "sprite:" + path, "sortingOrder": LAYER[layer]}
    if colour:
        s["color"] = colour
    return s


def box(size, offset=(0, 0)):
    b = {"type": "BoxCollider2D", "size": list(size)}
    if offset != (0, 0):
        b["offset"] = list(offset)
    return b


def text(key, size, colour, layer, wrap=0, anchor="MiddleCenter", alignment="Center", bold=True):
    ru, _ = TEXTS[key] if isinstance(key, str) else key
    t = {"type": "TextMesh", "text": ru, "characterSize": size, "color": colour,
         "sortingOrder": LAYER[layer], "bold": bold, "anchor": anchor, "alignment": alignment}
    if wrap:
        t["wrapWidth"] = wrap
    return t


def words(name, key, position, size, colour, layer, parent_at=(0, 0), active=True, **kw):
    """A text in Russian with its English form."""
    _, en = TEXTS[key] if isinstance(key, str) else key
    return obj(name, position, [text(key, size, colour, layer, **kw),
                                {"type": "SwapTheText", "text": en}],
               active=active, parent_at=parent_at)


def keyboard_only(o):
    o["components"].append({"type": "KeyboardOnly"})
    return o


def touch_only(o):
    o["components"].append({"type": "TouchOnly"})
    return o


def veil():
    # Past the view on every side for screens from 9:21 to 21:9; its collider keeps taps off
    # what lies below.
    return obj("DialogGround", active=False, scale=[1.5, 4.5, 1], components=[
        sprite("classic/dialog_backdrop.svg", "veil"), box(VIEW)])


def yes_no(parent_at):
    return [
        obj("Yes", (-1.6, 0.35), [sprite("menu/yes_button.svg", "panel_button"), box((2.4, TARGET)),
                                  {"type": "Yes"}], active=False, parent_at=parent_at),
        obj("No", (1.6, 0.35), [sprite("menu/no_button.svg", "panel_button"), box((2.4, TARGET)),
                                {"type": "No"}], active=False, parent_at=parent_at),
    ]


def question(name, title_key, text_key, parent_at):
    """The question panel with its title and question (the Yes/No buttons are siblings)."""
    at = (0, 1.5)
    return obj(name, at, [sprite("classic/exit_question.svg", "panel")], [
        words(name + "Title", title_key, (0, 3.16), 0.45, WHITE, "panel_text", parent_at=at),
        words(name + "Text", text_key, (0, 1.7), 0.5, INK, "panel_text", parent_at=at, wrap=7.0),
    ], active=False, parent_at=parent_at)


# ---- the device --------------------------------------------------------------------------------

def control(chute):
    at = CONTROLS[chute]
    return obj("Control_" + chute, at, [{"type": "CircleCollider2D", "radius": CONTROL_RADIUS},
                                        {"type": "Conrols"}], [
        obj("Released", at, [sprite("classic/control_released.svg", "overlay")], parent_at=at),
        obj("Pressed", at, [sprite("classic/control_pressed.svg", "overlay")], active=False,
            parent_at=at),
    ])


def mode_button(name, x):
    """Game A / Game B: child 0 the blinking lamp, 1-3 the question with Yes and No."""
    at = (x, PILL_Y)
    title, question_text = MODE_TEXTS[name]
    return obj(name, at, [box(BUTTON_BOX, BUTTON_BOX_OFFSET), {"type": name, "showsMode": True}], [
        obj(name + "Lamp", LAMPS[name], [sprite("classic/game_label_lit.svg", "overlay")],
            parent_at=at),
        question(name + "Question", title, question_text, at),
        *yes_no(at),
    ])


def pause_button():
    """Children in the pause button's order: 0 the panel, 1 the start-up element, 2-3 the
    panel's words, 4-6 the exit question with Yes and No."""
    at = (PAUSE_X, PILL_Y)
    return obj("Pause_ButtonOff", at, [
        box(BUTTON_BOX, BUTTON_BOX_OFFSET),
        sprite("classic/button_pause_off.svg", "overlay"),
        {"type": "Pause", "device": "material:device",
         "ruTexture": "texture:classic/device_ru.png", "enTexture": "texture:classic/device_en.png",
         "gameSpeed": 1.0, "gameSpeed2": 1.0, "music": "Music"},
    ], [
        obj("PausePanel", LCD_CENTRE, [sprite("classic/pause_panel.svg", "panel")], active=False,
            parent_at=at),
        obj("Ready", (0, 2.45), [text("ready", 0.4, LCD_INK, "front"),
                                  {"type": "SwapTheText", "text": TEXTS["ready"][1]},
                                  {"type": "ReadyLabel"}], parent_at=at),
        words("PauseWord", "pause_word", (0.85, 1.55), 0.6, INK, "panel_text", parent_at=at,
              active=False),
        words("PauseHint", "pause_hint", (0.68, 0.85), READABLE, INK, "panel_text", parent_at=at,
              active=False, wrap=4.0, bold=False),
        question("ExitQuestion", "exit_title", "exit_text", at),
        *yes_no(at),
    ])


def device_buttons():
    # The parent's child 0 is the backdrop the three buttons share. The pause button comes
    # before Game A/B: a question's No closes the backdrop on Escape, and the pause button must
    # have seen that frame's Escape with the backdrop still up, or it would ask to leave at once.
    return obj("Buttons", children=[
        veil(),
        pause_button(),
        mode_button("GameA", GAME_A_X),
        mode_button("GameB", GAME_B_X),
    ])


def start_panel():
    at = LCD_CENTRE
    return obj("WhatToDo", at, [sprite("classic/start_panel.svg", "panel")], [
        words("HowTitle", "how_title", (0, 2.87), 0.45, WHITE, "panel_text", parent_at=at),
        keyboard_only(words("HowText", "how_body", (0, 1.45), 0.27, INK, "panel_text",
                            parent_at=at, wrap=6.9, bold=False)),
        touch_only(words("HowTouchText", "how_body_touch", (0, 1.5), READABLE, INK, "panel_text",
                         parent_at=at, wrap=7.0, bold=False)),
        obj("OK", (0, -0.1), [sprite("classic/ok_button.svg", "panel_button"), box((2.6, TARGET)),
                              {"type": "OK"}], parent_at=at),
    ], active=False)


def wolf():
    poses = [obj("Wolf_" + c, WOLF_AT, [sprite(f"classic/lcd_wolf_{c}.svg", "wolf")],
                 active=(c == "RD")) for c in CHUTES]
    return obj("Wolf", components=[{
        "type": "ClassicWolf",
        "poses": [f"Wolf/Wolf_{c}" for c in CHUTES],
        "controls": [f"Controls/Control_{c}" for c in CHUTES],
        "basketPoints": [list(BASKET[c]) for c in CHUTES],
        "basket": "Basket",
        "backdrop": "Buttons/DialogGround",
        "screenCentre": list(LCD_CENTRE),
    }], children=poses)


def fouls():
    icons = [obj(f"Foul{i + 1}", FOUL_ICONS[i], [sprite("classic/lcd_foul.svg", "front")],
                 active=False, tag=FOUL_TAGS[i]) for i in range(3)]
    return obj("Fouls", components=[{"type": "Fouls"}], children=icons)


def balloons():
    wolf_at = (-0.3, 3.18)
    rabbit_at = (-1.01, 3.26)
    return [
        obj("WolfBalloon", wolf_at, [
            sprite("classic/wolf_balloon.svg", "balloon"),
            {"type": "WolfsPharses", "phrasesAsset": "text:Resources/wolf_lines_ru.txt",
             "phrasesAssetEN": "text:Resources/wolf_lines_en.txt"}], [
            obj("WolfLine", (-0.35, 3.45), [
                {"type": "TextMesh", "text": "", "characterSize": READABLE, "color": INK,
                 "sortingOrder": LAYER["balloon_text"], "bold": True, "wrapWidth": 3.6}],
                parent_at=wolf_at),
        ], scale=[0, 0, 0]),
        obj("RabbitBaloon", rabbit_at, [sprite("classic/rabbit_balloon.svg", "balloon")], [
            obj("RabbitsPhrase", (-0.88, 3.21), [
                {"type": "TextMesh", "text": "", "characterSize": READABLE, "color": INK,
                 "sortingOrder": LAYER["balloon_text"], "bold": True, "wrapWidth": 3.6}],
                parent_at=rabbit_at),
        ], scale=[0, 0, 0]),
    ]


def game_over():
    at = LCD_CENTRE
    return obj("GameOver", at, [sprite("classic/game_over.svg", "game_over")], [
        words("GameOverText", "game_over", at, 0.5, LCD_LIGHT, "game_over_text", parent_at=at),
        words("GameOverHint", "game_over_hint", (0, 0.2), READABLE, LCD_LIGHT, "game_over_text",
              parent_at=at),
    ], active=False)


def launcher(level, test):
    mix = []
    for kind in ["egg", "heart", "glue", "bomb"]:
        mix += ["prefab:" + ITEM_PREFABS[kind]] * level["mix"][kind]
    fields = {"type": "GeneratorTest" if test else "Generator",
              "rabbit": "prefab:classic_rabbit", "eggs": mix,
              "clips": [f"clip:classic_{c}" for c in CHUTES],
              "time": 0.0, "delay": 0.3 if test else 6.0}
    components = [fields]
    if not test:
        # Opaque at first: the launcher fades the level in, and out to the next.
        components.insert(0, sprite("classic/fade_overlay.svg", "fade", [1, 1, 1, 1]))
    return obj("Generator", LCD_CENTRE if not test else (0, 0), components)


def adv():
    at = (0, -2.6)
    return obj("adv", at, [sprite("classic/adv_panel.svg", "panel")], [
        words("AdvText", "adv", (0.9, -2.55), READABLE, INK, "panel_text", parent_at=at, wrap=5.6),
    ], scale=[0, 0, 0])


def scene(level, name, test=False):
    n = level["n"]
    return {"name": name, "objects": [
        obj("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "orthographicSize": 5.402, "backgroundColor": ROOM}]),
        {"prefab": "Sounds", "name": "Sounds"},
        # Before the pause button, which takes the music when it wakes.
        obj("Music", components=[
            {"type": "AudioSource", "clip": "sound:music/classic.ogg", "volume": 0.0,
             "loop": True, "playOnAwake": False, "group": "Music"},
            {"type": "ClassicMusic"}]),
        # The room past the picture: its edges' shading, darkening to the room's colour.
        backfill("classic/room_top.svg", "classic/room_bottom.svg", sides="classic/room_side.svg",
                 order=LAYER["device"] - 1),
        obj("Device", components=[
            {"type": "MeshRenderer", "material": "material:device", "size": list(VIEW),
             "sortingOrder": LAYER["device"]}]),
        obj("Screen", LCD_CENTRE, [sprite(f"classic/lcd_backdrop{n}.svg", "lcd")]),
        wolf(),
        obj("Basket", BASKET["RD"], [box(BASKET_SIZE)]),
        obj("Scores", (4.0, 3.85), [
            {"type": "TextMesh", "text": "0", "characterSize": 0.5, "color": LCD_INK,
             "sortingOrder": LAYER["front"], "bold": True, "anchor": "MiddleRight",
             "alignment": "Right"},
            {"type": "ScoresText"}]),
        fouls(),
        *balloons(),
        launcher(level, test),
        game_over(),
        obj("Controls", children=[control(c) for c in CHUTES]),
        device_buttons(),
        adv(),
        start_panel(),
        obj("Run", components=[
            {"type": "StartPanelGate", "panel": "WhatToDo"},
            {"type": "GameOverWatch", "gameOver": "GameOver", "launcher": "Generator"}]),
    ]}


# ---- items, the rabbit and their clips ---------------------------------------------------------

def item_body(behaviour):
    return [
        {"type": "Animation", "playAutomatically": True},
        box(ITEM_SIZE) | {"isTrigger": True},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "simulated": True},
        behaviour,
        {"type": "ChuteRoll"},
        {"type": "StepTick"},
    ]


def item_prefab(name, behaviour, whole, broken, extra=(), tumbles=True):
    # The roll clips turn a child named "Whole" at each step; a heart or a jar has its whole
    # form under another name and slides down upright, and an empty "Whole" last takes the turns
    # (without it every launch would warn in the log about the clip's missing target).
    whole_name = "Whole" if tumbles else "Upright"
    return obj(name, components=item_body(behaviour), children=[
        obj(whole_name, components=[sprite(whole, "item")]),
        obj("Broken", components=[sprite(broken, "broken")], active=False),
        *extra,
        *([] if tumbles else [obj("Whole")]),
    ])


def bomb_prefab():
    # An "Anti" item: the root stays put and its first child rolls.
    moving = obj("Rolling", components=item_body({"type": "ClassicBomb"}), children=[
        obj("Whole", components=[sprite("classic/lcd_bomb.svg", "item")]),
        obj("Blast", components=[sprite("classic/game/lcd_blast.svg", "front")], active=False),
    ])
    return obj("classic_bomb", tag="Anti", children=[moving])


def rabbit_prefab():
    return obj("classic_rabbit", (-4.15, 3.58), [
        sprite("classic/lcd_rabbit.svg", "front", [1, 1, 1, 0]),
        {"type": "Animation", "clips": ["clip:classic_rabbit_arrive", "clip:classic_rabbit_leave"],
         "clip": "clip:classic_rabbit_arrive", "playAutomatically": True},
        {"type": "Rabbit", "textDelay": 3.0},
    ])


def roll_clip(chute):
    """Step by step down the chute as LCD segments do, a step in the basket, then the ground."""
    steps = STEPS[chute]
    turn = -90 if chute.startswith("L") else 90  # rolling towards the middle
    xs, ys, spins = [], [], []
    t = 0.0
    for i, (x, y) in enumerate(steps):
        xs.append([round(t, 3), x])
        ys.append([round(t, 3), y])
        spins.append([round(t, 3), turn * i])
        t += STEP_SECONDS
    catch_at = round(t, 3)
    xs.append([catch_at, DROP_X[chute]])
    ys.append([catch_at, BASKET[chute][1]])
    spins.append([catch_at, 0])
    t += STEP_SECONDS
    end = round(t, 3)
    xs.append([end, DROP_X[chute]])
    ys.append([end, GROUND_Y])
    return {"name": chute, "length": end, "loop": False, "curves": [
        {"path": "", "property": "position.x", "interpolation": "step", "keys": xs},
        {"path": "", "property": "position.y", "interpolation": "step", "keys": ys},
        {"path": "Whole", "property": "rotation", "interpolation": "step", "keys": spins},
        # On the ground the item is out of reach: a late turn does not catch a broken item.
        {"path": "", "property": "simulated", "keys": [[0, 1], [end, 0]]},
    ]}


def blink_clip(name, keys):
    length = keys[-1][0]
    return {"name": name, "length": length, "loop": False, "curves": [
        {"path": "", "property": "color.a", "interpolation": "step", "keys": keys}]}


# ---- output ------------------------------------------------------------------------------------

def dumps(value, indent=0):
    """JSON with objects one key a line, and short arrays of plain values on one line."""
    pad = "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dumps(v, indent + 1)}"
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        if all(isinstance(v, list) and all(not isinstance(e, (dict, list)) for e in v)
               for v in value):
            return "[" + ", ".join(dumps(v) for v in value) + "]"
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + "  " * indent + "]"
    return json.dumps(value, ensure_ascii=False)


def write(relative, value, note=""):
    header = f"// {note + ' ' if note else ''}Written by {SCRIPT}; edit the script, not this file."
    scene_files.write_text(relative, f"{header}\n{dumps(value)}\n")


def main():
    for level in LEVELS:
        write(f"scenes/classic/level_{level['n']}.json", scene(level, f"level_{level['n']}"),
              f"Device level {level['n']} (classic roster index {level['n'] - 1}).")
    write("scenes/classic/generator_test.json", scene(LEVELS[0], "generator_test", test=True),
          "The device with the quick test launcher, for trying the game out.")
    write("prefabs/classic_egg.json",
          item_prefab("classic_egg", {"type": "ClassicEgg"}, "classic/lcd_egg.svg",
                      "classic/lcd_egg_broken.svg"))
    write("prefabs/classic_heart.json",
          item_prefab("classic_heart", {"type": "HealthBonusEgg"}, "classic/lcd_heart.svg",
                      "classic/lcd_heart_broken.svg", tumbles=False))
    write("prefabs/classic_glue.json",
          item_prefab("classic_glue", {"type": "ClueBonusEgg"}, "classic/lcd_glue.svg",
                      "classic/lcd_glue_broken.svg",
                      [obj("Splat", components=[sprite("classic/lcd_glue_splat.svg", "front")],
                           active=False)], tumbles=False))
    write("prefabs/classic_bomb.json", bomb_prefab())
    write("prefabs/classic_rabbit.json", rabbit_prefab())
    for chute in CHUTES:
        write(f"clips/classic_{chute}.json", roll_clip(chute))
    # LCD segments do not fade: the rabbit blinks in, and out.
    write("clips/classic_rabbit_arrive.json",
          blink_clip("RabbitArrive", [[0, 0], [0.25, 1], [0.45, 0], [0.65, 1], [0.8, 1]]))
    write("clips/classic_rabbit_leave.json",
          blink_clip("Rabbit2", [[0, 1], [0.2, 0], [0.4, 1], [0.6, 0]]))
    write("materials/device.json", {"name": "device", "mainTexture": "texture:classic/device_ru.png",
                                    "color": [1, 1, 1, 1]},
          "The device picture; the pause button gives it the English labels where needed.")


if __name__ == "__main__":
    main()
