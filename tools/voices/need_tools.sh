#!/usr/bin/env bash
# Makes sure the voice tools are there: festival with its Russian and US English voices, sox
# with Ogg Vorbis, ffmpeg for the loudness. Installs the missing Debian packages where it may (root, apt-get).
set -euo pipefail

voice=/usr/share/festival/voices/russian/msu_ru_nsh_clunits
english=/usr/share/festival/voices/us/cmu_us_slt_arctic_hts
have() {
    command -v festival >/dev/null && [[ -d "$voice" && -d "$english" ]] &&
        command -v sox >/dev/null && command -v ffmpeg >/dev/null && command -v md5sum >/dev/null &&
        [[ "$(sox -h 2>&1 || true)" == *vorbis* ]]
}
have && exit 0
packages=(festival festvox-ru festvox-us-slt-hts sox libsox-fmt-all ffmpeg)
if [[ "$(id -u)" -eq 0 ]] && command -v apt-get >/dev/null; then
    # Another install may hold the lock for a while.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${packages[@]}" && break
        sleep 15
    done
fi
have || { echo "need_tools: install ${packages[*]} (apt-get install -y)" >&2; exit 1; }
