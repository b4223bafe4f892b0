#!/usr/bin/env bash
# Contact sheets for judging the rolling items by eye, as seen with full colour vision and
# under simulated deuteranopia and protanopia: every level played by the autoplayer (headless
# driver at 1280x720 and 1920x1080 at two moments, a 100 % crop of each side's chutes) and a line-up of every
# item kind on every chute. Needs ImageMagick and rsvg-convert.
# First it prints, for every pair of a level's items and each vision, how far apart they are in
# colour and in lightness (item_contrast, built beside the game); the test item_contrast_floor
# holds the floor for a hazard against a catch.
# Usage: tools/check_item_contrast.sh [BINARY] [OUT_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/dev/eggchute}"
out="${2:-/tmp/item_contrast}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

"$(dirname "$binary")/item_contrast" "$root/assets/sprites/field"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Dichromat simulation (full severity) applied in linear light.
deuteranopia="0.367322 0.860646 -0.227968  0.280085 0.672501 0.047413  -0.011820 0.042940 0.968881"
protanopia="0.152286 1.052583 -0.204868  0.114503 0.786281 0.099216  -0.003882 -0.048116 1.051998"
simulate() {  # IN OUT MATRIX
    convert "$1" -colorspace RGB -color-matrix "$3" -colorspace sRGB "$2"
}
# One row: the picture as it is, then as each dichromat sees it.
sheet() {  # IN OUT
    simulate "$1" "$out/_d.png" "$deuteranopia"
    simulate "$1" "$out/_p.png" "$protanopia"
    montage "$1" "$out/_d.png" "$out/_p.png" -tile 3x1 -geometry +4+4 -background '#202020' "$2"
}

for n in 1 2 3 4 5; do
    for size in 1280x720 1920x1080; do
        # A saved run resumes in its level at that level's pace, with more items rolling than a
        # fresh start; a score in the first level's band is not resumed, so level 1 starts there.
        scene=() && ((n == 1)) && scene=(--scene level_1)
        "$binary" --headless --script - --data "$data/$n$size" --assets "$root/assets" --seed 5 \
            --size "$size" "${scene[@]}" >/dev/null <<SCRIPT
setpref Accepted int 1
setpref Scores int $((200 * (n - 1) + 50))
setpref GameMode int 1
frames 2
run 4
tap No
bot on
run 8
screenshot $out/level${n}_${size}.png
run 2.5
screenshot $out/level${n}_${size}_later.png
SCRIPT
        for shot in "$out/level${n}_${size}.png" "$out/level${n}_${size}_later.png"; do
            sheet "$shot" "${shot%.png}_sheet.png"
        done
    done
    # 100 % crops of the left and the right chutes from the full-size screen.
    big="$out/level${n}_1920x1080.png"
    convert "$big" -crop 700x720+0+150 +repage "$out/_l.png"
    convert "$big" -crop 700x720+1220+150 +repage "$out/_r.png"
    sheet "$out/_l.png" "$out/level${n}_crop_left_sheet.png"
    sheet "$out/_r.png" "$out/level${n}_crop_right_sheet.png"
    # Every kind on every chute, at 100 % and at 1280x720.
    (cd "$root/tools/field_art" && python3 lineup.py "$n" "$out/lineup${n}.png")
    convert "$out/lineup${n}.png" -resize 1280x720 "$out/_s.png"
    sheet "$out/_s.png" "$out/lineup${n}_sheet.png"
    convert "$out/lineup${n}.png" -crop 960x720+0+100 +repage "$out/_l.png"
    sheet "$out/_l.png" "$out/lineup${n}_crop_sheet.png"
done
rm -f "$out"/_*.png
echo "contact sheets in $out"
