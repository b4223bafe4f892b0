#!/usr/bin/env python3
"""Writes the edge copies of the menu and splash pictures: the same scenery without the
figures, the sun and the barn, for the backfill to mirror past the picture's sides on wide
screens (a mirrored wolf cut by the screen's edge reads as a second, broken one).

Usage: tools/gen_edge_art.py   (rewrites the *_edge.svg files under assets/sprites/menu/)
"""

import pathlib
import re

MENU = pathlib.Path(__file__).resolve().parent.parent / "assets/sprites/menu"

# Top-level elements left out, told by how their tag opens.
LEFT_OUT = {
    "menu_background": ['<g transform="translate(330 1050)', '<g transform="translate(1720 1040)',
                        '<circle cx="300" cy="160"', '<g transform="translate(1520 760)'],
    "splash": ['<circle cx="1640" cy="170"', '<g transform="translate(330 800)'],
}


def top_level(body):
    """The top-level elements of an SVG body, in order, as text."""
    parts, depth, start = [], 0, None
    for m in re.finditer(r"<(/?)([a-zA-Z]+)[^>]*?(/?)>", body):
        closing, self_closing = m.group(1), m.group(3)
        if not closing and depth == 0:
            start = m.start()
        if closing:
            depth -= 1
        elif not self_closing:
            depth += 1
        if depth == 0 and start is not None:
            parts.append(body[start:m.end()])
            start = None
    return parts


def main():
    for name, left_out in LEFT_OUT.items():
        text = (MENU / (name + ".svg")).read_text(encoding="utf-8")
        open_end = text.index(">", text.index("<svg")) + 1
        close = text.rindex("</svg>")
        kept = [p for p in top_level(text[open_end:close])
                if not any(p.startswith(prefix) for prefix in left_out)]
        out = text[:open_end] + "\n" + "\n".join(kept) + "\n" + text[close:]
        (MENU / (name + "_edge.svg")).write_text(out, encoding="utf-8")


if __name__ == "__main__":
    main()
