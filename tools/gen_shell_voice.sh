#!/usr/bin/env bash
# Records the menu's greeting into assets/sounds/shell/greeting_ru.ogg and greeting_en.ogg, in
# the rabbit's voice and at the loudness of tools/gen_voices.sh. The menu plays the English one
# on non-Russian devices.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sounds/shell/greeting_ru.ogg"
# shellcheck source=voices/recipes.sh
source "$root/tools/voices/recipes.sh"
"$root/tools/voices/need_tools.sh"
dict=/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"

# The Russian greeting is kept once made (its bytes are the shipped ones); --force makes it again.
if [[ ! -s "$out" || "${1:-}" == --force ]]; then
    speech="$("$root/tools/voices/speech_text.sh" "$dict" <<<"Привет! Это Яйцелов. Лови яйца!")"
    printf 'greeting\t%s\n' "$speech" | "$root/tools/voices/say_ru.sh" "$work"
    # A moment of quiet before it, as the menu opens.
    render_voice rabbit "$work/greeting.wav" "$work/greeting_ru.ogg" pad 0.4 0
    mv "$work/greeting_ru.ogg" "$out"
    echo "greeting_ru.ogg $(wc -c <"$out") bytes"
fi

printf 'greeting_en\t%s\n' "Hi! It's the Egg Catcher. Catch the eggs!" | "$root/tools/voices/say_en.sh" "$work"
voice_rate=16000
render_voice rabbit_en "$work/greeting_en.wav" "$work/greeting_en.ogg" pad 0.4 0
mv "$work/greeting_en.ogg" "${out%_ru.ogg}_en.ogg"
echo "greeting_en.ogg $(wc -c <"${out%_ru.ogg}_en.ogg") bytes"
