#!/usr/bin/env bash
# Renders the ending movie assets/movies/Clip.mp4: 7 s at 25 fps, 960x540,
# H.264 (yuv420p) + AAC. The pictures are SVG frames written by
# movie/frames.awk and rasterized by rsvg-convert; the fanfare is sox.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=audio/common.sh
. "$here/audio/common.sh"
# shellcheck source=audio/sequencer.sh
. "$here/audio/sequencer.sh"
require_sox
for tool in awk rsvg-convert ffmpeg ffprobe; do
  command -v "$tool" >/dev/null 2>&1 ||
    die "$tool not found; install: apt-get install -y gawk librsvg2-bin ffmpeg"
done

out="$here/../assets/movies"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/frames"

FPS=25
FRAMES=175 # 7 s
RATE=44100
EIGHTH=11025 # 120 BPM
TOTAL=$((FRAMES * RATE / FPS))
# Firework bursts: the frames draw them and the soundtrack pops on them.
BURSTS="0.9 1.55 2.3 2.95 3.6 4.25 4.9 5.5"

# --- pictures ----------------------------------------------------------------
awk -v out="$work/frames" -v fps="$FPS" -v frames="$FRAMES" -v bursts="$BURSTS" \
  -f "$here/movie/frames.awk"
# shellcheck disable=SC2016 # expanded by the inner sh, once per file
rasterize='for f; do rsvg-convert -w 960 -h 540 -b "#000000" -o "${f%.svg}.png" "$f"; done'
find "$work/frames" -name '*.svg' -print0 | sort -z |
  xargs -0 -n 8 -P "$(nproc)" sh -c "$rasterize" sh
[ "$(find "$work/frames" -name '*.png' | wc -l)" -eq "$FRAMES" ] ||
  die "not every frame was rasterized"

# --- soundtrack -------------------------------------------------------------
# A snare roll builds to the "1000!" at 1.5 s, where a crash and a brass
# fanfare in C take over and ring out as the picture fades.
a="$work/a"
mkdir -p "$a"
voice "$a/lead.wav" "$RATE" "$EIGHTH" brass \
  R:6 C5:1 E5:1 G5:2 E5:1 G5:1 C6:4 A5:1 B5:1 C6:1 D6:1 E6:6 R:2
voice "$a/mid.wav" "$RATE" "$EIGHTH" brass \
  R:6 E4:10 F4:1 G4:1 A4:1 B4:1 C5:6 R:2
voice "$a/low.wav" "$RATE" "$EIGHTH" brass \
  R:6 G3:10 A3:1 B3:1 C4:1 D4:1 G4:6 R:2
voice "$a/bass.wav" "$RATE" "$EIGHTH" tri \
  R:6 C3:2 C3:2 C3:2 C3:2 C3:2 F2:1 G2:1 A2:1 G2:1 C3:6 R:2
syn "$RATE" "$a/roll.wav" synth 1.5 whitenoise tremolo 22 90 \
  highpass 300 lowpass 6000 fade q 1.35 1.5 0.04
syn "$RATE" "$a/crash.wav" synth 2.2 whitenoise highpass 3500 \
  fade l 0 2.2 2.15 pad 1.5 0
syn "$RATE" "$a/boom.wav" synth 0.35 sine 120:40 fade l 0 0.35 0.33 pad 1.5 0
mixargs=("$a/lead.wav" 0.5 "$a/mid.wav" 0.26 "$a/low.wav" 0.26
  "$a/bass.wav" 0.5 "$a/roll.wav" 0.3 "$a/crash.wav" 0.22 "$a/boom.wav" 0.6)
i=0
for bt in $BURSTS; do
  syn "$RATE" "$a/pop$i.wav" synth 0.07 brownnoise lowpass 2500 \
    fade l 0 0.07 0.065 pad "$bt" 0
  syn "$RATE" "$a/fizz$i.wav" synth 0.6 whitenoise synth 0.6 square amod 27 \
    synth 0.6 square amod 41 highpass 3000 fade l 0.01 0.6 0.55 \
    pad "$(awk "BEGIN{print $bt + 0.05}")" 0
  mixargs+=("$a/pop$i.wav" 0.35 "$a/fizz$i.wav" 0.12)
  i=$((i + 1))
done
mix "$a/mix.wav" "${mixargs[@]}"
sx "$a/mix.wav" "$a/soundtrack.wav" reverb 25 50 60 \
  trim 0 "${TOTAL}s" pad 0 "${TOTAL}s" trim 0 "${TOTAL}s" \
  gain -n -2 fade 0 "${TOTAL}s" 0.6

# --- encode -----------------------------------------------------------------
# One reference picture and no B-frames: the decoder then holds two pictures, not the
# seventeen the animation tuning asks for (20 MB of the player's memory), for an eighth more file.
ffmpeg -v error -y -framerate "$FPS" -i "$work/frames/f%04d.png" -i "$a/soundtrack.wav" \
  -map 0:v -map 1:a -c:v libx264 -preset veryslow -tune animation -crf 30 \
  -profile:v high -x264-params ref=1:bframes=0 \
  -pix_fmt yuv420p -g 50 -threads 1 -c:a aac -b:a 64k -ac 1 \
  -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
  -movflags +faststart "$work/Clip.mp4"
mv "$work/Clip.mp4" "$out/Clip.mp4"

frames=$(ffprobe -v error -select_streams v:0 -count_frames \
  -show_entries stream=nb_read_frames -of csv=p=0 "$out/Clip.mp4")
[ "$frames" -eq "$FRAMES" ] || die "Clip.mp4 has $frames frames, expected $FRAMES"
echo "wrote Clip.mp4: $FRAMES frames at $FPS fps, $(stat -c %s "$out/Clip.mp4") bytes"
