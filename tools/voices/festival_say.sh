#!/usr/bin/env bash
# Reads lines aloud in one festival run (loading a voice costs more than a line).
#
# Usage: tools/voices/festival_say.sh OUT_DIR SCHEME... < speech
#   SCHEME: the expressions that choose and set up the voice; lines "name<TAB>text" on stdin;
#   writes OUT_DIR/name.wav.
set -euo pipefail

out="${1:?usage: festival_say.sh OUT_DIR SCHEME...}"
shift
mkdir -p "$out"

script="$(mktemp)"
trap 'rm -f "$script"' EXIT
{
    printf '%s\n' "$@"
    while IFS=$'\t' read -r name text; do
        # The names are ours ([a-z0-9_]); the text is escaped for a Scheme string.
        [[ "$name" =~ ^[a-z0-9_]+$ ]] || { echo "festival_say: bad name '$name'" >&2; exit 1; }
        text="${text//\\/\\\\}"
        text="${text//\"/\\\"}"
        printf '(utt.save.wave (utt.synth (Utterance Text "%s")) "%s/%s.wav" (quote riff))\n' \
            "$text" "$out" "$name"
    done
} >"$script"
festival -b "$script"
