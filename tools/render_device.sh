#!/bin/sh
# Renders the classic device texture with its printed labels, one PNG per language.
# The engine's SVG loader draws no text, so the labels are baked here and the PNGs are
# committed. Needs rsvg-convert (librsvg2-bin) and pngquant; fonts-dejavu-core for the glyphs.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/assets/sprites/classic"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# librsvg only follows image links inside the source's own folder, so stage both files together.
cp "$dir/device.svg" "$work/device.svg"
for lang in en ru; do
  cp "$dir/src/device_labels_$lang.svg" "$work/labels.svg"
  rsvg-convert -w 1920 -h 1080 "$work/labels.svg" -o "$work/full.png"
  # A 128-colour palette keeps each texture well under 350 KB with no visible banding.
  pngquant --force --quality 70-95 --speed 1 128 --output "$dir/device_$lang.png" "$work/full.png"
  echo "device_$lang.png $(wc -c < "$dir/device_$lang.png") bytes"
done
