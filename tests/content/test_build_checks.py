#!/usr/bin/env python3
"""The content build must refuse chains that run dry, pictures that do not decode, a word written
two ways, two words of a lesson drawn alike, a phrase that offers a second right tile, letter
writing that shows its answer and a name without its Russian form, naming the file and the reason.
The planted faults lie in fixtures/. (Dictionaries an activity cannot play are refused by the
application's own rules, which validate_content applies: tests/data/tst_activity_kinds.cpp.)"""
import json
import os
import sys
import tempfile
import unittest
from pathlib import Path

FIXTURES = Path(__file__).resolve().parent / "fixtures"
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "content" / "tools"))
import build_content as bc  # noqa: E402

# The activity kinds come from the application's validator, as in the build.
bc.use_validator(os.environ["WORDLANE_VALIDATOR"])


def words(*names, **answers):
    """Dictionary items; answers maps a name to its nameAnswer."""
    items = []
    for n, name in enumerate(names, 1):
        item = {"id": n, "name": name, "transcription": "", "image": f"/fake/{n}"}
        if name in answers:
            item["nameAnswer"] = answers[name]
        items.append(item)
    return {"name": "test", "items": items}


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


class PlantedFaults(unittest.TestCase):
    """Each fixture holds one fault; the build names the file, the place and the words."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.painter = bc.Painter(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def refusal(self, build, *args):
        with self.assertRaises(bc.ContentError) as e:
            build(*args)
        return str(e.exception)

    def test_two_words_of_a_lesson_drawn_alike(self):
        # the second cat differs from the first only by its variation selector
        message = self.refusal(bc.build_dict, "pets", str(FIXTURES / "shared_picture.tsv"), self.painter, [])
        self.assertIn("shared_picture.tsv:6: 'kitten' has the picture of 'cat' (line 5)", message)

    def test_a_word_written_two_ways(self):
        table, _ = bc.build_dict("farm_words", str(FIXTURES / "two_transcriptions.tsv"), self.painter, [])
        scene = bc.build_scene("farm", str(FIXTURES / "two_transcriptions_scene.json"), self.painter)
        docs = {"dict": {"farm_words": table}, "explore": {"farm": scene}}
        message = self.refusal(bc.check_transcriptions, bc.transcriptions(docs))
        # letter case does not make two words: "Tree" in the scene is "tree" of the table
        self.assertIn("explore/farm.json: 'Tree' is /triː/ here and /tri/ in dict/farm_words.json", message)
        # one notation throughout passes
        scene["items"][0]["points"][0]["transcription"] = "tri"
        bc.check_transcriptions(bc.transcriptions(docs))

    def test_a_second_right_tile(self):
        fits = bc.read_also_fits(str(FIXTURES / "also_fits.tsv"))
        self.assertEqual(fits, {"better": {"well", "fine"}})
        message = self.refusal(bc.build_inline, "get_well", str(FIXTURES / "second_answer.json"), fits)
        # item 1 offers no tile that fits; item 2 offers "Well" whatever its letter case
        self.assertIn("second_answer.json: item 2: the tile 'well' fills the gap 'better'", message)
        self.assertEqual(bc.build_inline("get_well", str(FIXTURES / "second_answer.json"))["name_ru"],
                         "Выздоравливай")

    def test_a_list_line_without_its_words(self):
        path = os.path.join(self.tmp.name, "also_fits.tsv")
        Path(path).write_text("better\twell\nwatch\n", encoding="utf-8")
        self.assertIn("also_fits.tsv:2", self.refusal(bc.read_also_fits, path))

    def test_letter_writing_that_shows_its_answer(self):
        table, _ = bc.build_dict("ordinals", str(FIXTURES / "spelt_by_picture.tsv"), self.painter, [])
        docs = {"dict": {"ordinals": table}, "inline": {}, "explore": {}}
        module = str(FIXTURES / "spelt_by_picture_module.json")
        message = self.refusal(bc.build_module, "m", module, docs, self.painter, {})
        self.assertIn("category 1, activity 3: ordinals: letter writing would show the answer", message)
        self.assertIn("'second'", message)
        self.assertNotIn("'first'", message)  # it shows its Russian, not its spelling
        # shown by its translation, the word no longer gives itself away
        del table["items"][1]["nameAnswer"]
        bc.build_module("m", module, docs, self.painter, {})

    def test_spelt_by_picture_cases(self):
        cases = [
            # item, spelt by its picture
            ({"name": "second", "image": "/fake/2", "nameAnswer": "2nd"}, True),
            ({"name": "think", "image": "/fake/t", "nameAnswer": "(th)ink"}, True),
            ({"name": "cat", "image": "/fake/c"}, True),  # no translation: the word itself shows
            ({"name": "cat", "image": "/fake/c", "translates": bc.ru("кошка")}, False),
            ({"name": "red", "bg": "#FF0000"}, False),
            ({"name": "dog", "image": "/images/dict/a/dog.png", "nameAnswer": "dog"}, False),
        ]
        for item, spelt in cases:
            with self.subTest(item=item):
                self.assertEqual(bc.spelt_by_picture({"items": [item]}), [item["name"]] if spelt else [])

    def test_a_panel_without_its_russian_name(self):
        message = self.refusal(bc.build_scene, "farm", str(FIXTURES / "no_russian_name_scene.json"), self.painter)
        self.assertIn("no_russian_name_scene.json: panel 1: 'Field' has no Russian name", message)

    def test_module_names_carry_their_russian(self):
        table, _ = bc.build_dict("ordinals", str(FIXTURES / "spelt_by_picture.tsv"), self.painter, [])
        del table["items"][1]["nameAnswer"]
        docs = {"dict": {"ordinals": table}, "inline": {}, "explore": {}}
        src = json.loads((FIXTURES / "spelt_by_picture_module.json").read_text(encoding="utf-8"))
        out = bc.build_module("m", str(FIXTURES / "spelt_by_picture_module.json"), docs, self.painter, {})
        self.assertEqual((out["name_ru"], out["cats"][0]["name_ru"], out["cats"][0]["activities"][2]["name_ru"]),
                         ("Числа", "Пишем", "Пишем порядковые"))
        del src["cats"][0]["activities"][1]["name_ru"]
        path = os.path.join(self.tmp.name, "m.json")
        Path(path).write_text(json.dumps(src, ensure_ascii=False), encoding="utf-8")
        message = self.refusal(bc.build_module, "m", path, docs, self.painter, {})
        self.assertIn("category 1, activity 2: 'Yes or no' has no Russian name", message)


if __name__ == "__main__":
    unittest.main()
