"""A level screen with every kind of item on every chute (the level's own and the four bonus
items), so each can be judged against each chute and the background. Writes a 1920x1080 PNG."""
import os
import subprocess
import sys

from kit import ROOT
from geometry import CHUTE_CENTRE, PATH, WOLF_CENTRE
from compose import size_of, on_path

KINDS = ["{L}/item.svg", "common/bomb.svg", "common/lightning.svg", "common/heart.svg", "common/glue.svg"]
SPOTS = (0.2, 0.38, 0.56, 0.74, 0.92)


def lineup(level, out):
    L = f"level{level}"
    layers = [(f"{L}/background.svg", (0, 0))]
    layers += [(f"{L}/chute_{c}.svg", CHUTE_CENTRE[c]) for c in ("LU", "LD", "RU", "RD")]
    for k, c in enumerate(("LU", "LD", "RU", "RD")):
        for i, t in enumerate(SPOTS):  # each chute in another order, so every kind meets every spot
            layers.append((KINDS[(i + k) % len(KINDS)].format(L=L), on_path(c, t)))
    layers.append(("wolf/wolf_LU.svg", WOLF_CENTRE))
    args = []
    for i, (rel, (wx, wy)) in enumerate(layers):
        tile = f"/tmp/_lineup{i}.png"
        subprocess.run(["rsvg-convert", os.path.join(ROOT, rel), "-o", tile], check=True)
        w, h = size_of(tile)
        args += [tile, "-geometry", f"{round(960 + wx * 100 - w / 2):+d}{round(540 - wy * 100 - h / 2):+d}",
                 "-composite"]
    subprocess.run(["convert", "-size", "1920x1080", "xc:#000000", *args, out], check=True)
    return out


if __name__ == "__main__":
    # lineup.py LEVEL OUT.png
    lineup(int(sys.argv[1]), sys.argv[2])
