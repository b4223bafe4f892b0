"""The settings panel as the menu and the level scenes share it (tools/gen_shell_scenes.py,
tools/gen_level_scenes.py): a holder "Settings" with the SettingsPanel component, its child 0 the
panel, and the button that opens it. Texts come from the menu tables by object name; the scene
holds the Russian ones. Every button is at least 1.3 world units square: 47 CSS px on a phone
held sideways (844x390), and rows 1.25 apart keep neighbours' boxes from overlapping."""

INK = "#3b2716"
WHITE = "#fffaf0"
ORDER = 95  # over the pause panel and the menu's panels, under the loading screen

ROWS = [  # (key, Russian label, the value's object, the buttons' actions)
    ("SettingsMusic", "Музыка", "MusicValue", ("MusicDown", "MusicUp")),
    ("SettingsEffects", "Звуки", "EffectsValue", ("EffectsDown", "EffectsUp")),
    ("SettingsVoices", "Голоса", "VoicesValue", ("VoicesDown", "VoicesUp")),
    ("SettingsVibration", "Вибрация", "VibrationValue", ("Vibration",)),
    ("SettingsMotion", "Меньше движения", "MotionValue", ("Motion",)),
    ("SettingsLanguage", "Язык", "LanguageValue", ("Language",)),
]


def _text(value, size, colour, order, anchor="MiddleCenter", alignment="Center", bold=True):
    return {"type": "TextMesh", "text": value, "characterSize": size, "color": colour,
            "sortingOrder": order, "bold": bold, "anchor": anchor, "alignment": alignment}


def _sprite(path, order):
    return {"type": "SpriteRenderer", "sprite": "sprite:" + path, "sortingOrder": order}


def _box(w, h):
    return {"type": "BoxCollider2D", "size": [w, h]}


def _localized(obj, name, ru, position, size, colour, order, **kw):
    return obj(name, position, [_text(ru, size, colour, order, **kw),
                                {"type": "LocalizeCurrentButton"}])


def _control(obj, name, position, art, size, action, sign=None):
    children = []
    if sign:
        children.append(obj(name + "Sign", (0, 0.08), [_text(sign, 0.7, INK, ORDER + 2)]))
    return obj(name, position, [_sprite(art, ORDER + 1), _box(*size),
                                {"type": "SettingsControl", "action": action}], children)


def open_button(obj, position, order):
    """The cog that opens the panel, drawn at the order of the scene's other buttons so that
    the scene's own dialogs cover it."""
    return obj("SettingsOpen", position, [
        # A circle that holds a thumb's 44 CSS px square on a phone held sideways.
        _sprite("field/ui/settings_button.svg", order), {"type": "CircleCollider2D",
                                                          "radius": 0.88},
        {"type": "SettingsControl", "action": "Open"}])


def settings(obj):
    """`obj` is the calling generator's object builder: (name, position, components, children,
    active)."""
    rows = [_localized(obj, "SettingsTitle", "Настройки", (-3.2, 4.15), 0.6, INK, ORDER + 1)]
    for i, (key, ru, value, actions) in enumerate(ROWS):
        # Rows a button's height apart: a thumb on one never reaches the next.
        y = 2.9 - i * 1.3
        rows.append(_localized(obj, key, ru, (-5.2, y), 0.45, INK, ORDER + 1, anchor="MiddleLeft",
                               alignment="Left"))
        if len(actions) == 2:
            rows.append(_control(obj, actions[0], (1.3, y), "field/ui/step_button.svg", (1.25, 1.25),
                                 actions[0], "−"))
            rows.append(_control(obj, actions[1], (4.5, y), "field/ui/step_button.svg", (1.25, 1.25),
                                 actions[1], "+"))
            rows.append(obj(value, (2.9, y), [_text("100%", 0.45, INK, ORDER + 1)]))
        else:
            rows.append(_control(obj, actions[0], (2.9, y), "field/ui/button_yes.svg", (2.8, 1.25),
                                 actions[0]))
            rows.append(obj(value, (2.9, y + 0.04), [_text("", 0.42, WHITE, ORDER + 2)]))
    # Beside the title: the menu's banner covers the bottom of the screen.
    done = _control(obj, "Close", (4.1, 4.15), "field/ui/button_no.svg", (2.8, 1.25), "Close")
    done["children"] = [_localized(obj, "SettingsClose", "Готово", (0, 0.04), 0.44, WHITE, ORDER + 2)]
    # The backdrop's collider takes every tap the buttons do not, so nothing under the panel
    # answers while it is open.
    backdrop = obj("Backdrop", components=[
        dict(_sprite("field/ui/panel.svg", ORDER), size=[12.0, 10.2]), _box(40, 40)])
    panel = obj("SettingsPanel", active=False, children=[backdrop] + rows + [done])
    return obj("Settings", components=[{
        "type": "SettingsPanel",
        "musicValue": "Settings/SettingsPanel/MusicValue",
        "effectsValue": "Settings/SettingsPanel/EffectsValue",
        "voicesValue": "Settings/SettingsPanel/VoicesValue",
        "vibrationValue": "Settings/SettingsPanel/VibrationValue",
        "motionValue": "Settings/SettingsPanel/MotionValue",
        "languageValue": "Settings/SettingsPanel/LanguageValue"}], children=[panel])
