#!/usr/bin/env python3
"""Writes the start-up and menu scenes (Privacy, Splash, ChooseTheGame), the "Sounds" holder
prefab and the menu title material from one layout, so positions and layers stay consistent.

Positions follow assets/sprites/menu/MANIFEST.md (world units, y up); children are placed
relative to their parent. Scenes are authored in Russian: the English texts come from the
localization resources (LocalizeCurrentButton) or from the elements' own English fields.

Usage: tools/gen_shell_scenes.py   (rewrites the files under assets/)
"""

import html
import json
import pathlib

import scene_files
import settings_scene
from backfill import screen_bands, wings

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"

EFFECTS = ["Button", "TurnOn", "Pick", "Explosion", "Lighting1", "Lighting2", "Lighting3",
           "Glue", "Life", "Fall", "WolfOops", "Fail", "Win", "RabbitSpeak", "Tick"]

INK = "#2b1d14"     # the outline colour of the art, for texts on light panels
WHITE = "#ffffff"
VEIL_SCALE = [1.5, 4.5, 1]  # veils reach past the 16:9 view on screens from 9:21 to 21:9
VIEW = [19.2, 10.8]
# The least height of a hit area, in view units: 44 CSS px on a 390 px high phone page is 1.22.
TARGET = 1.4
# The least line height of a text a player reads: 12 CSS px of font on a 390 px high page.
READABLE = 0.39


# ---- building blocks ------------------------------------------------------------------------

def obj(name, position=(0, 0), components=(), children=(), active=True, scale=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["position"] = [position[0], position[1], 0]
    if scale:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def camera(background, fit=False):
    """`fit`: the camera keeps the whole 16:9 view on narrower screens by itself (the menu's
    Game A button fits it there)."""
    c = {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": background}
    if fit:
        c["fitAspect"] = 1.7777778
    return obj("Main Camera", tag="MainCamera", components=[c])


def sprite(path, order):
    return {"type": "SpriteRenderer", "sprite": "sprite:" + path, "sortingOrder": order}


def box(width, height):
    return {"type": "BoxCollider2D", "size": [width, height]}


def circle(radius):
    return {"type": "CircleCollider2D", "radius": radius}


def text(value, size, colour, order, bold=True, wrap=0, anchor="MiddleCenter",
         alignment="Center"):
    t = {"type": "TextMesh", "text": value, "characterSize": size, "color": colour,
         "sortingOrder": order, "bold": bold, "anchor": anchor, "alignment": alignment}
    if wrap:
        t["wrapWidth"] = wrap
    return t


def label(name, value, position, size, colour, order, **kw):
    """A text from the menu table, keyed by its object's name."""
    return obj(name, position, [text(value, size, colour, order, **kw),
                                {"type": "LocalizeCurrentButton"}])


def panel_switch(panel, show=True, click=True):
    return {"type": "PanelSwitch", "panel": panel, "show": show, "clickSound": click}


def veil(name, order, active=True):
    """The dark veil over the menu; its collider keeps taps from what lies below."""
    return obj(name, active=active, scale=VEIL_SCALE, components=[
        sprite("menu/dialog_ground.svg", order), box(*VIEW)])


# ---- Privacy --------------------------------------------------------------------------------

POLICY_RU = (
    "Яйцелов — игра для всей семьи, и мы бережно относимся к вашим данным.\n\n"
    "• Что хранится: ваш прогресс (очки, промахи, режим, рекорд) и настройки звука — "
    "только на этом устройстве. Никуда они не отправляются.\n"
    "• Учётной записи нет: мы не спрашиваем имя, почту или контакты.\n"
    "• В игре есть реклама, и каждый её запрос помечен как реклама для детей; "
    "личные данные для неё не собираются.\n"
    "• Магазин приложений или браузер открываются только по вашему нажатию.\n\n"
    "Удалите игру — и вместе с ней с устройства уйдут все её данные.")

POLICY_EN = (
    "Eggchute is a game for the whole family, and we take care of your data.\n\n"
    "• What is stored: your progress (score, misses, mode, record) and the sound setting, "
    "only on this device. None of it is sent anywhere.\n"
    "• There is no account: we never ask for a name, an e-mail address or contacts.\n"
    "• The game shows ads, and every ad request is marked as directed at children; "
    "no personal data is collected for them.\n"
    "• The app store or the browser opens only when you tap a link.\n\n"
    "Deleting the game removes all of its data from the device.")


def desktop_words(text, changes):
    """The policy as it is true of the desktop game: the phone's words with these replaced."""
    for old, new in changes:
        assert old in text, old
        text = text.replace(old, new)
    return text


# On a computer the progress is a folder of the player's own, which removing the game leaves.
POLICY_DESKTOP_RU = desktop_words(POLICY_RU, [
    ("только на этом устройстве.",
     "только на этом компьютере, в папке ~/.local/share/eggchute."),
    # One line more than the phone's words: the blank line before the last goes, to fit the box.
    ("нажатию.\n\nУдалите игру — и вместе с ней с устройства уйдут все её данные.",
     "нажатию.\nУдаление игры эту папку не трогает: удалите её сами."),
])
POLICY_DESKTOP_EN = desktop_words(POLICY_EN, [
    ("only on this device.",
     "only on this computer, in the folder ~/.local/share/eggchute."),
    ("a link.\n\nDeleting the game removes all of its data from the device.",
     "a link.\nRemoving the game leaves that folder: delete ~/.local/share/eggchute to remove your "
     "progress too."),
])


def privacy_scene():
    pp = obj("PP", (0, 0.4), [sprite("menu/privacy_panel.svg", 1)], [
        label("PolicyTitle", "Политика конфиденциальности", (0, 3.56), 0.5, WHITE, 3),
        obj("PolicyText", (-6.15, 2.62), [
            text(POLICY_RU, READABLE, INK, 3, bold=False, wrap=12.3, anchor="UpperLeft",
                 alignment="Left"),
            {"type": "SwapTheText", "text": POLICY_EN},
            {"type": "DesktopText", "russian": POLICY_DESKTOP_RU, "english": POLICY_DESKTOP_EN}]),
        obj("Accept", (2.6, -3.12), [
            sprite("menu/accept_button.svg", 2),
            {"type": "UIButton", "size": [4.2, TARGET + 0.1], "target": "PrivacyGate",
             "component": "LoadGameAfterPP", "method": "Okay"}], [
            label("AcceptLabel", "Принять", (0.3, 0.05), 0.5, WHITE, 3)]),
        obj("PolicyLink", (-2.6, -3.12), [
            sprite("menu/link_button.svg", 2),
            {"type": "OpenURLPPScript"},
            {"type": "UIButton", "size": [4.2, TARGET + 0.1], "target": "PP/PolicyLink",
             "component": "OpenURLPPScript", "method": "OpenURL"}], [
            label("PolicyLinkLabel", "Подробнее", (0.38, 0.05), 0.44, WHITE, 3)]),
    ])
    return {"name": "Privacy", "objects": [
        camera("#a9dcf5", fit=True),
        obj("Ads", components=[  # the ad start-up: before any banner or interstitial
            {"type": "AdInitialize", "IsTest": False, "isChildDirected": True}]),
        wings("menu/privacy_background.svg"),
        obj("Background", components=[sprite("menu/privacy_background.svg", 0)]),
        obj("PrivacyGate", components=[
            {"type": "isPrivacyPolicyAccepted", "loadGameAfterPP": "PrivacyGate", "PP": "PP"},
            {"type": "LoadGameAfterPP", "ppB": "PP/Accept"}]),
        pp,
    ]}


# ---- Splash ---------------------------------------------------------------------------------

def splash_scene():
    return {"name": "Splash", "objects": [
        camera("#a9dcf5", fit=True),
        wings("menu/splash.svg"),
        obj("Background", components=[sprite("menu/splash.svg", 0)]),
        obj("Title", (0, 3.95), [sprite("shell/title_ru.png", 1),
                                {"type": "SwapTheSprite", "sprite": "sprite:menu/title.png"}],
            scale=[0.85, 0.85, 1]),
        # The Russian title says what the game is; the English one needs this line.
        obj("Tagline", (0, 2.14), [sprite("shell/tagline_ribbon.svg", 2),
                                  {"type": "DisableScript"}], [
            obj("TaglineText", (0, 0.02), [text("the egg-catching game", READABLE, WHITE, 3)])]),
        obj("Splash", components=[{"type": "Splash"}]),
    ]}


# ---- ChooseTheGame --------------------------------------------------------------------------

def question(names, title_ru, text_ru, panel_y):
    """The dialog panel of a question with its title and text (its buttons are siblings)."""
    panel, title, question_text = names
    return obj(panel, (0, panel_y), [sprite("menu/dialog_panel.svg", 11)], [
        label(title, title_ru, (0, 2.26), 0.5, WHITE, 13),
        label(question_text, text_ru, (0, 0.55), 0.6, INK, 13, wrap=8.6),
    ], active=False)


def yes_no(offset_y, loading_on_yes=False):
    yes_components = [sprite("menu/yes_button.svg", 12), box(2.4, TARGET), {"type": "Yes"}]
    if loading_on_yes:
        yes_components.append(panel_switch("Loading", click=False))
    return [
        obj("Yes", (-1.8, offset_y), yes_components, active=False),
        obj("No", (1.8, offset_y), [sprite("menu/no_button.svg", 12), box(2.4, TARGET),
                                    {"type": "No"}], active=False),
    ]


def mode_button(name, y, letter_ru):
    # Child order matters: 0 the blinking lamp, 1-3 the question with Yes and No.
    return obj(name, (0, y), [sprite("menu/button_big.svg", 2), box(6.1, 1.5), {"type": name}], [
        obj(name + "Lamp", (-2.45, 0.05), [sprite("shell/lamp_on.svg", 4)]),
        question((name + "Question", name + "QuestionTitle", name + "QuestionText"),
                 "Игра " + letter_ru, "Начать игру " + letter_ru + "?", 0.3 - y),
        *yes_no(-1.1 - y, loading_on_yes=True),
        obj(name + "LampBase", (-2.45, 0.05), [sprite("shell/lamp_off.svg", 3)]),
        label(name + "Label", "Игра " + letter_ru, (0.3, 0.05), 0.6, WHITE, 5),
    ])


def round_button(name, position, art, components, children=()):
    # A square hit area: a circle holding a thumb's 44 px square would reach into its neighbour.
    return obj(name, position, [sprite("menu/" + art, 2), box(TARGET, TARGET), *components],
               children)


def close_cross(name, position, panel, order):
    # Drawn small, pressed as a whole thumb: the box is TARGET wide at the drawing's scale.
    scale = 0.55
    return obj(name, position, [sprite("menu/no_button.svg", order),
                                box(TARGET / scale + 0.2, TARGET / scale + 0.2),
                                panel_switch(panel, show=False)], scale=[scale, scale, 1])


def day_run_button():
    """The run of the day, right of the mode buttons: inside the view down to 4:3 screens, and
    1.5 units tall (54 CSS px on a 390 px phone). Its caption below holds the day's best and
    streak."""
    return obj("DayRun", (5.6, 0.28), [sprite("menu/button_day.svg", 2), box(3.3, 1.5),
                                       {"type": "DayRunButton", "loadingScreen": "Loading",
                                        "caption": "DayRun/DayRunCaption"}], [
        label("DayRunLabel", "Забег дня", (0, 0.05), READABLE, WHITE, 5),
        # Room for the caption in a size a phone reads.
        obj("DayRunPlaque", (0, -1.45), [sprite("menu/day_plaque.svg", 1)], scale=[1.12, 1.6, 1]),
        obj("DayRunCaption", (0, -1.43), [text("", READABLE, INK, 2, wrap=3.5)]),
    ])


def watch_buttons():
    """Watch the last run or the best kept one again, left of the mode buttons as the run of the
    day is right of them; each is hidden while no such run is kept."""
    def watch(name, y, run, words):
        return obj(name, (-5.6, y), [sprite("menu/button_day.svg", 2), box(3.3, 1.4),
                                     {"type": "WatchButton", "run": run}], [
            label(name + "Label", words, (0, 0.05), READABLE, WHITE, 5)])
    return [watch("WatchLast", 1.9, "last", "Повтор"), watch("WatchBest", 0.28, "best", "Лучший")]


def menu_scene():
    quit_panel = obj("Quit", components=[
        {"type": "Quit", "dialogGround": "Menu/DialogGround", "coinMsg": "CoinMsg",
         "crosspromoPanel": "Crosspromo"}], children=[
        question(("QuitPanel", "QuitTitle", "QuitQuestion"), "Выход", "Выйти из игры?", 0.3),
        *yes_no(-1.1),
    ])
    # The Game A/B buttons share their parent's child 0, the backdrop, with the quit question.
    menu = obj("Menu", children=[
        veil("DialogGround", 10, active=False),
        mode_button("GameA", 1.2, "А"),
        mode_button("GameB", -0.65, "Б"),
    ])
    crosspromo = obj("Crosspromo", (0, 0), [sprite("menu/crosspromo_panel.svg", 11), box(12, 7)], [
        label("CrosspromoTitle", "Наши игры", (0, 2.96), 0.5, WHITE, 13),
        obj("OtherGame", (-2.54, -0.2), [sprite("menu/tile_other_game.svg", 12), box(4.2, 4.2),
                                         {"type": "OtherGameLink"}]),
        obj("AllGames", (2.54, -0.2), [sprite("menu/tile_all_games.svg", 12), box(4.2, 4.2),
                                       {"type": "QP"}]),
        label("OtherGameCaption", "Воздушные шары", (-2.54, -2.85), 0.4, INK, 13),
        label("AllGamesCaption", "Все наши игры", (2.54, -2.85), 0.4, INK, 13),
        close_cross("CrosspromoClose", (5.55, 3.05), "Crosspromo", 14),
    ], active=False)
    coin_msg = obj("CoinMsg", (0, 0.3), [sprite("menu/coin_message.svg", 14), box(9, 5)], [
        label("CoinMsgTitle", "Монетки", (0, 1.96), 0.5, INK, 16),
        label("CoinMsgText", "В игре всё бесплатно — монетки не нужны! Лови яйца и ставь рекорды.",
              (1.5, -0.5), 0.4, INK, 16, bold=False, wrap=4.8),
        close_cross("CoinMsgClose", (4.15, 2.1), "CoinMsg", 17),
    ], active=False)
    # Stored at scale 0; the prompt scales itself up on the starts where it asks.
    rate = obj("vote", scale=[0, 0, 1], components=[{"type": "vote"}], children=[
        veil("VoteVeil", 10),
        obj("VotePanel", (0, 0.3), [sprite("menu/vote_panel.svg", 11)]),
        label("VoteTitle", "Нравится игра?", (0, 2.36), 0.5, INK, 13),
        label("VoteText", "Поставите нам пять звёзд?", (0, -0.1), 0.55, INK, 13, wrap=8.2),
        obj("vote_y", (-1.9, -1.35), [sprite("menu/vote_yes.svg", 12), box(2.8, TARGET)]),
        obj("vote_n", (1.9, -1.35), [sprite("menu/vote_no.svg", 12), box(2.8, TARGET)]),
    ])
    loading = obj("Loading", components=[
        {"type": "UIImage", "sprite": "sprite:menu/loading.svg", "size": [28.8, 16.2],
         "sortingOrder": 20}], children=[
        obj("LoadingText", (0, -2.0), [
            {"type": "UIText", "text": "Загрузка...", "fontSize": 0.6, "color": INK,
             "sortingOrder": 21}]),
    ] + screen_bands((28.8, 16.2), "#f8bb66", "#f7b35a", order=20), active=False)
    return {"name": "ChooseTheGame", "objects": [
        camera("#a9dcf5"),
        obj("Ads", components=[
            {"type": "BannerAd", "bannerID": "eggchute-banner-menu", "adPosition": "Bottom"}]),
        {"prefab": "Sounds", "name": "Sounds"},
        wings("menu/menu_background.svg"),
        obj("Background", components=[sprite("menu/menu_background.svg", 0)]),
        obj("Title", (0, 3.75), [
            {"type": "MeshRenderer", "material": "material:shell_title",
             "size": [8.64, 2.376], "sortingOrder": 1},
            {"type": "SwapTheTexture", "texture": "texture:menu/title.png"}]),
        # The best score so far, between the title and the mode buttons; absent before the
        # first point is ever scored.
        obj("BestScore", (0, 2.3), [sprite("menu/best_plaque.svg", 1),
                                    {"type": "NumberCaption", "key": "Record",
                                     "russian": "Рекорд: ", "english": "Best: ",
                                     "label": "BestScore/BestScoreText"}], [
            obj("BestScoreText", (0, 0.04), [text("", READABLE, INK, 2)])]),
        # Before "Menu": its Back handling must see the backdrop that a question's No is about
        # to close in the same frame, or it would reopen the quit question at once.
        quit_panel,
        menu,
        obj("Classic", (0, -2.5), [sprite("menu/button_big.svg", 2), box(6.1, 1.5),
                                   {"type": "ClassicEntry", "loadingScreen": "Loading"}], [
            label("ClassicLabel", "Классика", (0, 0.05), 0.6, WHITE, 5)]),
        day_run_button(),
        *watch_buttons(),
        round_button("QuitIcon", (-8.9, 4.65), "quit_icon.svg",
                     [{"type": "AskToQuit", "quit": "Quit"}]),
        round_button("Sound", (-7.4, 4.65), "sound_button.svg",
                     [{"type": "SoundButton", "soundSwitcherOn": "Sound/SoundOn"}],
                     [obj("SoundOn", components=[sprite("menu/sound_on_mark.svg", 3)])]),
        settings_scene.open_button(obj, (-5.8, 4.65), 2),
        round_button("CoinsButton", (7.4, 4.65), "coins_button.svg", [panel_switch("CoinMsg")]),
        # Every game it shows is a store link, which a browser page cannot open.
        round_button("MoreGames", (8.9, 4.65), "more_games_button.svg",
                     [panel_switch("Crosspromo"), {"type": "StoreOnly"}]),
        crosspromo,
        coin_msg,
        rate,
        settings_scene.settings(obj),
        obj("Notifications", components=[{"type": "Notif"}]),
        # Here rather than on "Loading": that panel stays hidden until a run starts, and a hidden
        # object's components are created only when it is first shown.
        obj("LoadingCaption", components=[
            {"type": "LoadingPanel", "loadingText": "Loading/LoadingText"}]),
        loading,
        # Here rather than on the splash: only this scene applies the saved sound switch, so a
        # player who turned the sound off never hears it.
        obj("Greeting", components=[
            {"type": "DiasableReverse", "englishClip": "sound:sounds/shell/greeting_en.ogg"},
            {"type": "AudioSource", "clip": "sound:sounds/shell/greeting_ru.ogg", "volume": 0.9,
             "playOnAwake": True, "group": "Voices"}]),
        # A minute without a touch and the loop fades away, so a menu left open costs nothing.
        obj("ThemeLoop", components=[
            {"type": "AudioSource", "clip": "sound:music/menu.ogg", "loop": True, "group": "Music"},
            {"type": "ThemeMusic", "volume": 0.3, "duckedVolume": 0.1,
             "duckUnder": ["Greeting"], "idleSeconds": 60}]),
    ]}


# ---- prefab and material --------------------------------------------------------------------

def sounds_prefab():
    return obj("Sounds", children=[
        obj(name, components=[{"type": "AudioSource", "clip": f"sound:sounds/{name}.ogg",
                               "volume": 1.0, "playOnAwake": False}])
        for name in EFFECTS])


def title_material():
    return {"name": "shell_title", "mainTexture": "texture:shell/title_ru.png",
            "color": [1, 1, 1, 1]}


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
        items = [pad + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + "  " * indent + "]"
    return json.dumps(value, ensure_ascii=False)


def keep_ads(path, scene):
    """The "Ads" object belongs to the ads layer: keep whatever components it has been given."""
    if not path.exists():
        return
    text = path.read_text(encoding="utf-8")
    old = json.loads(text[text.index("{"):])
    for old_object in old.get("objects", []):
        if old_object.get("name") == "Ads" and old_object.get("components"):
            for new_object in scene["objects"]:
                if new_object.get("name") == "Ads":
                    new_object["components"] = old_object["components"]


def privacy_page():
    """The policy as a page of the web build, which the game's "Details" opens in a page: the
    same words as the privacy scene, in the page's language (Russian for Russian and Ukrainian,
    as the game's page decides; ?lang= wins)."""
    def section(lang, title, policy):
        paragraphs = "".join("<p>%s</p>\n" % html.escape(part).replace("\n", "<br>\n")
                             for part in policy.split("\n\n"))
        return '<section lang="%s">\n<h1>%s</h1>\n%s</section>\n' % (lang, title, paragraphs)
    return (
        "<!doctype html>\n<!-- Written by tools/gen_shell_scenes.py. -->\n"
        '<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        "<title>eggchute: privacy policy</title>\n<style>\n"
        "body { font: 18px/1.5 sans-serif; max-width: 40em; margin: 0 auto; padding: 1em; "
        "color: #2b1d14; background: #fff8e8; }\n"
        "h1 { font-size: 1.4em; }\nsection { display: none; }\n"
        "html[data-show=ru] section[lang=ru], html[data-show=en] section[lang=en] "
        "{ display: block; }\n</style>\n"
        "<script>\n(function () {\n"
        "  const lang = new URLSearchParams(location.search).get('lang') || navigator.language || '';\n"
        "  document.documentElement.dataset.show = /^(ru|uk|russian|ukrainian)/i.test(lang) "
        "? 'ru' : 'en';\n})();\n</script>\n</head>\n<body>\n"
        + section("ru", "Политика конфиденциальности", POLICY_RU)
        + section("en", "Privacy policy", POLICY_EN)
        + "</body>\n</html>\n")


def write(path, value, header):
    body = dumps(value)
    scene_files.write_text(path.relative_to(ASSETS),
                           f"// {header} Written by tools/gen_shell_scenes.py.\n{body}\n")


def main():
    scenes = [
        ("Privacy", privacy_scene(),
         "Build index 0: the privacy policy until it is accepted once."),
        ("Splash", splash_scene(),
         "Build index 1: the splash that resumes a saved run or opens the menu."),
        ("ChooseTheGame", menu_scene(), "Build index 2: the menu with its dialogs."),
    ]
    for name, scene, header in scenes:
        path = ASSETS / "scenes/main" / (name + ".json")
        keep_ads(path, scene)
        write(path, scene, header)
    (ROOT / "web/privacy.html").write_text(privacy_page(), encoding="utf-8")
    write(ASSETS / "prefabs/Sounds.json", sounds_prefab(),
          "The holder of the fourteen sound effects, one AudioSource child each.")
    write(ASSETS / "materials/shell_title.json", title_material(),
          "The menu title; SwapTheTexture gives its object an English copy.")


if __name__ == "__main__":
    main()
