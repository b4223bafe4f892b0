#!/usr/bin/env bash
# Renders the background loops: assets/music/classic.ogg (an upbeat chip tune
# for the handheld device mode), assets/music/menu.ogg (a calm loop) and
# field_1.ogg ... field_5.ogg (the egg field's level themes).
#   tools/gen_music.sh [NAME...]   only the named loops (e.g. field_3)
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

# Loops to render: the names given on the command line, else all of them.
wanted=("$@")
is_wanted() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}
rendered=()

# render_loop NAME BAR_SAMPLES "INSTR:VOL:STEP_SAMPLES:TOKENS" ... [-- EFFECTS]
# Mixes the voices (each at linear gain VOL), applies EFFECTS to the mix and
# writes assets/music/NAME.ogg.
render_loop() {
  local name=$1 bar=$2 instr vol step tokens total="" n i=0 mixargs=()
  is_wanted "$name" || return 0
  rendered+=("$name")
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
  # Vorbis quality 2: the English voices took the room under the assets' size budget, and
  # these synthesised tones lose nothing audible against quality 3.
  sx "$work/$name-mix.wav" -C 2 "$out/$name.ogg" \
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

# --- the egg field's five themes ---------------------------------------------
# Each level plays its own loop under the effects; they share a shape (8 bars
# of eighths, lead, bass, an arpeggio or pad, light drums) and differ in key,
# tempo and colour, from the hen house's bounce to the factory's drive.

# chord_parts CHORDS... : sets BASS (root and fifth, quarter notes, octave 2)
# and ARP (the chord in sixteenths, octave 4) for one chord a bar.
chord_parts() {
  local c r f a
  BASS="" ARP=""
  for c in "$@"; do
    case $c in
    G) r=G2 f=D3 a="G4 B4 D5 B4" ;;
    Em) r=E2 f=B2 a="E4 G4 B4 G4" ;;
    C) r=C2 f=G2 a="C4 E4 G4 E4" ;;
    D) r=D2 f=A2 a="D4 F#4 A4 F#4" ;;
    F) r=F2 f=C3 a="F4 A4 C5 A4" ;;
    Dm) r=D2 f=A2 a="D4 F4 A4 F4" ;;
    Bb) r=Bb1 f=F2 a="Bb3 D4 F4 D4" ;;
    Am) r=A1 f=E2 a="A3 C4 E4 C4" ;;
    E) r=E2 f=B2 a="E4 G#4 B4 G#4" ;;
    A) r=A1 f=E2 a="A3 C#4 E4 C#4" ;;
    Gm) r=G2 f=D3 a="G4 Bb4 D5 Bb4" ;;
    Bm) r=B1 f=F#2 a="B3 D4 F#4 D4" ;;
    *) die "no parts for chord $c" ;;
    esac
    BASS+=" $r:2 $f:2 $r:2 $f:2"
    for _ in 1 2 3 4; do
      for n in $a; do ARP+=" $n:1"; done
    done
  done
}

# drum_bars PATTERN FILL : eight bars of PATTERN, the last one FILL.
drum_bars() {
  DRUMS=""
  for bar in 1 2 3 4 5 6 7; do DRUMS+=" $1"; done
  DRUMS+=" $2"
}

# Hen house: 120 BPM, G major, a farmyard bounce.
chord_parts G Em C D G Em C D
drum_bars "K:1 H:1 S:1 H:1 K:1 K:1 S:1 H:1" "K:1 H:1 S:1 H:1 K:1 S:1 S:1 S:1"
render_loop field_1 $((8 * 11025)) \
  "pulse_thin:0.38:11025:
D5:1 D5:1 B4:1 D5:1 G5:2 D5:2   E5:1 E5:1 G5:1 E5:1 B4:2 R:2
C5:1 E5:1 G5:1 E5:1 C6:2 B5:1 A5:1   A5:2 F#5:2 D5:2 R:2
B5:1 A5:1 G5:1 A5:1 B5:2 D6:2   B5:1 A5:1 G5:1 E5:1 G5:2 E5:2
C5:2 E5:1 G5:1 A5:2 C6:2   B5:2 A5:2 G5:4" \
  "tri:0.5:11025:$BASS" \
  "drums:0.22:11025:$DRUMS" \
  -- echo 0.9 0.7 120 0.1

# Garden: 105 BPM, F major, bells over a soft pad.
chord_parts F Dm Bb C F Dm Bb C
render_loop field_2 $((8 * 12600)) \
  "bell:0.45:12600:
A5:2 C6:2 A5:2 F5:2   D5:3 F5:1 A5:4   Bb5:2 A5:2 G5:2 F5:2   G5:6 R:2
A5:2 C6:2 F6:2 E6:1 D6:1   D6:3 C6:1 A5:4   Bb5:2 D6:2 C6:2 Bb5:2   A5:4 G5:4" \
  "pad:0.55:12600:$BASS" \
  "pulse_thin:0.12:6300:$ARP" \
  -- lowpass 5000 reverb 30 50 60 echo 0.9 0.6 240 0.15

# Mine: 98 BPM, A minor, low and heavy, a pick ringing on the off-beats.
chord_parts Am Am F E Am Am F E
drum_bars "K:2 H:1 S:1 K:1 K:1 S:1 H:1" "K:2 S:1 S:1 K:1 S:1 S:1 S:1"
render_loop field_3 $((8 * 13500)) \
  "pulse:0.3:13500:
A4:2 R:1 E5:1 C5:2 R:2   A4:1 B4:1 C5:1 D5:1 E5:4   F5:2 E5:1 D5:1 C5:2 A4:2   G#4:4 B4:2 E4:2
A4:2 R:1 E5:1 C5:2 E5:2   A5:3 G5:1 E5:4   F5:1 F5:1 E5:1 D5:1 C5:2 D5:2   B4:4 G#4:2 E4:2" \
  "tri:0.6:13500:$BASS" \
  "drums:0.3:13500:$DRUMS" \
  -- lowpass 3500 reverb 50 60 80 echo 0.8 0.7 300 0.2

# Laboratory: 126 BPM, D minor, bubbling arpeggios and a curious bell.
chord_parts Dm Bb Gm A Dm Bb Gm A
drum_bars "K:1 H:1 H:1 H:1 S:1 H:1 H:1 H:1" "K:1 H:1 S:1 H:1 S:1 S:1 K:1 S:1"
render_loop field_4 $((8 * 10500)) \
  "bell:0.4:10500:
D5:1 F5:1 A5:2 R:2 A5:1 G5:1   F5:2 D5:1 F5:1 Bb5:4   G5:1 Bb5:1 D6:2 C6:1 Bb5:1 A5:2   C#6:4 E5:4
D5:1 F5:1 A5:2 D6:2 C6:1 A5:1   Bb5:2 A5:1 G5:1 F5:2 D5:2   G5:2 Bb5:1 A5:1 G5:2 E5:2   A5:4 C#5:4" \
  "tri:0.45:10500:$BASS" \
  "pulse_thin:0.16:5250:$ARP" \
  "drums:0.16:10500:$DRUMS" \
  -- echo 0.9 0.7 180 0.2

# Robot factory: 140 BPM, E minor, a machine's drive.
chord_parts Em Em C D Em Em C Bm
drum_bars "K:1 H:1 S:1 K:1 K:1 H:1 S:1 H:1" "K:1 K:1 S:1 K:1 S:1 S:1 S:1 S:1"
render_loop field_5 $((8 * 9450)) \
  "pulse:0.34:9450:
E5:1 E5:1 B4:1 E5:1 G5:1 E5:1 B4:1 E5:1   G5:1 F#5:1 E5:1 D5:1 E5:4
C5:1 E5:1 G5:1 C6:1 B5:1 G5:1 E5:2   D5:1 F#5:1 A5:1 D6:1 C6:1 A5:1 F#5:2
E5:1 E5:1 B4:1 E5:1 G5:1 E5:1 B4:1 E5:1   B5:2 A5:1 G5:1 F#5:2 E5:2
C6:2 B5:1 A5:1 G5:2 E5:2   F#5:2 D5:2 B4:4" \
  "tri:0.55:9450:$BASS" \
  "pulse_thin:0.12:4725:$ARP" \
  "drums:0.26:9450:$DRUMS" \
  -- echo 0.9 0.6 100 0.15

for f in "${rendered[@]}"; do
  echo "wrote $f.ogg: $(sox --i -D "$out/$f.ogg") s"
done
