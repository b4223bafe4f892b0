#!/usr/bin/env bash
# Renders the ending movie assets/movies/Clip.mp4: 7 s at 25 fps, 1280x720,
# H.264 (yuv420p) + AAC. The pictures are SVG frames that movie/frames.py
# draws from the game's own sprites, rasterized by rsvg-convert; the sound is
# sox, cued on the moments frames.py reports, so picture and sound share one clock.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=audio/common.sh
. "$here/audio/common.sh"
# shellcheck source=audio/sequencer.sh
. "$here/audio/sequencer.sh"
require_sox
for tool in python3 rsvg-convert ffmpeg ffprobe; do
  command -v "$tool" >/dev/null 2>&1 ||
    die "$tool not found; install: apt-get install -y python3 librsvg2-bin ffmpeg"
done

out="$here/../assets/movies"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/frames"

FPS=25
FRAMES=175 # 7 s
WIDTH=1280
HEIGHT=720
RATE=44100
EIGHTH=11025 # 120 BPM
TOTAL=$((FRAMES * RATE / FPS))

# --- pictures ----------------------------------------------------------------
python3 "$here/movie/frames.py" "$work/frames" "$FPS" "$FRAMES"
# shellcheck disable=SC2016 # expanded by the inner sh, once per file
rasterize='w=$1 h=$2; shift 2; for f; do rsvg-convert -w "$w" -h "$h" -b "#000000" -o "${f%.svg}.png" "$f"; done'
find "$work/frames" -name '*.svg' -print0 | sort -z |
  xargs -0 -n 8 -P 4 sh -c "$rasterize" sh "$WIDTH" "$HEIGHT"
[ "$(find "$work/frames" -name '*.png' | wc -l)" -eq "$FRAMES" ] ||
  die "not every frame was rasterized"

# --- soundtrack -------------------------------------------------------------
# A low, ticking robot theme under the stand-off; a whoosh and a splat for the
# egg, crackles while the robot shorts out, a crash and clinking cogs as it
# falls apart, the chain's snap, the cage's clang, boings for the rabbit; then
# a snare roll into a brass fanfare in C on the "1000!", and the fireworks.
a="$work/a"
mkdir -p "$a"
declare -A at
mixargs=()
k=0
# cue NAME VOLUME SECONDS EFFECTS... : one sound at a moment of the picture.
cue() {
  local vol=$2 when=$3
  shift 3
  syn "$RATE" "$a/cue$k.wav" "$@" pad "$when" 0
  mixargs+=("$a/cue$k.wav" "$vol")
  k=$((k + 1))
}
# Read whole first: a failing frames.py then stops the script (set -e).
events=$(python3 "$here/movie/frames.py" --events)
while read -r name when; do
  case $name in
  throw) cue "$name" 0.35 "$(awk "BEGIN{print $when - 0.2}")" synth 0.35 pinknoise \
    highpass 900 lowpass 5000 fade h 0.2 0.35 0.15 ;;
  splat) cue "$name" 0.6 "$when" synth 0.14 brownnoise lowpass 900 fade l 0 0.14 0.13 ;;
  zap) cue "$name" 0.22 "$when" synth 0.14 whitenoise synth 0.14 square amod 61 \
    highpass 1500 fade l 0 0.14 0.13 ;;
  break)
    cue "$name" 0.28 "$when" synth 1.0 whitenoise highpass 2500 fade l 0 1.0 0.95
    cue "$name" 0.7 "$when" synth 0.45 sine 130:40 fade l 0 0.45 0.43 ;;
  clink) cue "$name" 0.08 "$when" synth 0.2 sine 2600 synth 0.2 sine mix 3900 \
    fade l 0 0.2 0.19 ;;
  snap) cue "$name" 0.25 "$when" synth 0.08 square 1800 fade l 0 0.08 0.07 ;;
  land)
    cue "$name" 0.3 "$when" synth 0.6 sine 330 synth 0.6 sine mix 497 fade l 0 0.6 0.58
    cue "$name" 0.5 "$when" synth 0.15 brownnoise lowpass 600 fade l 0 0.15 0.14 ;;
  lid) cue "$name" 0.3 "$when" synth 0.3 sine 300:900 fade l 0 0.3 0.28 ;;
  hop) cue "$name" 0.25 "$when" synth 0.22 sine 420:840 fade l 0 0.22 0.2 ;;
  show) at[show]=$when ;;
  burst)
    cue "$name" 0.06 "$(awk "BEGIN{print $when - 0.35}")" synth 0.35 sine 1100:2300 \
      fade l 0.05 0.35 0.1
    cue "$name" 0.4 "$when" synth 0.07 brownnoise lowpass 2500 fade l 0 0.07 0.065
    cue "$name" 0.12 "$(awk "BEGIN{print $when + 0.05}")" synth 0.6 whitenoise \
      synth 0.6 square amod 27 synth 0.6 square amod 41 highpass 3000 \
      fade l 0.01 0.6 0.55 ;;
  *) die "frames.py reported an unknown cue '$name'" ;;
  esac
done <<<"$events"
[ -n "${at[show]:-}" ] || die "frames.py reported no show cue"
show=${at[show]}

# The stand-off: a low pulse and a robot's bleeps, stopping at the break.
voice "$a/tick.wav" "$RATE" "$EIGHTH" tri C2:1 R:1 C2:1 R:1 Eb2:1 R:1 D2:1 R:1
voice "$a/bleep.wav" "$RATE" "$EIGHTH" pulse_thin R:1 G5:1 R:2 R:1 F#5:1 R:2
roll_at=$(awk "BEGIN{print $show - 0.75}")
syn "$RATE" "$a/roll.wav" synth 0.75 whitenoise tremolo 22 90 \
  highpass 300 lowpass 6000 fade q 0.6 0.75 0.02 pad "$roll_at" 0
syn "$RATE" "$a/crash.wav" synth 2.2 whitenoise highpass 3500 \
  fade l 0 2.2 2.15 pad "$show" 0
syn "$RATE" "$a/boom.wav" synth 0.35 sine 120:40 fade l 0 0.35 0.33 pad "$show" 0
# The fanfare, 11 eighths from the "1000!" to the fade.
for v in lead mid low bass; do
  case $v in
  lead) voice "$a/$v.0.wav" "$RATE" "$EIGHTH" brass C5:1 E5:1 G5:1 C6:2 G5:1 C6:5 ;;
  mid) voice "$a/$v.0.wav" "$RATE" "$EIGHTH" brass G4:2 C5:2 B4:2 C5:5 ;;
  low) voice "$a/$v.0.wav" "$RATE" "$EIGHTH" brass E4:2 E4:2 D4:2 E4:5 ;;
  bass) voice "$a/$v.0.wav" "$RATE" "$EIGHTH" tri C3:2 C3:2 G2:2 C3:5 ;;
  esac
  sx "$a/$v.0.wav" "$a/$v.wav" pad "$show" 0
done
mixargs+=("$a/tick.wav" 0.5 "$a/bleep.wav" 0.12 "$a/roll.wav" 0.3 "$a/crash.wav" 0.2
  "$a/boom.wav" 0.6 "$a/lead.wav" 0.5 "$a/mid.wav" 0.26 "$a/low.wav" 0.26 "$a/bass.wav" 0.5)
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
