#!/usr/bin/env bash
# Reads English lines aloud with festival's US English HTS voice. Numbers, dashes and the
# ellipsis are spelled the way the voice should read them.
#
# Usage: tools/voices/say_en.sh OUT_DIR < speech   (lines "name<TAB>text"; writes OUT_DIR/name.wav)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:?usage: say_en.sh OUT_DIR}"
while IFS=$'\t' read -r name text; do
    text="${text//10 000/ten thousand}"
    text="${text//…/...}"
    text="${text// - /, }"
    [[ "$text" =~ [0-9] ]] && { echo "say_en: digits left in '$text'" >&2; exit 1; }
    printf '%s\t%s\n' "$name" "$text"
done | "$here/festival_say.sh" "$out" '(voice_cmu_us_slt_arctic_hts)'
