#!/usr/bin/env bash
# Records the Russian lines of the wolf, the rabbit and its robot double into assets/voices/.
#
# The lines come from tools/voices/voice_lines.tsv (speaker, slot, text), the same table that
# tools/voices/gen_voice_map.sh turns into src/banter/VoiceMap.cpp, which this script runs
# first. A line is recorded again only when its text or its voice's recipe changed, so a
# re-run leaves untouched files byte for byte alone; tools/voices/rendered.tsv remembers what
# each file says, and the banter tests compare it with the C++ table.
#
# The voice reads tools/voices/speech_text.sh's version of each line (say_ru.sh) and is
# shaped into the wolf, the rabbit or the robot double by tools/voices/recipes.sh, which also
# sets their common loudness. tools/voices/measure_voices.py compares voices by numbers.
#
# --english records the English lines into assets/voices/en/ under the same names: slot N of a
# speaker says the same line in both languages. Their table, tools/voices/voice_lines_en.tsv, is
# written by tools/voices/english_lines.py from the two catalogues, which match cell for cell;
# their voice is festival's US English one (tools/voices/say_en.sh), what they say is kept in
# tools/voices/rendered_en.tsv, and the robot double speaks the slots whose Russian line is his.
#
# Usage: tools/gen_voices.sh [--english] [--force]   (--force records every line again)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tsv="$root/tools/voices/voice_lines.tsv"
manifest="$root/tools/voices/rendered.tsv"
out_dir="$root/assets/voices"

force=0
english=0
for arg in "$@"; do
    case "$arg" in
        --force) force=1 ;;
        --english) english=1 ;;
        *) echo "usage: $0 [--english] [--force]" >&2; exit 2 ;;
    esac
done

die() { echo "gen_voices: $*" >&2; exit 1; }

# shellcheck source=voices/recipes.sh
source "$root/tools/voices/recipes.sh"
"$root/tools/voices/need_tools.sh" || die "the recording tools are missing"
dict=/usr/share/festival/voices/russian/msu_ru_nsh_clunits/dict/msu_ru_nsh_dict.scm

file_of() {
    if [[ "$1" == wolf ]]; then
        printf 'wolf_%03d.ogg' "$((10#$2))"
    else
        printf 'rabbit_%02d.ogg' "$((10#$2))"
    fi
}

declare -A russian_text
if [[ $english -eq 1 ]]; then
    while IFS=$'\t' read -r speaker slot text; do
        russian_text["$speaker/$slot"]="$text"
    done <"$tsv"
    tsv="$root/tools/voices/voice_lines_en.tsv"
    manifest="$root/tools/voices/rendered_en.tsv"
    out_dir="$root/assets/voices/en"
    voice_rate=16000
    "$root/tools/voices/english_lines.py"
else
    "$root/tools/voices/gen_voice_map.sh" "$tsv" "$root/src/banter/VoiceMap.cpp"
fi

mkdir -p "$out_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A previous
if [[ -r "$manifest" && $force -eq 0 ]]; then
    while IFS=$'\t' read -r speaker slot text print; do
        [[ "$speaker" == speaker ]] && continue
        previous["$speaker/$slot"]="$print"
    done <"$manifest"
fi

new_manifest="$work/rendered.tsv"
printf 'speaker\tslot\ttext\tprint\n' >"$new_manifest"
declare -A wanted voice_for
: >"$work/batch.tsv"
kept=0
while IFS=$'\t' read -r speaker slot text; do
    [[ "$speaker" == speaker || -z "$speaker" ]] && continue
    file="$(file_of "$speaker" "$slot")"
    wanted["$file"]=1
    if [[ $english -eq 1 ]]; then
        voice="$(voice_of "$speaker" "${russian_text["$speaker/$slot"]}")_en"
        recipe="$(recipe_of_en "$voice")"
    else
        voice="$(voice_of "$speaker" "$text")"
        recipe="$(recipe_of "$voice")"
    fi
    print="$(printf '%s\n%s' "$recipe" "$text" | md5sum | cut -c1-16)"
    if [[ -s "$out_dir/$file" && "${previous["$speaker/$slot"]:-}" == "$print" ]]; then
        kept=$((kept + 1))
    else
        voice_for["${file%.ogg}"]="$voice"
        printf '%s\t%s\n' "${file%.ogg}" "$text" >>"$work/batch.tsv"
    fi
    printf '%s\t%s\t%s\t%s\n' "$speaker" "$slot" "$text" "$print" >>"$new_manifest"
done <"$tsv"

recorded=0
if [[ -s "$work/batch.tsv" && $english -eq 1 ]]; then
    "$root/tools/voices/say_en.sh" "$work/raw" <"$work/batch.tsv"
elif [[ -s "$work/batch.tsv" ]]; then
    cut -f2 "$work/batch.tsv" | "$root/tools/voices/speech_text.sh" "$dict" >"$work/speech.txt"
    # The voice reads digits one group at a time: numbers are spelled out in speech_text.sh.
    if grep -n '[0-9]' "$work/speech.txt"; then
        die "a line still has digits for the voice to read"
    fi
    paste <(cut -f1 "$work/batch.tsv") "$work/speech.txt" | "$root/tools/voices/say_ru.sh" "$work/raw"
fi
if [[ -s "$work/batch.tsv" ]]; then
    while IFS=$'\t' read -r name _; do
        render_voice "${voice_for[$name]}" "$work/raw/$name.wav" "$work/$name.ogg"
        mv "$work/$name.ogg" "$out_dir/$name.ogg"
        recorded=$((recorded + 1))
    done <"$work/batch.tsv"
fi

# A slot that left the table must not leave its old recording behind.
removed=0
for path in "$out_dir"/rabbit_*.ogg "$out_dir"/wolf_*.ogg; do
    [[ -e "$path" ]] || continue
    if [[ -z "${wanted["$(basename "$path")"]:-}" ]]; then
        rm -f "$path"
        removed=$((removed + 1))
    fi
done

cp "$new_manifest" "$manifest"
total="$(du -cb "$out_dir"/*.ogg | tail -1 | cut -f1)"
echo "gen_voices: recorded $recorded, kept $kept, removed $removed; $(ls "$out_dir"/*.ogg | wc -l) files, $total bytes"
