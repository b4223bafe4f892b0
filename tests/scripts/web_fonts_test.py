#!/usr/bin/env python3
"""The web build's cut fonts draw every character of every text the game can show.

The texts are read here as the game reads them (the language tables, the wolf's phrases, the
scenes' text fields, the text tables in the sources), apart from the cutting tool's own scan.
    web_fonts_test.py REPO_ROOT
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from fontTools.ttLib import TTFont

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
FACES = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")
# A C++ string literal, escapes included; raw strings and comments are not texts on screen.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def json_texts(node):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "text" and isinstance(value, str):
                yield value
            else:
                yield from json_texts(value)
    elif isinstance(node, list):
        for item in node:
            yield from json_texts(item)


def game_texts():
    """(where, text) for every text the game shows."""
    assets = os.path.join(ROOT, "assets")
    for table in glob.glob(os.path.join(assets, "Resources", "Localization", "*.xml")):
        for element in ElementTree.parse(table).iter():
            if element.text:
                yield table, element.text
    for phrases in glob.glob(os.path.join(assets, "Resources", "*.txt")):
        with open(phrases, encoding="utf-8") as lines:
            for line in lines:
                yield phrases, line
    for scene in glob.glob(os.path.join(assets, "**", "*.json"), recursive=True):
        with open(scene, encoding="utf-8") as text:
            # Our JSON files may open with // comment lines.
            body = "".join(l for l in text if not l.lstrip().startswith("//"))
            for value in json_texts(json.loads(body)):
                yield scene, value
    for source in glob.glob(os.path.join(ROOT, "src", "**", "*.cpp"), recursive=True):
        with open(source, encoding="utf-8") as lines:
            for line in lines:
                if not line.lstrip().startswith("//"):
                    for literal in LITERAL.findall(line):
                        yield source, literal


class WebFontsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="eggchute-fonts-")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web_fonts.py"),
                        "--assets", os.path.join(ROOT, "assets"),
                        "--sources", os.path.join(ROOT, "src"), "--out", cls.out]
                       + [os.path.join(FONT_FOLDER, face) for face in FACES], check=True)

    @classmethod
    def tearDownClass(cls):
        for face in FACES:
            os.remove(os.path.join(cls.out, face))
        os.rmdir(cls.out)

    def test_every_character_of_every_text_is_in_both_faces(self):
        texts = list(game_texts())
        # The readers found the tables: an empty list would pass anything.
        self.assertTrue(any("Волк" in text or "Ну" in text for _, text in texts))
        for face in FACES:
            cut = TTFont(os.path.join(self.out, face))
            have = set(cut.getBestCmap())
            missing = {}
            for where, text in texts:
                for character in text:
                    if character.isprintable() and not character.isspace() and \
                            ord(character) not in have:
                        missing.setdefault(character, os.path.relpath(where, ROOT))
            with self.subTest(face=face):
                self.assertEqual(missing, {}, "characters the cut font cannot draw, and a file "
                                              "that uses each")

    def test_the_cut_is_a_fraction_of_the_face(self):
        # Both alphabets whole, including letters no text uses yet.
        cut = set(TTFont(os.path.join(self.out, FACES[0])).getBestCmap())
        for letter in "AZaz\u00e9\u0401\u0410\u042f\u0430\u044f\u0451\u0456\u0491\u2026":
            self.assertIn(ord(letter), cut, letter)
        self.assertLess(os.path.getsize(os.path.join(self.out, FACES[0])),
                        os.path.getsize(os.path.join(FONT_FOLDER, FACES[0])) / 4)


if __name__ == "__main__":
    unittest.main()
