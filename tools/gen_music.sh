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

# render_loop NAME BAR_SAMPLES "INSTR[@PAN]:VOL:STEP_SAMPLES:TOKENS" ... [-- EFFECTS]
# Mixes the voices (each at linear gain VOL), applies EFFECTS to the mix and
# writes assets/music/NAME.ogg. A voice with a PAN (-1 left .. 1 right) makes
# the mix stereo; the others sit in the middle.
render_loop() {
  local name=$1 bar=$2 instr vol step tokens total="" n i=0 mixargs=() pan
  local pans=() stereo=0
  is_wanted "$name" || return 0
  rendered+=("$name")
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    IFS=: read -r instr vol step tokens <<<"${1//[$'\n']/ }"
    shift
    pan=0
    if [[ $instr == *@* ]]; then
      pan=${instr#*@} instr=${instr%%@*} stereo=1
    fi
    # shellcheck disable=SC2206 # the token list is meant to split on spaces
    local list=($tokens)
    n=$(($(check_bars "$name voice $i" $((bar / step)) "${list[@]}") * step))
    [ -z "$total" ] || [ "$n" -eq "$total" ] ||
      die "$name voice $i: $n samples long, expected $total"
    total=$n
    voice "$work/$name-$i.wav" "$RENDER_RATE" "$step" "$instr" \
      "${list[@]}" "${list[@]}"
    mixargs+=("$work/$name-$i.wav" "$vol")
    pans+=("$pan")
    i=$((i + 1))
  done
  [ $# -eq 0 ] || shift
  if [ "$stereo" -eq 1 ]; then
    # Placed by level only, no delays, so the mix folds down to mono without combing.
    for i in "${!pans[@]}"; do
      read -r left right < <(pan_gains "${pans[$i]}")
      sx "$work/$name-$i.wav" "$work/$name-$i-st.wav" remix "1v$left" "1v$right"
      mixargs[2 * i]="$work/$name-$i-st.wav"
    done
  fi
  mix "$work/$name-mix.wav" "${mixargs[@]}"
  local loop=$((total * OUT_RATE / RENDER_RATE))
  # Vorbis quality 2: the English voices took the room under the assets' size budget, and
  # these synthesised tones lose nothing audible against quality 3.
  sx "$work/$name-mix.wav" -C "${QUALITY:-2}" "$out/$name.ogg" \
    "$@" rate -v "$OUT_RATE" trim "${loop}s" "${loop}s" gain -n -1.5
}

# pan_gains PAN : left and right gains, equal power, 1 in the middle.
pan_gains() {
  awk -v p="$1" 'BEGIN { a = (p + 1) * atan2(1, 1); printf "%.4f %.4f\n", cos(a) * sqrt(2), sin(a) * sqrt(2) }'
}

# octave_up TOKENS... : prints the tokens an octave higher (rests stay rests).
octave_up() {
  local tok note steps out=""
  for tok in "$@"; do
    note=${tok%%:*} steps=${tok##*:}
    [ "$note" = R ] || note="${note%?}$((${note: -1} + 1))"
    out+=" $note:$steps"
  done
  echo "$out"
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
# Each level plays its own song under the effects; they share a shape (8-bar
# sections of eighths: lead, bass, an arpeggio or pad, light drums) and differ
# in key, tempo and colour, from the hen house's bounce to the factory's drive.
# A song runs its theme (A), the theme an octave up (A+), a bridge on other
# chords (B, B+), and back, so a level plays a minute before it repeats. The
# lead leans left and the arpeggio right; bass and kick stay in the middle.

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

# song_parts "A CHORDS" "B CHORDS" [A_DRUMS A_FILL B_DRUMS B_FILL] : sets
# BASS_A ARP_A DRUMS_A and the same for B.
# shellcheck disable=SC2086 # chord and note lists are meant to split on spaces
song_parts() {
  chord_parts $1
  BASS_A=$BASS ARP_A=$ARP
  chord_parts $2
  BASS_B=$BASS ARP_B=$ARP
  DRUMS_A="" DRUMS_B=""
  if [ $# -gt 2 ]; then
    drum_bars "$3" "$4"
    DRUMS_A=$DRUMS
    drum_bars "$5" "$6"
    DRUMS_B=$DRUMS
  fi
}

# arrange ORDER A B [up] : the voice through the sections of ORDER (e.g.
# "A A+ B A"); with "up" the + sections play an octave higher.
# shellcheck disable=SC2086 # chord and note lists are meant to split on spaces
arrange() {
  local s out=""
  for s in $1; do
    case $s in
    A) out+=" $2" ;;
    B) out+=" $3" ;;
    A+) if [ "${4:-}" = up ]; then out+=" $(octave_up $2)"; else out+=" $2"; fi ;;
    B+) if [ "${4:-}" = up ]; then out+=" $(octave_up $3)"; else out+=" $3"; fi ;;
    *) die "no section $s" ;;
    esac
  done
  echo "$out"
}

# eighths "TOKENS" : every other sixteenth held for an eighth, for a song
# whose eighth does not halve into whole samples.
eighths() {
  local i=0 tok out=""
  # shellcheck disable=SC2086 # the token list is meant to split on spaces
  for tok in $1; do
    if [ $((i % 2)) -eq 0 ]; then out+=" ${tok%%:*}:1"; fi
    i=$((i + 1))
  done
  echo "$out"
}

# The songs are long: Vorbis quality -1 keeps the five songs in the size budget.
QUALITY=-1

# Hen house: 120 BPM, G major, a farmyard bounce.
song_parts "G Em C D G Em C D" "C D Bm Em Am D G D" \
  "K:1 H:1 S:1 H:1 K:1 K:1 S:1 H:1" "K:1 H:1 S:1 H:1 K:1 S:1 S:1 S:1" \
  "K:2 H:1 H:1 S:2 H:1 H:1" "K:2 H:1 H:1 S:1 S:1 S:1 S:1"
order="A A+ B A"
render_loop field_1 $((8 * 11025)) \
  "pulse_thin@-0.35:0.38:11025:$(arrange "$order" "
D5:1 D5:1 B4:1 D5:1 G5:2 D5:2   E5:1 E5:1 G5:1 E5:1 B4:2 R:2
C5:1 E5:1 G5:1 E5:1 C6:2 B5:1 A5:1   A5:2 F#5:2 D5:2 R:2
B5:1 A5:1 G5:1 A5:1 B5:2 D6:2   B5:1 A5:1 G5:1 E5:1 G5:2 E5:2
C5:2 E5:1 G5:1 A5:2 C6:2   B5:2 A5:2 G5:4" "
E5:2 G5:2 C6:3 B5:1   A5:2 F#5:2 D5:4   F#5:1 G5:1 A5:2 B5:2 F#5:2   G5:3 F#5:1 E5:4
C6:2 B5:1 A5:1 E5:2 A5:2   F#5:2 A5:2 D6:2 C6:1 A5:1   B5:2 G5:2 D5:2 G5:2   A5:4 F#5:2 D5:2" up)" \
  "tri:0.5:11025:$(arrange "$order" "$BASS_A" "$BASS_B")" \
  "pulse_thin@0.5:0.07:11025:$(eighths "$(arrange "$order" "$ARP_A" "$ARP_B")")" \
  "drums@0.1:0.22:11025:$(arrange "$order" "$DRUMS_A" "$DRUMS_B")" \
  -- echo 0.9 0.7 120 0.1

# Garden: 105 BPM, F major, bells over a soft pad.
song_parts "F Dm Bb C F Dm Bb C" "Bb C Am Dm Gm C F C"
order="A A+ B A"
render_loop field_2 $((8 * 12600)) \
  "bell@-0.35:0.45:12600:$(arrange "$order" "
A5:2 C6:2 A5:2 F5:2   D5:3 F5:1 A5:4   Bb5:2 A5:2 G5:2 F5:2   G5:6 R:2
A5:2 C6:2 F6:2 E6:1 D6:1   D6:3 C6:1 A5:4   Bb5:2 D6:2 C6:2 Bb5:2   A5:4 G5:4" "
D6:3 C6:1 Bb5:4   G5:2 A5:2 Bb5:2 C6:2   C6:3 A5:1 E5:4   F5:2 A5:2 D6:4
Bb5:2 D6:2 G5:2 Bb5:2   C6:3 Bb5:1 A5:2 G5:2   A5:2 F5:2 C6:4   E5:4 G5:4" up)" \
  "pad:0.55:12600:$(arrange "$order" "$BASS_A" "$BASS_B")" \
  "pulse_thin@0.5:0.12:6300:$(arrange "$order" "$ARP_A" "$ARP_B")" \
  -- lowpass 5000 reverb 30 50 60 echo 0.9 0.6 240 0.15

# Mine: 98 BPM, A minor, low and heavy, a pick ringing on the off-beats.
song_parts "Am Am F E Am Am F E" "F G Am Am Dm E Am E" \
  "K:2 H:1 S:1 K:1 K:1 S:1 H:1" "K:2 S:1 S:1 K:1 S:1 S:1 S:1" \
  "K:2 H:2 S:2 H:2" "K:2 H:1 S:1 K:1 S:1 S:1 S:1"
order="A A+ B A"
render_loop field_3 $((8 * 13500)) \
  "pulse@-0.35:0.3:13500:$(arrange "$order" "
A4:2 R:1 E5:1 C5:2 R:2   A4:1 B4:1 C5:1 D5:1 E5:4   F5:2 E5:1 D5:1 C5:2 A4:2   G#4:4 B4:2 E4:2
A4:2 R:1 E5:1 C5:2 E5:2   A5:3 G5:1 E5:4   F5:1 F5:1 E5:1 D5:1 C5:2 D5:2   B4:4 G#4:2 E4:2" "
C5:2 F5:2 A5:3 G5:1   G5:2 D5:2 B4:4   C5:1 D5:1 E5:2 A5:2 E5:2   C5:4 R:2 E4:2
F4:2 A4:2 D5:3 C5:1   B4:2 G#4:2 E4:4   A4:2 C5:2 E5:2 A5:2   G#5:4 E5:2 B4:2" up)" \
  "tri:0.6:13500:$(arrange "$order" "$BASS_A" "$BASS_B")" \
  "pulse_thin@0.5:0.07:6750:$(arrange "$order" "$ARP_A" "$ARP_B")" \
  "drums@0.1:0.3:13500:$(arrange "$order" "$DRUMS_A" "$DRUMS_B")" \
  -- lowpass 3500 reverb 50 60 80 echo 0.8 0.7 300 0.2

# Laboratory: 126 BPM, D minor, bubbling arpeggios and a curious bell.
song_parts "Dm Bb Gm A Dm Bb Gm A" "Gm C F Bb Gm A Dm A" \
  "K:1 H:1 H:1 H:1 S:1 H:1 H:1 H:1" "K:1 H:1 S:1 H:1 S:1 S:1 K:1 S:1" \
  "K:1 H:1 S:1 H:1 K:1 H:1 S:1 H:1" "K:1 S:1 K:1 S:1 S:1 S:1 S:1 S:1"
order="A A+ B A"
render_loop field_4 $((8 * 10500)) \
  "bell@-0.35:0.4:10500:$(arrange "$order" "
D5:1 F5:1 A5:2 R:2 A5:1 G5:1   F5:2 D5:1 F5:1 Bb5:4   G5:1 Bb5:1 D6:2 C6:1 Bb5:1 A5:2   C#6:4 E5:4
D5:1 F5:1 A5:2 D6:2 C6:1 A5:1   Bb5:2 A5:1 G5:1 F5:2 D5:2   G5:2 Bb5:1 A5:1 G5:2 E5:2   A5:4 C#5:4" "
G5:2 Bb5:2 D6:3 C6:1   C6:2 E5:2 G5:4   A5:1 C6:1 F6:2 E6:1 D6:1 C6:2   D6:4 Bb5:4
Bb5:1 A5:1 G5:2 D5:2 G5:2   A5:2 C#6:2 E6:4   F6:2 D6:2 A5:2 F5:2   E5:2 G5:2 C#6:4" up)" \
  "tri:0.45:10500:$(arrange "$order" "$BASS_A" "$BASS_B")" \
  "pulse_thin@0.5:0.16:5250:$(arrange "$order" "$ARP_A" "$ARP_B")" \
  "drums@0.1:0.16:10500:$(arrange "$order" "$DRUMS_A" "$DRUMS_B")" \
  -- echo 0.9 0.7 180 0.2

# Robot factory: 140 BPM, E minor, a machine's drive; the shortest bars, so
# the bridge comes round twice.
song_parts "Em Em C D Em Em C Bm" "Am C G D Am C D Bm" \
  "K:1 H:1 S:1 K:1 K:1 H:1 S:1 H:1" "K:1 K:1 S:1 K:1 S:1 S:1 S:1 S:1" \
  "K:1 K:1 S:1 H:1 K:1 K:1 S:1 H:1" "K:1 K:1 S:1 S:1 K:1 S:1 S:1 S:1"
order="A A+ B A B+"
render_loop field_5 $((8 * 9450)) \
  "pulse@-0.35:0.34:9450:$(arrange "$order" "
E5:1 E5:1 B4:1 E5:1 G5:1 E5:1 B4:1 E5:1   G5:1 F#5:1 E5:1 D5:1 E5:4
C5:1 E5:1 G5:1 C6:1 B5:1 G5:1 E5:2   D5:1 F#5:1 A5:1 D6:1 C6:1 A5:1 F#5:2
E5:1 E5:1 B4:1 E5:1 G5:1 E5:1 B4:1 E5:1   B5:2 A5:1 G5:1 F#5:2 E5:2
C6:2 B5:1 A5:1 G5:2 E5:2   F#5:2 D5:2 B4:4" "
A5:1 A5:1 E5:1 A5:1 C6:1 A5:1 E5:1 A5:1   G5:1 E5:1 C5:1 E5:1 G5:4
B5:1 B5:1 G5:1 B5:1 D6:1 B5:1 G5:2   F#5:2 A5:2 D6:4
C6:1 B5:1 A5:1 E5:1 A5:2 C6:2   E6:2 D6:1 C6:1 G5:2 E5:2
D6:1 C6:1 A5:1 F#5:1 D5:2 F#5:2   B5:4 A5:2 F#5:2" up)" \
  "tri:0.55:9450:$(arrange "$order" "$BASS_A" "$BASS_B")" \
  "pulse_thin@0.5:0.12:4725:$(arrange "$order" "$ARP_A" "$ARP_B")" \
  "drums@0.1:0.26:9450:$(arrange "$order" "$DRUMS_A" "$DRUMS_B")" \
  -- echo 0.9 0.6 100 0.15

for f in "${rendered[@]}"; do
  echo "wrote $f.ogg: $(sox --i -D "$out/$f.ogg") s"
done
