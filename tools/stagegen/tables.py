"""Writes rows into the level tables, leaving other rows as they stand."""
import json
import os

from stagekit import ROOT

TABLES = os.path.join(ROOT, "assets", "resources", "Tables")


def set_rows(table, rows):
    """rows: {id: [(stage_name, band), ...]}; a row is replaced or added, rows stay sorted by id."""
    path = os.path.join(TABLES, table)
    with open(path) as f:
        d = json.load(f)
    by_id = {r["id"]: r for r in d["levelInfoList"]}
    for rid, stages in rows.items():
        by_id[rid] = {"id": rid, "distance": 30,
                      "stageList": ["template:stages/" + s for s, _ in stages],
                      "difficultyList": [b for _, b in stages]}
    d["levelInfoList"] = [by_id[k] for k in sorted(by_id)]
    with open(path, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")
