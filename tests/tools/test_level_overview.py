"""tools/level-overview over a small picture folder: levels come from the
tables, a row per level; a missing picture is a grey box, a folder without
pictures an error."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "level-overview")
STAGE_COLOUR = (200, 30, 30)


class OverviewTests(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="level-overview-")
        self.addCleanup(shutil.rmtree, self.dir)
        tables = os.path.join(self.dir, "assets", "resources", "Tables")
        os.makedirs(tables)
        # Rows out of id order: the overview sorts them as the game does.
        normal = {"levelInfoList": [
            {"id": 2, "stageList": ["template:stages/L2S1", "template:stages/L2S2"]},
            {"id": 1, "stageList": ["template:stages/L1S1", "template:stages/L1S2"],
             "difficultyList": ["tutorial", "easy"]},
        ]}
        bonus = {"levelInfoList": [{"id": 1, "stageList": ["template:stages/B1"]}]}
        for name, table in (("NormalLevelTable", normal), ("BonusLevelTable", bonus)):
            with open(os.path.join(tables, name + ".json"), "w") as f:
                json.dump(table, f)
        self.pictures = os.path.join(self.dir, "pictures")
        os.makedirs(self.pictures)

    def picture(self, name):
        Image.new("RGB", (54, 96), STAGE_COLOUR).save(os.path.join(self.pictures, name))

    def run_script(self):
        out = os.path.join(self.dir, "overview.png")
        result = subprocess.run([sys.executable, SCRIPT, "--assets", os.path.join(self.dir, "assets"),
                                 self.pictures, out], capture_output=True, text=True)
        return result, out

    def test_every_stage_of_the_tables_has_its_place(self):
        for name in ("level-1-stage-1.png", "level-1-stage-2.png", "level-2-stage-1.png",
                     "bonus-level-1-stage-1.png", "level-9-stage-1.png"):
            self.picture(name)
        result, out = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        # Level 2 stage 2 has no picture; level 9 is in no table.
        self.assertIn("4 of 5 stages drawn", result.stdout)
        with Image.open(out) as im:
            rgb = im.convert("RGB")
            # The palette may move a colour a little.
            red = sum(1 for r, g, b in rgb.getdata() if r > 150 and g < 80 and b < 80)
        # Four small stage pictures, 72 x 128 each (resampled edges aside).
        self.assertGreater(red, 4 * 60 * 110)
        self.assertLess(red, 4 * 72 * 128 + 1)

    def test_a_folder_without_pictures_is_an_error(self):
        result, out = self.run_script()
        self.assertEqual(result.returncode, 1)
        self.assertIn("no stage pictures", result.stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
