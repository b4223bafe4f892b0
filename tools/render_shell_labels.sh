#!/bin/sh
# Renders the start-up and menu screens' own lettered art (the Russian title) from SVG text to
# PNG. The engine's SVG loader draws no text, so the PNG is committed. Needs rsvg-convert and
# fonts-dejavu-core.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/assets/sprites/shell"
rsvg-convert "$dir/src/title_ru.svg" -o "$dir/title_ru.png"
if command -v pngquant >/dev/null 2>&1; then
  pngquant --force --quality 75-95 --speed 1 --output "$dir/title_ru.png" "$dir/title_ru.png"
fi
echo "title_ru.png $(wc -c < "$dir/title_ru.png") bytes"
