#!/usr/bin/env python3
"""Packs the voices and music apart from the rest of the web build's assets.

The first frame waits for the main package only; these come after it (the page loads
eggchute-sounds.js once the game draws), into the same /assets folder. Their folders leave
the assets copy, which gets late-files.txt, the list the game reads so that a sound not yet
come is pending rather than missing. The data file is named by its content's hash, so a host
may keep it for good; the loader is rewritten to ask for that name.
    web_late_package.py --assets DIR --site DIR --packager FILE_PACKAGER --work DIR FOLDER...
"""
import argparse
import hashlib
import os
import pathlib
import shutil
import subprocess
import sys

NAME = "eggchute-sounds"
LIST = "late-files.txt"


def move_folders(assets, staging, folders):
    if staging.exists():
        shutil.rmtree(staging)
    staging.mkdir(parents=True)
    for folder in folders:
        source = assets / folder
        if not source.is_dir():
            sys.exit(f"web_late_package: {source} is not a folder")
        shutil.move(str(source), str(staging / folder))
    return sorted(path.relative_to(staging).as_posix()
                  for path in staging.rglob("*") if path.is_file())


def pack(packager, staging, work):
    data = work / f"{NAME}.data"
    loader = work / f"{NAME}.js"
    subprocess.run([packager, data.name, "--preload", f"{staging}@/assets",
                    f"--js-output={loader.name}", "--no-node"], cwd=work, check=True)
    return data, loader


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--packager", required=True)
    parser.add_argument("--work", required=True, type=pathlib.Path)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()

    args.site.mkdir(parents=True, exist_ok=True)
    staging = args.work / "assets"
    files = move_folders(args.assets, staging, args.folders)
    (args.assets / LIST).write_text("".join(name + "\n" for name in files))
    data, loader = pack(args.packager, staging, args.work)

    hashed = f"{NAME}.{hashlib.sha256(data.read_bytes()).hexdigest()[:16]}.data"
    script = loader.read_text()
    quoted = f"'{data.name}'"
    if quoted not in script:
        sys.exit(f"web_late_package: the loader names no {quoted}")
    for old in args.site.glob(f"{NAME}.*.data*"):
        old.unlink()  # an earlier build's package would stay in the service worker's list
    shutil.move(str(data), str(args.site / hashed))
    (args.site / loader.name).write_text(script.replace(quoted, f"'{hashed}'"))
    os.remove(loader)
    print(f"web_late_package: {len(files)} files in {hashed}")


if __name__ == "__main__":
    main()
