#!/usr/bin/python3
"""Writes tools/voices/voice_lines_en.tsv: the English line of every recorded Russian slot.

The two catalogues of src/banter/PhraseCatalogue.cpp match cell for cell, so the n-th string of
the English one says what the n-th string of the Russian one says; the Russian text names the
slot in tools/voices/voice_lines.tsv. The record line lives in src/banter/PhraseCatalogue.h.

Usage: tools/voices/english_lines.py [--check]   (--check only reports whether the table is current)
"""
import csv
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CATALOGUE = ROOT / "src" / "banter" / "PhraseCatalogue.cpp"
PHRASES = ROOT / "src" / "banter" / "PhraseCatalogue.h"
RUSSIAN = ROOT / "tools" / "voices" / "voice_lines.tsv"
OUT = ROOT / "tools" / "voices" / "voice_lines_en.tsv"

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')


def fail(message):
    sys.exit(f"english_lines: {message}")


def literals(body):
    """The strings of a C++ body in order, adjacent literals joined as the compiler joins them."""
    found, last_end = [], None
    for match in LITERAL.finditer(body):
        text = bytes(match.group(1), "utf-8").decode("unicode_escape").encode("latin-1").decode()
        if last_end is not None and body[last_end:match.start()].strip() == "":
            found[-1] += text
        else:
            found.append(text)
        last_end = match.end()
    return found


def catalogue(source, name):
    start = source.find(f"PhraseCatalogue {name}()")
    end = source.find("\n}\n", start)
    if start < 0 or end < 0:
        fail(f"{CATALOGUE}: no {name}")
    return literals(source[start:end])


def record_lines():
    source = PHRASES.read_text(encoding="utf-8")
    lines = {}
    for language in ("Russian", "English"):
        match = re.search(rf'k{language}RecordLine = "((?:[^"\\]|\\.)*)"', source)
        if not match:
            fail(f"{PHRASES}: no k{language}RecordLine")
        lines[language] = match.group(1)
    return lines["Russian"], lines["English"]


def render():
    source = CATALOGUE.read_text(encoding="utf-8")
    russian, english = catalogue(source, "MakeRussian"), catalogue(source, "MakeEnglish")
    if len(russian) != len(english):
        fail(f"the catalogues hold {len(russian)} and {len(english)} strings")
    pairs = list(zip(russian, english)) + [record_lines()]
    english_of = {}
    for ru, en in pairs:
        english_of.setdefault(ru, en)
    rows = ["speaker\tslot\ttext"]
    with RUSSIAN.open(encoding="utf-8", newline="") as table:
        for row in csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE):
            text = english_of.get(row["text"])
            if text is None:
                fail(f"{row['speaker']} slot {row['slot']} has no English line")
            if "\t" in text:
                fail(f"a tab in {text!r}")
            rows.append(f"{row['speaker']}\t{row['slot']}\t{text.replace(chr(10), ' ')}")
    return "\n".join(rows) + "\n"


def main():
    text = render()
    if sys.argv[1:] == ["--check"]:
        current = OUT.read_text(encoding="utf-8") if OUT.exists() else ""
        sys.exit(0 if current == text else f"english_lines: {OUT} is out of date")
    if sys.argv[1:]:
        sys.exit(__doc__)
    OUT.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
