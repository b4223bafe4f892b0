#!/usr/bin/env bash
# Renders the background loops: assets/music/classic.ogg (an upbeat chip tune
# for the handheld device mode) and assets/music/menu.ogg (a calm loop).
#
# Each loop is rendered twice in a row and the second pass is kept, so echo
# tails that spill over the end are already present at the start and the
# file loops without a seam.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=audio/common.sh
. "$here/audio/common.sh"
# shellcheck source=audio/sequencer.sh
. "$here/audio/sequencer.sh"
require_sox

out="$here/../assets/music"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

RENDER_RATE=44100 # rendered high so the naive pulse waves alias less
OUT_RATE=22050

# render_loop NAME BAR_SAMPLES "INSTR:VOL:STEP_SAMPLES:TOKENS" ... [-- EFFECTS]
# Mixes the voices (each at linear gain VOL), applies EFFECTS to the mix and
# writes assets/music/NAME.ogg.
render_loop() {
  local name=$1 bar=$2 instr vol step tokens total="" n i=0 mixargs=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    IFS=: read -r instr vol step tokens <<<"${1//[$'\n']/ }"
    shift
    # shellcheck disable=SC2206 # the token list is meant to split on spaces
    local list=($tokens)
    n=$(($(check_bars "$name voice $i" $((bar / step)) "${list[@]}") * step))
    [ -z "$total" ] || [ "$n" -eq "$total" ] ||
      die "$name voice $i: $n samples long, expected $total"
    total=$n
    voice "$work/$name-$i.wav" "$RENDER_RATE" "$step" "$instr" \
      "${list[@]}" "${list[@]}"
    mixargs+=("$work/$name-$i.wav" "$vol")
    i=$((i + 1))
  done
  [ $# -eq 0 ] || shift
  mix "$work/$name-mix.wav" "${mixargs[@]}"
  local loop=$((total * OUT_RATE / RENDER_RATE))
  sx "$work/$name-mix.wav" -C 3 "$out/$name.ogg" \
    "$@" rate -v "$OUT_RATE" trim "${loop}s" "${loop}s" gain -n -1.5
}

# --- classic: 150 BPM, 16 bars of 4/4 in eighth-note steps, C major --------
# Chords, one a bar: C Am F G C Am F G | F G Em Am F G C G
CLASSIC_LEAD="
E5:2 G5:2 C6:2 G5:2   A5:3 G5:1 E5:2 C5:2   F5:2 A5:2 C6:2 A5:1 G5:1
G5:3 F5:1 D5:2 B4:2   E5:1 E5:1 G5:2 C6:2 D6:2   E6:2 D6:1 C6:1 A5:4
F5:1 G5:1 A5:2 G5:2 F5:2   D5:2 E5:1 F5:1 G5:4
A5:2 C6:2 F6:2 E6:1 D6:1   D6:3 C6:1 B5:2 G5:2   G5:2 B5:2 E6:2 D6:1 B5:1
C6:3 B5:1 A5:4   F5:1 A5:1 C6:2 A5:1 C6:1 F6:2   E6:2 D6:2 B5:2 G5:2
C6:2 G5:2 E5:2 G5:2   D5:2 F5:1 G5:1 B5:2 D6:1 R:1"

CLASSIC_CHORDS="C Am F G C Am F G F G Em Am F G C G"

# Bass: root jumping octaves, the fifth on the last two eighths of the bar.
# Arpeggio: chord tones in sixteenths, an octave under the lead.
classic_bass="" classic_arp=""
for c in $CLASSIC_CHORDS; do
  case $c in
  C) r=C f=G a="C5 E5 G5 E5" ;;
  Am) r=A f=E a="A4 C5 E5 C5" ;;
  F) r=F f=C a="F4 A4 C5 A4" ;;
  G) r=G f=D a="G4 B4 D5 B4" ;;
  Em) r=E f=B a="E4 G4 B4 G4" ;;
  esac
  classic_bass+=" ${r}2:1 ${r}3:1 ${r}2:1 ${r}3:1 ${r}2:1 ${r}3:1 ${f}2:1 ${f}3:1"
  for _ in 1 2 3 4; do
    for n in $a; do classic_arp+=" $n:1"; done
  done
done

classic_drums=""
for bar in $(seq 1 16); do
  if [ "$bar" -eq 16 ]; then
    classic_drums+=" K:1 H:1 S:1 H:1 K:1 S:1 S:1 S:1" # fill into the top
  else
    classic_drums+=" K:1 H:1 S:1 H:1 K:1 K:1 S:1 H:1"
  fi
done

render_loop classic $((8 * 8820)) \
  "pulse:0.42:8820:$CLASSIC_LEAD" \
  "tri:0.55:8820:$classic_bass" \
  "pulse_thin:0.13:4410:$classic_arp" \
  "drums:0.28:8820:$classic_drums" \
  -- echo 0.9 0.8 150 0.12

# --- menu: 90 BPM, 8 bars of 4/4 in eighth-note steps ----------------------
# Chords: Fmaj7 Em7 Dm7 Cmaj7 Fmaj7 Em7 Dm7 G
MENU_LEAD="
A5:3 G5:1 E5:4   B4:2 D5:2 G5:4   A5:3 G5:1 F5:2 E5:2   E5:6 R:2
C6:3 B5:1 A5:4   G5:3 A5:1 B5:4   A5:2 F5:2 D5:2 F5:2   G5:4 B4:2 D5:2"
MENU_BASS="F2:8 E2:8 D2:8 C2:8 F2:8 E2:8 D2:8 G2:8"
MENU_ARP="
F4:1 A4:1 C5:1 E5:1 C5:1 A4:1 C5:1 A4:1   E4:1 G4:1 B4:1 D5:1 B4:1 G4:1 B4:1 G4:1
D4:1 F4:1 A4:1 C5:1 A4:1 F4:1 A4:1 F4:1   C4:1 E4:1 G4:1 B4:1 G4:1 E4:1 G4:1 E4:1
F4:1 A4:1 C5:1 E5:1 C5:1 A4:1 C5:1 A4:1   E4:1 G4:1 B4:1 D5:1 B4:1 G4:1 B4:1 G4:1
D4:1 F4:1 A4:1 C5:1 A4:1 F4:1 A4:1 F4:1   G3:1 B3:1 D4:1 F4:1 D4:1 B3:1 D4:1 B3:1"

render_loop menu $((8 * 14700)) \
  "bell:0.5:14700:$MENU_LEAD" \
  "pad:0.6:14700:$MENU_BASS" \
  "bell:0.2:14700:$MENU_ARP" \
  -- lowpass 4000 reverb 40 50 70 echo 0.9 0.7 330 0.2

for f in classic menu; do
  echo "wrote $f.ogg: $(sox --i -D "$out/$f.ogg") s"
done
