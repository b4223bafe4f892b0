#!/usr/bin/env bash
# Reads Russian lines aloud with festival's Russian voice, built from recordings of a human
# speaker, with the stress fixes of stress.scm.
#
# Usage: tools/voices/say_ru.sh OUT_DIR < speech   (lines "name<TAB>text"; writes OUT_DIR/name.wav)
# One festival run reads them all: loading the voice costs more than a line.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: say_ru.sh OUT_DIR}"
mkdir -p "$out"

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
{
    echo '(voice_msu_ru_nsh_clunits)'
    printf '(load "%s/stress.scm")\n' "$here"
    while IFS=$'\t' read -r name text; do
        # The names are ours ([a-z0-9_]); the text is escaped for a Scheme string.
        [[ "$name" =~ ^[a-z0-9_]+$ ]] || { echo "say_ru: bad name '$name'" >&2; exit 1; }
        text="${text//\\/\\\\}"
        text="${text//\"/\\\"}"
        printf '(utt.save.wave (utt.synth (Utterance Text "%s")) "%s/%s.wav" (quote riff))\n' \
            "$text" "$out" "$name"
    done
} >"$script"
festival -b "$script"
