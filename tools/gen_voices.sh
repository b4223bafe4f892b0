#!/usr/bin/env bash
# Records the wolf's and the rabbit's Russian lines into assets/voices/.
#
# The lines come from tools/voices/voice_lines.tsv (speaker, slot, text), the same table that
# tools/voices/gen_voice_map.sh turns into src/banter/VoiceMap.cpp, which this script runs
# first. A line is recorded again only when its text or its speaker's recipe changed, so a
# re-run leaves untouched files byte for byte alone; tools/voices/rendered.tsv remembers what
# each file says, and the banter tests compare it with the C++ table.
#
# Usage: tools/gen_voices.sh [--force]   (--force records every line again)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tsv="$root/tools/voices/voice_lines.tsv"
manifest="$root/tools/voices/rendered.tsv"
out_dir="$root/assets/voices"

force=0
case "${1:-}" in
    --force) force=1 ;;
    "") ;;
    *) echo "usage: $0 [--force]" >&2; exit 2 ;;
esac

die() { echo "gen_voices: $*" >&2; exit 1; }

for tool in espeak-ng sox awk md5sum; do
    command -v "$tool" >/dev/null || die "$tool is missing (apt-get install -y espeak-ng sox libsox-fmt-all)"
done
# Read the listings whole: grep -q closing the pipe early would trip pipefail.
voices="$(espeak-ng --voices=ru 2>&1 || true)"
[[ "$voices" == *" ru "* ]] || die "espeak-ng has no Russian voice"
formats="$(sox -h 2>&1 || true)"
[[ "$formats" == *vorbis* ]] || die "sox cannot write Ogg Vorbis (apt-get install -y libsox-fmt-all)"

# The wolf: a slow, low male voice, pitched further down, roughened by a little overdrive and
# given chest with a bass lift while the hiss above 4 kHz goes.
wolf_speak=(-v ru+m3 -p 22 -s 128)
wolf_fx=(pitch -260 overdrive 6 12 bass +5 150 equalizer 2800 1.2q -3 lowpass 4200)
# The rabbit: a quick, high voice pitched up and brightened.
rabbit_speak=(-v ru -p 82 -s 185)
rabbit_fx=(pitch 280 highpass 180 treble +5 3500)
# Both: trim the silence espeak-ng leaves around a line, normalise, mono 22050 Hz, low quality.
common_fx=(silence 1 0.02 -45d reverse silence 1 0.02 -45d reverse gain -n -1.5 rate 22050)
quality=-1

recipe_of() {
    if [[ "$1" == wolf ]]; then
        echo "${wolf_speak[*]} | ${wolf_fx[*]} | ${common_fx[*]} | q$quality"
    else
        echo "${rabbit_speak[*]} | ${rabbit_fx[*]} | ${common_fx[*]} | q$quality"
    fi
}

file_of() {
    if [[ "$1" == wolf ]]; then
        printf 'wolf_%03d.ogg' "$((10#$2))"
    else
        printf 'rabbit_%02d.ogg' "$((10#$2))"
    fi
}

# espeak-ng reads "10 000" as four numbers; the shown text keeps the space.
speech_of() {
    sed -E ':again; s/([0-9]) ([0-9]{3})/\1\2/; t again' <<<"$1"
}

"$root/tools/voices/gen_voice_map.sh" "$tsv" "$root/src/banter/VoiceMap.cpp"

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
declare -A wanted
recorded=0 kept=0
while IFS=$'\t' read -r speaker slot text; do
    [[ "$speaker" == speaker || -z "$speaker" ]] && continue
    file="$(file_of "$speaker" "$slot")"
    wanted["$file"]=1
    print="$(printf '%s\n%s' "$(recipe_of "$speaker")" "$text" | md5sum | cut -c1-16)"
    if [[ -s "$out_dir/$file" && "${previous["$speaker/$slot"]:-}" == "$print" ]]; then
        kept=$((kept + 1))
    else
        if [[ "$speaker" == wolf ]]; then
            speak=("${wolf_speak[@]}") fx=("${wolf_fx[@]}")
        else
            speak=("${rabbit_speak[@]}") fx=("${rabbit_fx[@]}")
        fi
        espeak-ng "${speak[@]}" -w "$work/raw.wav" "$(speech_of "$text")"
        sox -V1 "$work/raw.wav" -c 1 -C "$quality" "$work/$file" "${fx[@]}" "${common_fx[@]}"
        mv "$work/$file" "$out_dir/$file"
        recorded=$((recorded + 1))
    fi
    printf '%s\t%s\t%s\t%s\n' "$speaker" "$slot" "$text" "$print" >>"$new_manifest"
done <"$tsv"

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
