"""Where the scene generators read and write. They read their inputs (and the parts of their own
earlier output that another layer owns) from the committed assets, and write into the folder
named by EGGCHUTE_GEN_OUT, the committed assets when it is unset. The reproduction check
(tests/scripts/check-generators) writes into a temporary folder and compares."""

import os
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


def out_folder():
    return pathlib.Path(os.environ.get("EGGCHUTE_GEN_OUT") or ASSETS)


def write_text(relative, text):
    """Writes one generated file, `relative` to the assets folder, as UTF-8 with \\n lines."""
    path = out_folder() / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
