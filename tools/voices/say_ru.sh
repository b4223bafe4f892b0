#!/usr/bin/env bash
# Reads Russian lines aloud with festival's Russian voice, built from recordings of a human
# speaker, with the stress fixes of stress.scm.
#
# Usage: tools/voices/say_ru.sh OUT_DIR < speech   (lines "name<TAB>text"; writes OUT_DIR/name.wav)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exec "$here/festival_say.sh" "${1:?usage: say_ru.sh OUT_DIR}" '(voice_msu_ru_nsh_clunits)' \
    "(load \"$here/stress.scm\")"
