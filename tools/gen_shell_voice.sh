#!/usr/bin/env bash
# Records the menu's Russian greeting into assets/sounds/shell/greeting_ru.ogg, in the
# rabbit's voice of tools/gen_voices.sh. The menu mutes it on non-Russian devices.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds/shell/greeting_ru.ogg"
for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || { echo "gen_shell_voice: $tool is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"

espeak-ng -v ru -p 82 -s 175 -w "$work/raw.wav" "Привет! Это Яйцелов. Лови яйца!"
sox "$work/raw.wav" -C -1 "$out" gain -8 pitch 280 highpass 180 treble +5 3500 \
    silence 1 0.02 -45d reverse silence 1 0.02 -45d reverse gain -n -3 rate 22050 pad 0.4 0
echo "greeting_ru.ogg $(wc -c <"$out") bytes"
