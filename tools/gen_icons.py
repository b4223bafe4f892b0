#!/usr/bin/env python3
"""Composes the launcher icon from the game's own wolf drawing: the wolf holding up his basket
under a chute with an egg rolling down it, on a rounded tile. Writes desktop/icons/eggchute.svg
and renders the PNG sizes desktops look for with rsvg-convert; the web page's icons (the tile, and
a full-bleed square whose drawing keeps to the safe circle that launchers cut masks from) go to
web/icons/. The outputs are committed."""
import pathlib
import re
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
WOLF = ROOT / "assets" / "sprites" / "field" / "wolf" / "wolf_RU.svg"
OUT = ROOT / "desktop" / "icons"
SIZES = (16, 32, 48, 64, 128, 256, 512)
WEB_OUT = ROOT / "web" / "icons"
WEB_SIZES = (192, 512)
APPLE_TOUCH_SIZE = 180
# Launchers may cut any mask out of the inner circle of 80 % of the square: the egg and the
# wolf's head stay inside it, his legs run off the bottom edge.
MASKABLE_SCALE = 0.86


def wolf_body(svg_text):
    """The drawing inside the wolf's root element, its ids prefixed so they stay its own."""
    inner = re.sub(r"^.*?<svg[^>]*>", "", svg_text, count=1, flags=re.S)
    inner = re.sub(r"</svg>\s*$", "", inner)
    inner = re.sub(r'id="([^"]+)"', r'id="w-\1"', inner)
    return re.sub(r"url\(#([^)]+)\)", r"url(#w-\1)", inner)


DEFS = """<defs>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd3f4"/><stop offset="1" stop-color="#f6e7a8"/></linearGradient>
<linearGradient id="egg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fffdf4"/><stop offset="1" stop-color="#e9d9b6"/></linearGradient>
<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="44"/></clipPath>
</defs>"""


def drawing(wolf):
    """The chute, the egg and the wolf, in the 256 square."""
    return f"""<path d="M260 4 L262 30 L176 78 L170 56 Z" fill="#b0743a" stroke="#3a2a1c" stroke-width="5" stroke-linejoin="round"/>
<ellipse cx="186" cy="48" rx="15" ry="19" transform="rotate(-28 186 48)" fill="url(#egg)" stroke="#3a2a1c" stroke-width="5"/>
<svg x="-40" y="40" width="300" height="230" viewBox="160 30 700 540" preserveAspectRatio="xMidYMid meet">{wolf}</svg>"""


def icon_svg():
    wolf = wolf_body(WOLF.read_text())
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
{DEFS}
<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#sky)"/>
<g clip-path="url(#tile)">
{drawing(wolf)}
</g>
<rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#3a2a1c" stroke-width="6"/>
</svg>
"""


def full_bleed_svg():
    """The sky over the whole square, the tile's drawing shrunk towards its bottom edge."""
    wolf = wolf_body(WOLF.read_text())
    left, top = 128 * (1 - MASKABLE_SCALE), 256 * (1 - MASKABLE_SCALE)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
{DEFS}
<rect width="256" height="256" fill="url(#sky)"/>
<g transform="translate({left:g} {top:g}) scale({MASKABLE_SCALE})">
{drawing(wolf)}
</g>
</svg>
"""


def render(svg, size, png):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(svg), "-o", str(png)],
                   check=True)


def web_icons():
    WEB_OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        tile = pathlib.Path(folder) / "tile.svg"
        tile.write_text(icon_svg())
        bleed = pathlib.Path(folder) / "bleed.svg"
        bleed.write_text(full_bleed_svg())
        for size in WEB_SIZES:
            render(tile, size, WEB_OUT / f"eggchute-{size}.png")
        render(bleed, 512, WEB_OUT / "eggchute-maskable-512.png")
        # The home screen of that system rounds the corners itself and shows no transparency.
        render(bleed, APPLE_TOUCH_SIZE, WEB_OUT / "eggchute-apple-touch.png")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    svg = OUT / "eggchute.svg"
    svg.write_text(icon_svg())
    for size in SIZES:
        render(svg, size, OUT / f"eggchute-{size}.png")
    web_icons()


if __name__ == "__main__":
    main()
