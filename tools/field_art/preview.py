"""Contact sheets and a composed level screen for eyeballing the field sprites.
Needs rsvg-convert and ImageMagick; writes PNGs under /tmp only."""
import os
import subprocess
import sys

from kit import ROOT


def png(svg_rel, out, scale=1.0, renderer="rsvg"):
    src = os.path.join(ROOT, svg_rel)
    if renderer == "nsv":
        subprocess.run(["/tmp/nsv/nsv", src, out, str(scale)], check=True, capture_output=True)
    else:
        subprocess.run(["rsvg-convert", "-z", str(scale), src, "-o", out], check=True)
    return out


def sheet(rels, out, scale=1.0, bg="#9aa0a8", renderer="rsvg", cols=1):
    tiles = [png(r, f"/tmp/_tile{i}.png", scale, renderer) for i, r in enumerate(rels)]
    rows = [tiles[i:i + cols] for i in range(0, len(tiles), cols)]
    row_files = []
    for j, row in enumerate(rows):
        f = f"/tmp/_row{j}.png"
        subprocess.run(["convert", *row, "-background", bg, "-bordercolor", bg, "-border", "6",
                        "+append", "+repage", f], check=True)
        row_files.append(f)
    subprocess.run(["convert", *row_files, "-background", bg, "-gravity", "west", "-append",
                    "-alpha", "remove", "+repage", out], check=True)
    return out


if __name__ == "__main__":
    # preview.py out.png scale cols renderer file...
    out, scale, cols, renderer, *files = sys.argv[1:]
    sheet(files, out, float(scale), cols=int(cols), renderer=renderer)
