#!/usr/bin/env bash
# Renders the game's fifteen sound effects from pure synthesis into
# assets/sounds/<Name>.ogg (Ogg Vorbis, mono, 22050 Hz).
#
# The game starts Fall, RabbitSpeak, Life and Glue 0.275 s into their clips,
# so those four carry exactly that much silence before the sound proper.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=audio/common.sh
. "$here/audio/common.sh"
require_sox

out="$here/../assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

RATE=22050
LEAD=0.275
w() { echo "$work/$1.wav"; }
s() { syn "$RATE" "$(w "$1")" "${@:2}"; }

# finish NAME PEAK_DB [LEAD_SECONDS] : normalize, add the lead-in, encode.
finish() {
  local name=$1 peak=$2 lead=${3:-0}
  sx "$(w "$name")" -C 3 "$out/$name.ogg" highpass 25 gain -n "$peak" pad "$lead" 0.02
}

button() {
  # A soft tick: a quick downward sine chirp with a breath of noise.
  s btone synth 0.045 sine 1500-650 fade q 0.001 0.045 0.04
  s bnoise synth 0.012 pinknoise lowpass 5000 fade q 0.001 0.012 0.01
  mix "$(w Button)" "$(w btone)" 0.9 "$(w bnoise)" 0.25
  sx "$(w Button)" "$(w Button2)" lowpass 4500
  mv "$(w Button2)" "$(w Button)"
  finish Button -8
}

turn_on() {
  # Two rising pulse blips, rounded off so they do not buzz.
  s TurnOn \
    synth 0.07 square 660 0 0 30 lowpass 2800 fade q 0.003 0.07 0.015 : \
    synth 0.11 square 990 0 0 30 lowpass 3200 fade q 0.003 0.11 0.06
  finish TurnOn -7
}

pick() {
  # A bright upward pop with a glassy overtone.
  s plow synth 0.1 sine 650-1900 fade q 0.002 0.1 0.07
  s phigh synth 0.1 triangle 1300-3800 fade q 0.002 0.1 0.08
  mix "$(w Pick)" "$(w plow)" 0.8 "$(w phigh)" 0.25
  finish Pick -4
}

explosion() {
  # Rumbling noise body, a sub thump and a sharp crack at the front.
  s erumble synth 1.3 brownnoise lowpass 900 overdrive 8 fade l 0.004 1.3 1.2
  s ethump synth 0.5 sine 95-28 fade l 0 0.5 0.45
  s ecrack synth 0.09 whitenoise highpass 900 fade l 0 0.09 0.085
  mix "$(w eraw)" "$(w erumble)" 0.7 "$(w ethump)" 0.9 "$(w ecrack)" 0.5
  sx "$(w eraw)" "$(w Explosion)" reverb 30 50 60 trim 0 1.4 fade 0 1.4 0.15
  finish Explosion -1
}

# lightning N LENGTH BAND_LOW GATE_A GATE_B DRIVE PEAK : a gated-noise crackle
# over a falling electric zap; each later strike is longer, wider and hotter.
lightning() {
  local n=$1 len=$2 low=$3 ga=$4 gb=$5 drive=$6 peak=$7
  s "lnoise$n" synth "$len" whitenoise \
    synth "$len" square amod "$ga" synth "$len" square amod "$gb" \
    highpass "$low" fade l 0.002 "$len" "$(awk "BEGIN{print $len*0.8}")"
  s "lzap$n" synth "$len" sawtooth "$((2400 + n * 400))-$((260 - n * 60))" \
    synth "$len" sine amod 55 lowpass 5000 \
    fade l 0.002 "$len" "$(awk "BEGIN{print $len*0.9}")"
  mix "$(w "lraw$n")" "$(w "lnoise$n")" 0.7 "$(w "lzap$n")" 0.45
  sx "$(w "lraw$n")" "$(w "Lighting$n")" overdrive "$drive" echo 0.8 0.6 35 0.3
  finish "Lighting$n" "$peak"
}

glue() {
  # A wet squelch: a bubbling tone that squeezes up then slumps down.
  s gup synth 0.1 triangle 140-360 synth 0.1 sine amod 28
  s gdown synth 0.26 triangle 360-95 synth 0.26 sine amod 22
  sx "$(w gup)" "$(w gdown)" "$(w gcat)"
  s gnoise synth 0.36 brownnoise lowpass 600 fade q 0.01 0.36 0.2
  mix "$(w graw)" "$(w gcat)" 0.8 "$(w gnoise)" 0.4
  sx "$(w graw)" "$(w Glue)" lowpass 1400 equalizer 420 1.5q 6 \
    fade q 0.005 0.36 0.12
  finish Glue -4 "$LEAD"
}

life() {
  # A rising major arpeggio with a little sparkle of echo.
  s lraw \
    synth 0.075 square C6 0 0 25 fade q 0.003 0.075 0.02 : \
    synth 0.075 square E6 0 0 25 fade q 0.003 0.075 0.02 : \
    synth 0.075 square G6 0 0 25 fade q 0.003 0.075 0.02 : \
    synth 0.3 square C7 0 0 25 fade q 0.003 0.3 0.26
  sx "$(w lraw)" "$(w Life)" lowpass 5500 echo 0.8 0.6 70 0.3 \
    trim 0 0.65 fade 0 0.65 0.1
  finish Life -5 "$LEAD"
}

fall() {
  # The shell cracks, then the contents splat.
  s fcrack synth 0.035 whitenoise highpass 2200 fade l 0 0.035 0.03
  s fsplat synth 0.3 brownnoise lowpass 1500 fade l 0.003 0.3 0.28
  s fthump synth 0.13 sine 170-55 fade l 0 0.13 0.12
  sx "$(w fsplat)" "$(w fsplat2)" pad 0.025 0
  sx "$(w fthump)" "$(w fthump2)" pad 0.02 0
  mix "$(w Fall)" "$(w fcrack)" 0.6 "$(w fsplat2)" 0.8 "$(w fthump2)" 0.7
  finish Fall -3 "$LEAD"
}

wolf_oops() {
  # "Uh-oh": two voiced syllables from a sawtooth shaped by vowel-like
  # resonances; the second sags into a groan.
  s ouh synth 0.17 sawtooth 205-222 tremolo 6.5 25 \
    lowpass 2200 equalizer 650 2q 10 equalizer 1150 3q 6 \
    fade q 0.02 0.17 0.05 pad 0 0.07
  s ooh synth 0.62 sawtooth 196-104 tremolo 5 35 \
    lowpass 1500 equalizer 460 2q 12 equalizer 820 3q 6 \
    fade q 0.02 0.62 0.3
  sx "$(w ouh)" "$(w ooh)" "$(w oraw)"
  sx "$(w oraw)" "$(w WolfOops)" chorus 0.7 0.9 45 0.4 0.25 2 -t
  finish WolfOops -4
}

fail() {
  # A sad, brassy four-step slide down; the last note wobbles out.
  local note i f len
  for note in 1:233.08:0.33 2:220:0.33 3:207.65:0.33; do
    IFS=: read -r i f len <<<"$note"
    s "fn$i" synth "$len" sawtooth "$f-$(awk "BEGIN{print $f*0.985}")" \
      lowpass 1300 equalizer 500 1q 5 fade h 0.05 "$len" 0.1 pad 0 0.05
  done
  s fn4 synth 1.05 sawtooth 196-184 tremolo 6 45 \
    lowpass 1300 equalizer 500 1q 5 fade h 0.05 1.05 0.45
  sx "$(w fn1)" "$(w fn2)" "$(w fn3)" "$(w fn4)" "$(w Fail)"
  finish Fail -4
}

win() {
  # A short bright fanfare: three pickups and a held chord. The first note
  # fades in over a few milliseconds because the classic mode restarts this
  # effect every frame of its level fade-out.
  s wlead \
    synth 0.11 square G5 0 0 25 fade q 0.008 0.11 0.03 : \
    synth 0.11 square G5 0 0 25 fade q 0.003 0.11 0.03 : \
    synth 0.11 square G5 0 0 25 fade q 0.003 0.11 0.03 : \
    synth 0.75 square C6 0 0 25 fade q 0.003 0.75 0.4
  s wmid synth 0.33 sine 0 vol 0 : \
    synth 0.75 square E5 0 0 40 fade q 0.003 0.75 0.4
  s wlow synth 0.33 sine 0 vol 0 : \
    synth 0.75 triangle C4 fade q 0.003 0.75 0.4
  mix "$(w wraw)" "$(w wlead)" 0.6 "$(w wmid)" 0.3 "$(w wlow)" 0.5
  sx "$(w wraw)" "$(w Win)" lowpass 5000 echo 0.8 0.5 90 0.25 \
    trim 0 1.3 fade 0 1.3 0.15
  finish Win -4
}

rabbit_speak() {
  # Quick chirpy babble: short syllables that hop around in pitch.
  local syl chain=() first=1
  for syl in 900-1350:0.06 1250-850:0.05 1000-1500:0.07 1450-1100:0.05 \
    1150-1650:0.075 1550-980:0.09; do
    IFS=: read -r sweep len <<<"$syl"
    [ $first -eq 1 ] || chain+=(:)
    first=0
    chain+=(synth "$len" square "$sweep" 0 0 35 tremolo 40 45
      fade q 0.006 "$len" 0.02 pad 0 0.022)
  done
  s rraw "${chain[@]}"
  sx "$(w rraw)" "$(w RabbitSpeak)" lowpass 3400 equalizer 1800 2q 4
  finish RabbitSpeak -6 "$LEAD"
}

tick() {
  # The device's step: a short square-wave beep, as a piezo speaker makes it. Quiet, since
  # every item on the screen ticks at each of its steps.
  s Tick synth 0.028 square 2300 fade q 0.001 0.028 0.004 lowpass 7000
  finish Tick -16
}

button
turn_on
pick
explosion
lightning 1 0.32 2600 23 37 6 -8
lightning 2 0.45 1800 29 43 10 -5
lightning 3 0.65 900 31 47 16 -2
glue
life
fall
wolf_oops
fail
win
rabbit_speak
tick
echo "wrote 15 effects to $(cd "$out" && pwd)"
