#!/usr/bin/env python3
"""The content build must refuse dictionaries an activity cannot play, chains that run dry and
pictures that do not decode, naming the file and the reason."""
import json
import os
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content" / "tools"))
import build_content as bc  # noqa: E402


def words(*names, **answers):
    """Dictionary items; answers maps a name to its nameAnswer."""
    items = []
    for n, name in enumerate(names, 1):
        item = {"id": n, "name": name, "transcription": "", "image": f"/fake/{n}"}
        if name in answers:
            item["nameAnswer"] = answers[name]
        items.append(item)
    return {"name": "test", "items": items}


class ActivityNeeds(unittest.TestCase):
    CASES = [
        # aType, dictionary, a text the refusal must hold (None: the dictionary is playable)
        ("ListSwipe", words("cat"), None),
        ("ListSwipe", words(), "at least 1 words"),
        ("TFSelect", words("cat", "dog"), None),
        ("TFSelect", words("cat"), "at least 2"),
        ("MatchSelect", words("cat", "dog", "fox"), "at least 4"),
        ("MatchSelect", words("cat", "dog", "fox", "owl"), None),
        ("SimpleSelect", words("cat", "dog", "fox"), "at least 4"),
        # the options beside a question with an answer text must show four different texts
        ("SimpleSelect", words("one", "two", "three", "four", one="1", two="2", three="3"), None),
        ("SimpleSelect", words("one", "uno", "two", "dos", one="1", uno="1", two="2", dos="2"),
         "four different answer texts"),
        ("SimpleSelect", words("one", "two", "three", "four", "five", one="1", two="2"),
         "four different answer texts"),
        ("LetterSelect", words("cat", "(th)ink"), None),
        ("LetterSelect", words("cat", "(th"), "leaves a bracket open"),
        ("LetterSelect", words("cat", "dog", dog=""), "gives no letter"),
        ("LetterSelect", words("cat", "ten", ten="1[0"), "leaves a bracket open"),
        # UNIVERSAL opens every activity of the chooser over the same words
        ("UNIVERSAL", words("cat", "dog", "fox", "owl"), None),
        ("UNIVERSAL", words("cat", "dog", "fox"), "needs at least 4"),
        ("UNIVERSAL", words("one", "two", "three", "four", one="1", two="1"), "four different answer texts"),
        ("UNIVERSAL", words("cat", "dog", "fox", "owl", "(ox"), "bracket open"),
    ]

    def test_cases(self):
        for a_type, doc, expected in self.CASES:
            with self.subTest(a_type=a_type, words=[i["name"] for i in doc["items"]]):
                reason = bc.activity_shortfall(a_type, doc)
                if expected is None:
                    self.assertIsNone(reason)
                else:
                    self.assertIsNotNone(reason)
                    self.assertIn(expected, reason)


class Chain(unittest.TestCase):
    def test_every_ending_begins_four_words(self):
        # a question word that begins and ends with 't' is one of its own four followers
        bc.check_chain(words("tact", "tent", "test", "toast"), "dicts")

    def test_thin_ending_names_the_letter_and_its_words(self):
        doc = words("tact", "tent", "test", "toast", "fox", "box")
        with self.assertRaises(bc.ContentError) as e:
            bc.check_chain(doc, "dicts")
        self.assertIn("'x' begins 0 (after fox, box)", str(e.exception))

    def test_letter_case_counts(self):
        # 'Tom' and 'Tina' begin with 'T', which does not follow 'cat'
        doc = words("cat", "Tom", "Tina", "tiger", "tree", "tram")
        with self.assertRaises(bc.ContentError) as e:
            bc.check_chain(doc, "dicts")
        self.assertIn("'t' begins 3", str(e.exception))
        self.assertIn("'m' begins 0", str(e.exception))

    def test_empty_name(self):
        with self.assertRaises(bc.ContentError):
            bc.check_chain(words("cat", ""), "dicts")


class Pictures(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.out = self.tmp.name
        self.painter = bc.Painter(self.out)
        self.painter.word_picture("🐈", "#FFFFFF", "/images/dict/a/cat.png", "a.tsv:6")

    def tearDown(self):
        self.tmp.cleanup()

    def test_drawn_pictures_pass(self):
        bc.check_pictures(self.out, [("dict/a.json", "/images/dict/a/cat.png")], self.painter.written)

    def test_truncated_picture(self):
        path = os.path.join(self.out, "images/dict/a/cat.png")
        data = Path(path).read_bytes()
        Path(path).write_bytes(data[: len(data) // 2])
        with self.assertRaises(bc.ContentError) as e:
            bc.check_pictures(self.out, [], self.painter.written)
        self.assertIn("images/dict/a/cat.png: the picture does not decode", str(e.exception))

    def test_named_picture_never_drawn(self):
        refs = [("dict/a.json", "/images/dict/a/dog.png")]
        with self.assertRaises(bc.ContentError) as e:
            bc.check_pictures(self.out, refs, self.painter.written)
        self.assertIn("dict/a.json: the picture /images/dict/a/dog.png was never drawn", str(e.exception))

    def test_character_outside_the_colour_font(self):
        with self.assertRaises(bc.ContentError) as e:
            self.painter.word_picture("A", "#FFFFFF", "/images/dict/a/a.png", "a.tsv:7")
        self.assertIn("a.tsv:7", str(e.exception))


class ModuleRefusal(unittest.TestCase):
    """A module that plays a dictionary too small for the activity stops the build at that activity."""

    def test_match_on_three_words(self):
        with tempfile.TemporaryDirectory() as tmp:
            module = {"name": "M", "cats": [{"name": "C", "activities": [
                {"name": "Cards", "aType": "ListSwipe", "rUrl": "pets", "emoji": "🐾", "bgColor": "#8D6E63"},
                {"name": "Yes or no", "aType": "TFSelect", "rUrl": "pets", "emoji": "✅", "bgColor": "#66BB6A"},
                {"name": "Match", "aType": "MatchSelect", "rUrl": "pets", "emoji": "🧩", "bgColor": "#26A69A"},
            ]}]}
            path = os.path.join(tmp, "m.json")
            Path(path).write_text(json.dumps(module), encoding="utf-8")
            docs = {"dict": {"pets": words("cat", "dog", "fox")}, "inline": {}, "explore": {}}
            with self.assertRaises(bc.ContentError) as e:
                bc.build_module("m", path, docs, bc.Painter(tmp), {})
            message = str(e.exception)
            self.assertIn("m.json: category 1, activity 3: pets: MatchSelect needs at least 4", message)


if __name__ == "__main__":
    unittest.main()
