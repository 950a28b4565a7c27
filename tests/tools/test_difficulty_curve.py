"""tools/difficulty-curve on small reports: the table's means and hardest
stages, stages without measures, the rewritten section of a document and
the errors a designer can run into."""

import importlib.machinery
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import types
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "tools", "difficulty-curve")


def load_script():
    # The script has no .py suffix, so it is loaded by hand.
    loader = importlib.machinery.SourceFileLoader("difficulty_curve", SCRIPT)
    module = types.ModuleType("difficulty_curve")
    module.__file__ = SCRIPT
    loader.exec_module(module)
    return module


curve = load_script()


def stage(level, index, single=None, double=None, level_type="Normal", name=None):
    s = {"stage": "%s level %d stage %d" % (level_type, level, index),
         "template": "stages/" + (name or ("L%dS%d" % (level, index) if level_type == "Normal" else "B%d" % level)),
         "levelType": level_type, "level": level, "index": index, "passed": single is not None}
    if single is not None:
        s["singleShare"] = single
        s["doubleShare"] = double if double is not None else single
    return s


REPORT = {"passed": 8, "failed": 1, "stages": [
    stage(1, 1, 1.0), stage(1, 2, 0.75), stage(1, 3, 0.5), stage(1, 4, 0.25),
    # Two stages of level 2 at 0 %: the lower double share is the harder.
    stage(2, 1, 0.5), stage(2, 2, 0.0, 0.25), stage(2, 3, 0.0, 0.125), stage(2, 4, None),
    stage(1, 1, 0.875, level_type="Bonus"),
]}


class Run:
    def __init__(self, test):
        self.dir = tempfile.mkdtemp(prefix="difficulty-curve-")
        test.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(data if isinstance(data, str) else json.dumps(data))
        return self.path(name)

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return f.read()

    def script(self, *args):
        return subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True, text=True)


class TableTests(unittest.TestCase):
    def test_rows_give_the_mean_and_the_hardest_stage(self):
        lines = curve.markdown(REPORT["stages"]).splitlines()
        rows = {line.split("|")[1].strip(): line for line in lines if line.startswith("| ") and "---" not in line}
        self.assertIn("| 1 | 62 % | L1S4 (stage 4, 25 % single, 25 % double) |", lines)
        # The unmeasured stage counts in no mean and is said so.
        self.assertIn("| 2 | 17 % (3 of 4 stages measured) | L2S3 (stage 3, 0 % single, 12 % double) |", lines)
        self.assertIn("| bonus level | mean aimed single share | hardest stage |", lines)
        self.assertTrue(any(line.startswith("| 1 | 88 % | B1 ") for line in lines), rows)
        self.assertIn("8 of 9 stages measured, 2 normal and 1 bonus levels", " ".join(lines[:3]))

    def test_a_level_with_nothing_measured_says_so(self):
        lines = curve.markdown([stage(3, 1, None), stage(3, 2, None)]).splitlines()
        self.assertIn("| 3 | not measured | - |", lines)

    def test_levels_come_in_order_whatever_the_report_order(self):
        stages = [stage(10, 1, 0.2), stage(2, 1, 0.4), stage(9, 2, 0.1), stage(9, 1, 0.3)]
        levels = [r["level"] for r in curve.levels(stages, "Normal")]
        self.assertEqual(levels, [2, 9, 10])
        self.assertEqual([s["index"] for s in curve.levels(stages, "Normal")[1]["stages"]], [1, 2])


class DocumentTests(unittest.TestCase):
    def test_only_the_marked_section_is_rewritten_and_again_the_same(self):
        run = Run(self)
        report = run.write("report.json", REPORT)
        doc = run.write("design.md", "# Title\n\nBefore.\n\n%s\nold table\n%s\n\nAfter.\n" % (curve.BEGIN, curve.END))
        picture = run.path("curve.png")
        for _ in range(2):
            result = run.script(report, "--doc", doc, "--doc-picture", picture)
            self.assertEqual(result.returncode, 0, result.stderr)
        text = run.read("design.md")
        self.assertTrue(text.startswith("# Title\n\nBefore.\n\n" + curve.BEGIN + "\n"))
        self.assertTrue(text.endswith(curve.END + "\n\nAfter.\n"))
        self.assertNotIn("old table", text)
        self.assertEqual(text.count("| 1 | 62 % |"), 1)
        self.assertIn("](curve.png)", text)
        with open(picture, "rb") as f:
            head = f.read(24)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", head[16:24]), (1200, 560))

    def test_markdown_and_picture_files(self):
        run = Run(self)
        report = run.write("report.json", REPORT)
        result = run.script(report, "--markdown", run.path("curve.md"), "--picture", run.path("curve.png"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("![The difficulty curve: mean single share per level](curve.png)", run.read("curve.md"))
        self.assertTrue(os.path.getsize(run.path("curve.png")) > 0)
        self.assertFalse([n for n in os.listdir(run.dir) if n.endswith(".tmp") or ".tmp." in n])


class ErrorTests(unittest.TestCase):
    def test_errors_name_the_file_and_write_nothing(self):
        run = Run(self)
        good = run.write("report.json", REPORT)
        unmarked = run.write("unmarked.md", "# No section here\n")
        cases = [
            ([run.write("broken.json", "{\"stages\": [")], "broken.json is not valid JSON"),
            ([run.write("other.json", {"passed": 1})], "expected an object with a list \"stages\""),
            ([run.write("empty.json", {"stages": []})], "lists no stages"),
            ([run.path("absent.json")], "absent.json cannot be read"),
            ([good, "--doc", unmarked], "unmarked.md: no section between the lines"),
        ]
        for args, says in cases:
            with self.subTest(says=says):
                result = run.script(*args)
                self.assertEqual(result.returncode, 1)
                self.assertIn(says, result.stderr)
        self.assertEqual(run.read("unmarked.md"), "# No section here\n")


if __name__ == "__main__":
    unittest.main()
