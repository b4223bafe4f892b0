# shellcheck shell=bash
# A tiny step sequencer on top of sox, for the music generators. Sourced.
#
# A voice is a list of tokens "NOTE:STEPS" (NOTE in scientific notation such
# as C5, F#4, Bb3, or R for a rest; drum voices use K, S and H). Every note is
# rendered inside its own step slot and has died away by the end of it, so a
# voice is exactly sum(STEPS) * step samples long and voices line up to the
# sample.

# note_chain INSTRUMENT NOTE SAMPLES : sets CHAIN to the sox effects for one
# slot. Pulse waves are re-centred (vol + dcshift) so that their offset does
# not thump at every note edge.
note_chain() {
  local instr=$1 note=$2 n=$3 hit
  if [ "$note" = R ]; then
    CHAIN=(synth "${n}s" sine 0 vol 0)
    return
  fi
  case $instr in
  pulse) # chip lead: narrow pulse, quick attack, gentle release
    CHAIN=(synth "${n}s" square "$note" 0 0 25 vol 0.5 dcshift 0.25 lowpass 6000
      fade q 90s "${n}s" "$((n * 2 / 5))s") ;;
  pulse_thin) # chip arpeggio: thinner pulse, short pluck
    CHAIN=(synth "${n}s" square "$note" 0 0 12.5 vol 0.5 dcshift 0.375
      lowpass 5000
      fade l 40s "${n}s" "$((n * 4 / 5))s") ;;
  tri) # chip bass
    CHAIN=(synth "${n}s" triangle "$note" fade q 60s "${n}s" "$((n / 3))s") ;;
  bell) # soft lead: triangle with a long decay
    CHAIN=(synth "${n}s" triangle "$note" synth "${n}s" sine mix "$note"
      fade l 200s "${n}s" "$((n * 9 / 10))s") ;;
  brass) # fanfare horn: bright saw, soft swell, rounded top
    CHAIN=(synth "${n}s" sawtooth "$note"
      lowpass 2400 equalizer 900 1q 4
      fade h 700s "${n}s" "$((n / 3))s") ;;
  pad) # soft bass: near sine, slow swell and fade
    CHAIN=(synth "${n}s" triangle "$note" lowpass 500
      fade h "$((n / 6))s" "${n}s" "$((n / 2))s") ;;
  drums)
    case $note in
    K) hit=$((n < 5700 ? n : 5700))
      CHAIN=(synth "${hit}s" sine 150:45 fade l 0 "${hit}s" "$((hit - 20))s") ;;
    S) hit=$((n < 5300 ? n : 5300))
      CHAIN=(synth "${hit}s" whitenoise synth "${hit}s" triangle mix 185
        highpass 250 fade l 0 "${hit}s" "$((hit - 20))s") ;;
    H) hit=$((n < 1400 ? n : 1400))
      CHAIN=(synth "${hit}s" whitenoise highpass 7000
        fade l 0 "${hit}s" "$((hit - 20))s") ;;
    *) die "unknown drum '$note'" ;;
    esac
    [ "$hit" -ge "$n" ] || CHAIN+=(pad 0 "$((n - hit))s") ;;
  *) die "unknown instrument '$instr'" ;;
  esac
}

# voice OUT.wav RATE STEP_SAMPLES INSTRUMENT TOKENS... : render one voice.
voice() {
  local out=$1 rate=$2 step=$3 instr=$4 tok note steps args=()
  shift 4
  for tok in "$@"; do
    note=${tok%%:*}
    steps=${tok##*:}
    note_chain "$instr" "$note" "$((steps * step))"
    [ ${#args[@]} -eq 0 ] || args+=(:)
    args+=("${CHAIN[@]}")
  done
  syn "$rate" "$out" "${args[@]}"
}

# steps_of TOKENS... : prints the total number of steps.
steps_of() {
  local tok total=0
  for tok in "$@"; do total=$((total + ${tok##*:})); done
  echo "$total"
}

# check_bars NAME STEPS_PER_BAR TOKENS... : fails unless the voice fills
# whole bars, so a typo in a note list cannot shift the voices apart.
check_bars() {
  local name=$1 per=$2 total
  shift 2
  total=$(steps_of "$@")
  [ $((total % per)) -eq 0 ] || die "$name: $total steps is not whole bars of $per"
  echo "$total"
}
