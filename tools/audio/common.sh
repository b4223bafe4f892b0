# shellcheck shell=bash
# Shared helpers for the sound generators. Sourced, not run.
#
# Every sox call goes through `sx`, which passes -R so noise is the same on
# every run and the committed files only change when a generator changes.

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

require_sox() {
  command -v sox >/dev/null 2>&1 ||
    die "sox not found; install it with: apt-get install -y sox libsox-fmt-all"
  sox -h 2>/dev/null | grep -qw vorbis ||
    die "sox cannot write Ogg Vorbis; install: apt-get install -y libsox-fmt-all"
}

sx() {
  sox -R -V1 "$@"
}

# syn RATE OUT.wav EFFECTS... : synthesize a mono clip from nothing.
syn() {
  local rate=$1 out=$2
  shift 2
  sx -r "$rate" -c 1 -n -b 16 "$out" "$@"
}

# mix OUT.wav IN1 VOL1 [IN2 VOL2 ...] : sum clips with per-clip gain
# (linear factors); the result is as long as the longest input.
mix() {
  local out=$1
  shift
  local args=()
  while [ $# -gt 0 ]; do
    args+=(-v "$2" "$1")
    shift 2
  done
  if [ ${#args[@]} -eq 2 ]; then
    sx "${args[@]}" "$out"
  else
    sx -m "${args[@]}" "$out"
  fi
}
