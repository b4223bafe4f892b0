#!/usr/bin/env bash
# What the Russian voice is given to read for a shown line: the shown text keeps its
# typography, the voice wants words it knows and punctuation it pauses on.
#
# Usage: tools/voices/speech_text.sh DICT < lines > speech   (one line in, one line out)
# DICT is the voice's lexicon: a hyphenated word it lists ("какой-то") is read as one word,
# any other hyphen ("медленно-медленно", "Бип-бип") parts two words.
set -euo pipefail

dict="${1:?usage: speech_text.sh DICT}"
[[ -r "$dict" ]] || { echo "speech_text: cannot read $dict" >&2; exit 1; }

# The lexicon's hyphenated words, for the awk below to keep.
known="$(mktemp)"
trap 'rm -f "$known"' EXIT
grep -o '^("[^" ]*-[^" ]*"' "$dict" | cut -c3- | tr -d '"' >"$known"

# Lower case first: the voice spells a word in capitals letter by letter.
sed -E '
    s/.*/\L&/
    s/10 000/десять тысяч/g
    s/ о чем/ о чём/g
    s/п-п-/по, по, /g
    s/реко-о-орд/рекорд/g
    s/з{3,}/ззз/g
    s/\?!/?/g; s/!\.\.|!…/!/g; s/!{2,}/!/g
    s/…([ ]+[[:lower:]])/,\1/g
    s/…/./g
    s/ [–-] /, /g
    s/  +/ /g
' | LC_ALL=C.UTF-8 awk -v known="$known" '
BEGIN { while ((getline word < known) > 0) keep[word] = 1 }
{
    out = ""
    for (i = 1; i <= NF; ++i) {
        word = $i
        bare = word
        gsub(/[,.!?;:]+$/, "", bare)
        if (index(bare, "-") && !(bare in keep)) gsub(/-/, " ", word)
        out = out (i > 1 ? " " : "") word
    }
    print out
}'
