#!/usr/bin/env bash
# Takes the AppStream screenshots (desktop/screenshots/) with the headless driver: the menu, the
# first level with the autoplayer playing (an egg on its way to the basket), the classic mode.
# Usage: tools/gen_screenshots.sh BINARY
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$1"
out="$root/desktop/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
"$binary" --headless --script - --data "$data" --lang English --seed 3 --size 1280x720 --bot <<SCRIPT
tap Accept
run 8
screenshot $out/menu.png
tap GameA
run 0.5
tap Yes
run 24.3
screenshot $out/level.png
load classic/level_1
run 6
screenshot $out/classic.png
SCRIPT
