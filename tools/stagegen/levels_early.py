"""Normal levels 1-24 and bonus levels 1-8. Run: python3 tools/stagegen/levels_early.py [names...]"""
import sys

from stagekit import Stage, tutorial_canvas
from tables import set_rows

LEVELS = {}   # level -> [(name, band)]
BONUS = {}
BUILDERS = {}


def stage(level, slot, band):
    def wrap(fn):
        name = "L%dS%d" % (level, slot) if level > 0 else "B%d" % slot
        BUILDERS[name] = fn
        (LEVELS.setdefault(level, {}) if level > 0 else BONUS.setdefault(slot, {}))[slot if level > 0 else 1] = (name, band)
        return fn
    return wrap


def normal(name, rich=False):
    s = Stage(name, color="Rich" if rich else "Normal")
    s.floor()
    return s


def bonus(name, hx, hy, bx, by):
    s = Stage(name, root="BonusStage", color="Bonus", ball="#ball", rope="#bonusRope", revivePos=[bx, by, 0])
    s.rope(hx, hy, rid="bonusRope")
    s.ball(bx, by)
    s.floor()
    return s


def keep(level, slot, band):
    name = "L%dS%d" % (level, slot)
    LEVELS.setdefault(level, {})[slot] = (name, band)


# Level 1: one rope ---------------------------------------------------------
keep(1, 1, "tutorial")
keep(1, 2, "medium")


@stage(1, 3, "tutorial")
def _():
    s = normal("L1S3")
    s.rope(-6, 13)
    s.ball(-6, 5)
    s.slope(-8.5, -1.5, -1, -5)
    s.shelf(1.5, -5, 5)
    s.pins(0.4, -5, 3)
    s.pins(6.2, -12, 2)
    s.block(8.8, -9, 0.6, 6)
    return s


@stage(1, 4, "tutorial")
def _():
    s = normal("L1S4", rich=True)
    s.rope(5, 13)
    s.ball(5, 5)
    s.slope(8, -0.5, 1.5, -4)
    s.shelf(-2.5, -6.5, 5)
    s.pins(-1.2, -6.5, ["GoldPin", "CrownPin", "GoldPin"], step=-1.2)
    s.pins(-7.0, -12, 2, step=-1.2)
    s.block(-8.8, -9, 0.6, 6)
    return s


# Level 2: two ropes, two bodies ---------------------------------------------
@stage(2, 1, "tutorial")
def _():
    s = Stage("L2S1", root="TutorialStage", color="Normal", tutorialCanvas="#canvas", finger="#finger",
              firstShownLevelNum=2)
    s.floor()
    s.rope(0, 13)
    s.ball(0, 4)
    s.slope(-2, -1, 4, -4.5)
    s.shelf(6.4, -7, 4.4)
    s.pins(5.2, -7, 3)
    s.block(8.8, -4, 0.6, 6)
    s.extra_children.append(tutorial_canvas("L2S1"))
    return s


@stage(2, 2, "medium")
def _():
    s = normal("L2S2")
    s.rope(-7, 13)
    s.rope(-1, 13)
    s.ball(-4, 7)
    s.slope(-6.5, -1, -1, -3.5)
    s.zigzag(1, -1, -3.5, 6, 3, 2)
    return s


@stage(2, 3, "medium")
def _():
    s = normal("L2S3")
    s.rope(6, 13)
    s.ball(6, 7)
    s.rope(-2.2, 13, target="ball2")
    s.ball(-2.2, -4.5, bid="ball2")
    s.slope(8.5, 0, 3.5, -2)
    s.zigzag(-1, 3.5, -2, 5, 3, 2, drop=3)
    return s


@stage(2, 4, "hard")
def _():
    s = normal("L2S4", rich=True)
    s.rope(8, 13)
    s.rope(3, 13)
    s.ball(5.5, 8)
    s.slope(8.3, 2, 3, -1.5)
    s.zigzag(-1, 3, -1.5, 5, ["GoldPin", "CrownPin", "GoldPin"], 3, drop=5)
    return s


# Level 3: gold pins on shelves and towers ----------------------------------
@stage(3, 1, "easy")
def _():
    s = normal("L3S1")
    s.rope(-5, 13)
    s.ball(-5, 6)
    s.slope(-7, -0.5, -2, -3)
    s.zigzag(1, -2, -3, 4.5, ["BasePin", "GoldPin"], ["GoldPin", "BasePin"], drop=3.5)
    s.key(2, -7)
    return s


@stage(3, 2, "medium")
def _():
    s = normal("L3S2")
    s.rope(8, 13)
    s.rope(3, 13)
    s.ball(5.5, 7)
    s.slope(8, -1, 3, -3.5)
    s.zigzag(-1, 3, -4.5, 5, ["GoldPin", "BasePin", "GoldPin"], 2, drop=3)
    return s


@stage(3, 3, "medium")
def _():
    s = normal("L3S3")
    s.rope(8, 13)
    s.rope(2, 13)
    s.ball(5, 6)
    s.slope(7, -1, 1, -3)
    s.add("furniture/Pillar", -0.5, -9)
    s.pins(-0.5, -6, ["GoldPin"])
    s.add("furniture/Pillar", -3.5, -10)
    s.pins(-3.5, -7, ["GoldPin"])
    s.pins(-6.5, -12, 3, step=-1.2)
    return s


@stage(3, 4, "hard")
def _():
    s = normal("L3S4", rich=True)
    s.rope(-8, 12)
    s.rope(-4, 13)
    s.rope(0, 12)
    s.ball(-4, 6)
    s.slope(-6, -1, -1, -3.5)
    s.zigzag(1, -1, -3.5, 5.5, ["GoldPin", "CrownPin", "GoldPin"], ["BasePin", "GoldPin", "BasePin"])
    return s


def main(names):
    for name, fn in BUILDERS.items():
        if names and name not in names:
            continue
        fn().write()
    set_rows("NormalLevelTable.json", {lv: [row[k] for k in sorted(row)] for lv, row in LEVELS.items()})
    if BONUS:
        set_rows("BonusLevelTable.json", {b: [row[1]] for b, row in BONUS.items()})


if __name__ == "__main__":
    main(sys.argv[1:])
