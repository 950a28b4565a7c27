#!/usr/bin/env python3
"""Puts level rows into a level table, keeping the file's layout.

    python3 tools/stagegen/rows.py Normal 25 hard,medium,easy,hard
    python3 tools/stagegen/rows.py Bonus 9 easy

A normal row names L<id>S1..S4, a bonus row B<id>; an existing row of that
id is replaced."""
import json
import os
import sys

TABLES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "resources", "Tables")


def put_row(kind, level, bands):
    path = os.path.join(TABLES, "%sLevelTable.json" % kind)
    with open(path) as f:
        table = json.load(f)
    if kind == "Normal":
        stages = ["template:stages/L%dS%d" % (level, i) for i in range(1, 5)]
    else:
        stages = ["template:stages/B%d" % level]
    if len(bands) != len(stages):
        sys.exit("%s level %d needs %d bands" % (kind, level, len(stages)))
    row = {"id": level, "distance": 30, "stageList": stages, "difficultyList": bands}
    rows = [r for r in table["levelInfoList"] if r["id"] != level]
    rows.append(row)
    rows.sort(key=lambda r: r["id"])
    table["levelInfoList"] = rows
    with open(path, "w") as f:
        f.write(json.dumps(table, indent=1) + "\n")


if __name__ == "__main__":
    put_row(sys.argv[1], int(sys.argv[2]), sys.argv[3].split(","))
