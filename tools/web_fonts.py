#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts can show, for the web download.

Kept: Basic Latin, Latin-1, Cyrillic, the common punctuation, and every character that occurs
in the game's text files (assets/Resources, the scenes and other JSON assets, the C++ sources'
text tables). The full faces are five times the size and most of it is never drawn.
    web_fonts.py --assets DIR --sources DIR --out DIR FONT...
"""
import argparse
import logging
import os
import sys

from fontTools import subset

BASE_RANGES = (
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1: non-breaking space, quotes, signs, accented letters
    (0x0400, 0x045F),  # Cyrillic: Russian, Ukrainian, Belarusian, Serbian
    (0x0490, 0x0491),  # Ukrainian ghe with upturn
    (0x2010, 0x2027),  # dashes, quotes, bullet, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotes
    (0x20AC, 0x20AC),  # euro
    (0x2116, 0x2116),  # numero
    (0x2122, 0x2122),  # trade mark
)
TEXT_SUFFIXES = (".xml", ".txt", ".json", ".cpp", ".h")


def text_files(*folders):
    for folder in folders:
        for parent, _, names in os.walk(folder):
            for name in sorted(names):
                if name.endswith(TEXT_SUFFIXES):
                    yield os.path.join(parent, name)


def characters_in(*folders):
    """Every character of the text files under `folders`."""
    found = set()
    for path in text_files(*folders):
        with open(path, encoding="utf-8", errors="ignore") as text:
            found.update(text.read())
    return {c for c in found if c.isprintable() or c == "\u00a0"}


def kept_code_points(assets, sources):
    points = {ord(c) for c in characters_in(assets, sources)}
    for first, last in BASE_RANGES:
        points.update(range(first, last + 1))
    return sorted(points)


def subset_font(font, out, code_points):
    options = subset.Options()
    # The hinting and the layout tables stay: the page draws its text as the desktop does.
    options.hinting = True
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's timestamps
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    face = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=code_points)
    cutter.subset(face)
    subset.save_font(face, out, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("fonts", nargs="+")
    args = parser.parse_args()
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    code_points = kept_code_points(args.assets, args.sources)
    os.makedirs(args.out, exist_ok=True)
    for font in args.fonts:
        out = os.path.join(args.out, os.path.basename(font))
        subset_font(font, out, code_points)
        print(f"web_fonts: {os.path.basename(font)} {os.path.getsize(font)} -> "
              f"{os.path.getsize(out)} bytes, {len(code_points)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()
