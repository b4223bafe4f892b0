# shellcheck shell=bash
# The three voices, sourced by tools/gen_voices.sh and tools/gen_shell_voice.sh. Each starts
# from the same recorded-speech Russian voice (tools/voices/say_ru.sh) and is shaped by sox;
# sox's pitch shifts the formants with the pitch, which is what makes a body larger or smaller.
#
# The wolf: lower, with chest and the top rolled off.
wolf_fx=(tempo -s 1.05 pitch -330 bass +4 120 equalizer 3000 1.2q -2 lowpass 5500)
# The rabbit: higher, quicker and brighter.
rabbit_fx=(tempo -s 1.3 pitch 650 highpass 160 treble +3 3500)
# The robot double: the rabbit's register, clipped, ringing in a short metal tube and buzzing.
robot_fx=(tempo -s 1.2 pitch 380 overdrive 6 20 echo 0.8 0.9 5 0.55 7 0.4 tremolo 65 45
    highpass 200)
# All: trim the silence around a line and shorten the pauses inside it to 0.2 s. The banter
# shows a line every 1.5 s at the quickest: a longer one overlaps the next speaker.
trim_fx=(silence -l 1 0.02 -45d -1 0.2 -45d reverse silence 1 0.02 -45d reverse)
# One loudness for every voice (EBU R128, two passes): the music plays its -14 LUFS at 0.3
# (about -24) and ducks to 0.1 under a voice; the effects sit between -12 and -20. The true
# peak leaves room for the 1-2 dB the low-rate Vorbis encoding adds to it. The range only
# decides between one gain and loudnorm's dynamic mode, and a short line's measured range is
# erratic: the widest allowed, so every line gets one gain.
loudness=(I=-17 TP=-2 LRA=50)
quality=-1

# The rabbit's answers in the exchanges that only the robot double holds, in level_5.
robot_lines=(
    "Давно не виделись, биомасса!"
    "Он – приманка. А ты – добыча!"
    "Разбирайся сам, Волк!"
    "Это ты о чем?"
)

voice_of() {
    local speaker="$1" text="$2" line
    if [[ "$speaker" == rabbit ]]; then
        for line in "${robot_lines[@]}"; do
            [[ "$text" == "$line" ]] && { echo robot; return; }
        done
    fi
    echo "$speaker"
}

voice_fx_of() {
    case "$1" in
        wolf) echo "${wolf_fx[*]}" ;;
        rabbit) echo "${rabbit_fx[*]}" ;;
        robot) echo "${robot_fx[*]}" ;;
        wolf_en) echo "${wolf_en_fx[*]}" ;;
        rabbit_en) echo "${rabbit_en_fx[*]}" ;;
        robot_en) echo "${robot_en_fx[*]}" ;;
        *) echo "recipes: no voice '$1'" >&2; return 1 ;;
    esac
}

# What a recording depends on besides its text: a change here, or in how the text is read
# (speech_text.sh, stress.scm), records it again.
recipe_of() {
    local here reading
    here="$(dirname "${BASH_SOURCE[0]}")"
    reading="$(cat "$here/speech_text.sh" "$here/stress.scm" | md5sum | cut -c1-8)"
    echo "festival msu_ru $reading | $(voice_fx_of "$1") | ${trim_fx[*]} | limit 0.5" \
        "| loudnorm ${loudness[*]} | q$quality"
}

# The rate of the recordings; the English ones are 16 kHz (their voice has nothing above 8 kHz
# worth the bytes, and the assets have a size budget).
voice_rate=22050

# render VOICE RAW.wav OUT.ogg [extra sox effects after the loudness]
render_voice() {
    local voice="$1" raw="$2" out="$3"
    shift 3
    local base="${out%.ogg}" fx samples
    read -r -a fx <<<"$(voice_fx_of "$voice")"
    sox -R -V1 "$raw" -c 1 -b 16 "$base.shaped.wav" "${fx[@]}" "${trim_fx[@]}" rate "$voice_rate" gain -n -1
    samples="$(soxi -s "$base.shaped.wav")"
    # A look-ahead limiter takes the plosives' spikes down 6 dB: speech peaks 15-18 dB over
    # its loudness, too much for one level at this true peak without loudnorm's own dynamic
    # mode, which pumps on lines this short. loudnorm measures in 3 s windows and misjudges a
    # shorter input by tens of dB, so both passes see the line with 3 s of quiet after it
    # (ignored by the gated measure), which is cut off again at the end.
    ffmpeg -nostdin -hide_banner -loglevel error -y -i "$base.shaped.wav" \
        -af "alimiter=limit=0.5:attack=1:release=40:level=false:latency=true,apad=pad_dur=3" \
        -c:a pcm_s16le "$base.limited.wav"
    local target measured
    target="$(IFS=:; echo "${loudness[*]}")"
    # Pass one measures; pass two applies the measured values as one gain for the line.
    measured="$(ffmpeg -nostdin -hide_banner -nostats -i "$base.limited.wav" \
        -af "loudnorm=$target:print_format=json" -f null - 2>&1 |
        awk '/^\{/,/^\}/' | tr -d ' \n\t"{}')"
    field() { sed -E "s/.*$1:([^,]*).*/\1/" <<<"$measured"; }
    # A line under 3 s has no loudness range (0.00), which loudnorm takes for "not measured"
    # and answers with its dynamic mode; the range only decides the mode, so a floor is safe.
    local lra
    lra="$(awk -v r="$(field input_lra)" 'BEGIN { print (r < 0.1 ? 0.1 : r) }')"
    local apply
    apply="loudnorm=$target:measured_I=$(field input_i):measured_TP=$(field input_tp)"
    apply+=":measured_LRA=$lra:measured_thresh=$(field input_thresh)"
    apply+=":offset=$(field target_offset):linear=true:print_format=json"
    ffmpeg -nostdin -hide_banner -nostats -y -i "$base.limited.wav" -af "$apply" \
        -ar "$voice_rate" -ac 1 -c:a pcm_s16le "$base.level.wav" 2>"$base.pass2.txt"
    if ! grep -q '"normalization_type" : "linear"' "$base.pass2.txt"; then
        echo "recipes: $(basename "$out"): loudnorm fell back to dynamic mode" >&2
    fi
    # Repeatable mode: the same serial number and dither every run, so a re-run changes no byte.
    sox -R -V1 "$base.level.wav" -C "$quality" "$out" trim 0 "${samples}s" "$@"
    rm -f "$base.shaped.wav" "$base.limited.wav" "$base.level.wav" "$base.pass2.txt"
}

# The English voices start from festival's US English HTS voice: by measure
# (measure_voices.py) the cleanest of Debian's English voices, HNR about 15 dB against 9-10 for
# the diphone voices, with the fewest pitch breaks. It is a higher voice than the Russian one,
# so the wolf goes further down and the rabbit less far up to meet the Russian registers
# (about 110 Hz and 200 Hz).
wolf_en_fx=(tempo -s 1.15 pitch -800 bass +4 120 equalizer 3000 1.2q -2 lowpass 5500)
rabbit_en_fx=(tempo -s 1.35 pitch 350 highpass 160 treble +3 3500)
robot_en_fx=(tempo -s 1.25 pitch 150 overdrive 6 20 echo 0.8 0.9 5 0.55 7 0.4 tremolo 65 45
    highpass 200)

recipe_of_en() {
    local here
    here="$(dirname "${BASH_SOURCE[0]}")"
    echo "festival slt $(md5sum <"$here/say_en.sh" | cut -c1-8) | $(voice_fx_of "$1") |" \
        "${trim_fx[*]} | rate $voice_rate | limit 0.5 | loudnorm ${loudness[*]} | q$quality"
}
