"""Composes a full level screen from the sprites, placed where the manifest says, into a PNG
(1920x1080 and a 960x540 copy) so the screen can be judged as a whole."""
import os
import subprocess
import sys

from kit import ROOT
from geometry import GROUND, CHUTE_CENTRE, PATH, RABBIT, BALLOON, SCORE, PAUSE, GAME_A, GAME_B

def size_of(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout
    return tuple(int(v) for v in out.split())


def on_path(chute, t):
    (x0, y0), (x1, y1) = PATH[chute]
    return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t


def compose(level, pose="LU", out="/tmp/mock"):
    L = f"level{level}"
    robo = level == 5
    layers = [(f"{L}/background.svg", (0, 0))]
    layers.append((f"common/{'robo_rabbit' if robo else 'rabbit'}.svg", RABBIT))
    for c in ("LU", "LD", "RU", "RD"):
        layers.append((f"{L}/chute_{c}.svg", CHUTE_CENTRE[c]))
    layers += [(f"{L}/item.svg", on_path("LU", 0.75)), (f"{L}/item.svg", on_path("RD", 0.4)),
               ("common/bomb.svg", on_path("RU", 0.6)), ("common/heart.svg", on_path("LD", 0.3)),
               (f"{L}/item_broken.svg", GROUND["RU"])]
    layers.append((f"wolf/wolf_{pose}.svg", (0, -1.3)))
    layers += [("ui/score_board.svg", SCORE), ("ui/pause_button.svg", PAUSE),
               ("ui/game_a_button.svg", GAME_A), ("ui/game_b_button.svg", GAME_B),
               ("ui/mode_indicator.svg", (GAME_A[0] - 0.62, GAME_A[1])),
               (f"common/{'robo_rabbit' if robo else 'rabbit'}_balloon.svg", BALLOON["rabbit"])]
    if os.environ.get("SPEAKER") == "wolf":
        layers[-1] = ("common/wolf_balloon.svg", BALLOON["wolf"])
    extra = os.environ.get("PANEL")
    if extra == "hit":
        layers = [l for l in layers if not l[0].startswith("wolf/")]
        for part, (x, y) in (("arm_l_soot", (-0.38 - 0.86, -4.25 + 3.13 + 1.17)), ("arm_r_soot", (0.38 + 0.86, -4.25 + 3.13 + 1.17)),
                             ("body_soot", (0.31, -4.25 + 1.69)), ("head_soot", (0.02 - 0.22, -4.25 + 3.47 + 0.83)),
                             ("smoke", (0, -4.25 + 5.2 + 0.5))):
            layers.append((f"wolf/hit/{part}.svg", (x, y)))
    elif extra == "dialog":
        layers += [("ui/panel.svg", (0, 0)), ("ui/button_yes.svg", (-2.2, -1.5)), ("ui/button_no.svg", (2.2, -1.5))]
    elif extra == "whattodo":
        layers += [("ui/whattodo_panel.svg", (0, 0)), ("ui/close_button.svg", (5.3, 2.8))]
    elif extra == "lose":
        layers += [("ui/lose_panel.svg", (0, 0)), ("ui/button_yes.svg", (-2.0, -1.65)), ("ui/button_no.svg", (2.0, -1.65))]
    elif extra == "pause":
        layers += [("ui/pause_panel.svg", (0, 0))]
    elif extra == "hints":
        layers += [("ui/tap_zone_hint.svg", (-4.8, 2.7))]
    if os.environ.get("GLUE"):
        layers.append(("common/glue_overlay.svg", (0, 0)))
    args = []
    for i, (rel, (wx, wy)) in enumerate(layers):
        src = os.path.join(ROOT, rel)
        if not os.path.exists(src):
            continue
        tile = f"/tmp/_c{i}.png"
        subprocess.run(["rsvg-convert", src, "-o", tile], check=True)
        w, h = size_of(tile)
        x = round(960 + wx * 100 - w / 2)
        y = round(540 - wy * 100 - h / 2)
        args += [tile, "-geometry", f"{x:+d}{y:+d}", "-composite"]
    full = f"{out}{level}.png"
    subprocess.run(["convert", "-size", "1920x1080", "xc:#000000", *args, full], check=True)
    subprocess.run(["convert", full, "-resize", "960x540", f"{out}{level}_small.png"], check=True)
    return full


if __name__ == "__main__":
    for lv in sys.argv[1:] or ["1"]:
        compose(int(lv), pose=os.environ.get("POSE", "LU"))
