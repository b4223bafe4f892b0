#!/usr/bin/env python3
"""Writes assets/prefabs/PhrasePlayer.json, the template of the voice player.

The clip arrays follow the voice table (tools/voices/voice_lines.tsv, the source of
src/banter/VoiceMap.cpp): slot N of a speaker holds that speaker's recording N, named as
VoiceMap.cpp names it (voices/rabbit_NN.ogg, voices/wolf_NNN.ogg), and the English arrays
the same names under voices/en/; a slot no line uses is null. The array lengths come from VoiceMap.h. Run it after the voice table changes;
`--check` only reports whether the committed file is current.
"""
import csv
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "tools" / "voices" / "voice_lines.tsv"
HEADER = ROOT / "src" / "banter" / "VoiceMap.h"
ASSETS = ROOT / "assets"
OUT = ASSETS / "prefabs" / "PhrasePlayer.json"

# speaker in the table -> (clip array field, slot-count constant, digits in the file name)
SPEAKERS = {
    "wolf": ("WolfPhrases", "kWolfVoiceSlots", 3),
    "rabbit": ("RabbitPhrases", "kRabbitVoiceSlots", 2),
}


def fail(message):
    sys.exit(f"gen_phrase_player_prefab: {message}")


def slot_counts():
    text = HEADER.read_text(encoding="utf-8")
    counts = {}
    for speaker, (_, constant, _) in SPEAKERS.items():
        match = re.search(rf"\b{constant}\s*=\s*(\d+)", text)
        if not match:
            fail(f"{HEADER}: no {constant}")
        counts[speaker] = int(match.group(1))
    return counts


def used_slots():
    used = {speaker: set() for speaker in SPEAKERS}
    with TABLE.open(encoding="utf-8", newline="") as table:
        for row in csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE):
            speaker = row["speaker"]
            if speaker not in used:
                fail(f"{TABLE}: unknown speaker {speaker!r}")
            used[speaker].add(int(row["slot"], 10))
    return used


def clip_array(speaker, count, used, folder):
    digits = SPEAKERS[speaker][2]
    clips = []
    for slot in range(count):
        if slot not in used:
            clips.append(None)
            continue
        path = f"{folder}/{speaker}_{slot:0{digits}d}.ogg"
        if not (ASSETS / path).is_file():
            fail(f"slot {slot} of the {speaker} has no recording {path}")
        clips.append(f"sound:{path}")
    beyond = sorted(s for s in used if s >= count)
    if beyond:
        fail(f"{speaker} slots {beyond} lie beyond the {count} of VoiceMap.h")
    return clips


def render():
    counts = slot_counts()
    used = used_slots()
    player = {"type": "PhrasePlayer"}
    for speaker, (field, _, _) in SPEAKERS.items():
        player[field] = clip_array(speaker, counts[speaker], used[speaker], "voices")
    # The English recordings have the Russian ones' names, in their own folder.
    for speaker, (field, _, _) in SPEAKERS.items():
        player[field + "English"] = clip_array(speaker, counts[speaker], used[speaker],
                                               "voices/en")
    prefab = {
        "name": "PhrasePlayer",
        "position": [0, 0, 0],
        "components": [
            {"type": "AudioSource", "volume": 1.0, "loop": False, "playOnAwake": False,
             "group": "Voices"},
            player,
        ],
    }
    head = ("// The voice player's template: one audio source and the recordings by slot.\n"
            "// Written by tools/gen_phrase_player_prefab.py from the voice table.\n")
    return head + json.dumps(prefab, ensure_ascii=False, indent=2) + "\n"


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        if not OUT.is_file() or OUT.read_text(encoding="utf-8") != text:
            fail(f"{OUT.relative_to(ROOT)} is stale; run tools/gen_phrase_player_prefab.py")
        return
    OUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
