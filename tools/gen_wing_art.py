#!/usr/bin/env python3
"""Writes the wings of the scene pictures: the drawings that carry a 16:9 picture on past its
sides on screens from 9:21 to 24:9. Each wing continues the first column (or row) inside its
side's outlines line by line (sky, walls, ground and the lines on them run straight on), so
the colour across the join steps no more than the picture's own neighbouring columns do.

Usage: tools/gen_wing_art.py   (rasterizes with the game's SDL_image; rewrites the
*_wing_{top,bottom,left,right}.svg beside each picture)
"""

import ctypes
import pathlib

from backfill import PICTURES, SIDES, WING_INSET, WING_PX, WING_TALL_PX, wing_name

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets/sprites"
W, H = 1920, 1080
ARGB8888 = 0x16362004
PAST = 2
TOLERANCE = 1  # lines this close in every channel share one stripe


class SurfaceHead(ctypes.Structure):
    """The leading fields of an SDL_Surface."""
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def pixels(svg):
    """The picture as the game rasterizes it (SDL_image), as rows of RGB bytes."""
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    image = ctypes.CDLL("libSDL2_image-2.0.so.0")
    image.IMG_Load.restype = ctypes.c_void_p
    sdl.SDL_ConvertSurfaceFormat.restype = ctypes.c_void_p
    sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    loaded = image.IMG_Load(str(svg).encode())
    assert loaded, svg
    surface = sdl.SDL_ConvertSurfaceFormat(loaded, ARGB8888, 0)
    sdl.SDL_FreeSurface(loaded)
    view = SurfaceHead.from_address(surface)
    assert (view.w, view.h) == (W, H), svg
    pitch = view.pitch  # read before the surface is freed
    data = ctypes.string_at(view.pixels, pitch * H)
    sdl.SDL_FreeSurface(surface)
    raw = bytearray()
    for y in range(H):
        row = data[y * pitch:y * pitch + W * 4]
        for x in range(W):  # little-endian ARGB: B, G, R, A
            raw += bytes((row[4 * x + 2], row[4 * x + 1], row[4 * x]))
    return bytes(raw)


def line(raw, side):
    """The picture's pixels along its first column or row inside `side`'s outlines."""
    if side in ("left", "right"):
        x = WING_INSET if side == "left" else W - 1 - WING_INSET
        return [tuple(raw[(y * W + x) * 3:(y * W + x) * 3 + 3]) for y in range(H)]
    y = WING_INSET if side == "top" else H - 1 - WING_INSET
    return [tuple(raw[(y * W + x) * 3:(y * W + x) * 3 + 3]) for x in range(W)]


def stripes(pixels):
    """Runs of near colour along a line, as (first, length, mean colour)."""
    runs, start = [], 0
    for i in range(1, len(pixels) + 1):
        if i == len(pixels) or any(abs(a - b) > TOLERANCE for a, b in zip(pixels[i], pixels[start])):
            run = pixels[start:i]
            mean = tuple(round(sum(c[k] for c in run) / len(run)) for k in range(3))
            runs.append((start, i - start, mean))
            start = i
    return runs


def wing_svg(side, pixels):
    """The stripes run 2 px past the drawing's edges, so a raster whose size rounds up past
    the drawing still has its last row and column wholly covered: a partly covered one, shown
    stretched, is a pale line at the join."""
    sideways = side in ("left", "right")
    w, h = (WING_PX, H) if sideways else (W, WING_TALL_PX)
    runs = stripes(pixels)
    rects = []
    for i, (at, length, c) in enumerate(runs):
        start = at - PAST if i == 0 else at
        end = at + length + (PAST if i == len(runs) - 1 else 0)
        across = "y" if sideways else "x"
        along = "x" if sideways else "y"
        size = ("width", "height") if sideways else ("height", "width")
        rects.append('<rect %s="%d" %s="%d" %s="%d" %s="%d" fill="#%02x%02x%02x"/>' %
                     (along, -PAST, size[0], (w if sideways else h) + 2 * PAST,
                      across, start, size[1], end - start, *c))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">%s</svg>\n'
            % (w, h, w, h, "".join(rects)))


def main():
    for picture in PICTURES:
        raw = pixels(ASSETS / picture)
        for side in SIDES:
            (ASSETS / wing_name(picture, side)).write_text(wing_svg(side, line(raw, side)),
                                                           encoding="utf-8")


if __name__ == "__main__":
    main()
