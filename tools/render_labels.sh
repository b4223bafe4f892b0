#!/bin/sh
# Renders the menu's lettered art (the game's title) from SVG text to PNG. The engine's SVG
# loader draws no text, so the PNG is committed. Needs rsvg-convert and fonts-dejavu-core.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/assets/sprites/menu"
rsvg-convert "$dir/src/title.svg" -o "$dir/title.png"
if command -v pngquant >/dev/null 2>&1; then
  pngquant --force --quality 75-95 --speed 1 --output "$dir/title.png" "$dir/title.png"
fi
echo "title.png $(wc -c < "$dir/title.png") bytes"
