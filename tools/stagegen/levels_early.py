"""Normal levels 1-7 and 13-17, bonus levels 1-2 and 5-8. Run: python3 tools/stagegen/levels_early.py [names...]"""
import sys

from stagekit import Stage, bonus, normal, tutorial_canvas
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
    s.zigzag(1, -1, -3.5, 6, 3, 2, tilt=0.15)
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


# Level 4: furniture in the way: boxes, pillars, ramps --------------------
@stage(4, 1, "medium")
def _():
    # Two ropes hold the ball (a retry test relies on that).
    s = normal("L4S1")
    s.rope(-8, 12)
    s.rope(-2, 13)
    s.ball(-5, 7)
    s.slope(-7.5, 0, -2.5, -2.5)
    s.zigzag(1, -2.5, -2.5, 6.5, 2, 3, pillar=True)
    s.add("furniture/Box", 1.9, -1.7)
    return s


@stage(4, 2, "easy")
def _():
    s = normal("L4S2")
    s.rope(5, 13)
    s.ball(5, 6)
    s.slope(7.5, -1, 2.5, -4)
    s.add("furniture/Box", 1.3, -3.3)
    s.add("furniture/Box", 1.3, -1.7)
    s.zigzag(-1, 2.5, -4, 4.5, 2, 2, drop=3.5)
    s.add("furniture/Pillar", -3, 4)
    return s


@stage(4, 3, "easy")
def _():
    s = normal("L4S3")
    s.rope(8, 13)
    s.rope(3, 12)
    s.ball(5.5, 6)
    s.slope(8.3, -1, 4, -2.5)
    end = s.zigzag(-1, 4, -2.5, 4.5, 2, 1, pillar=True, tilt=0.15, drop=5)
    s.add("furniture/Box", end + 0.1, -11.2)
    return s


@stage(4, 4, "hard")
def _():
    s = normal("L4S4", rich=True)
    s.rope(8, 12)
    s.rope(4, 13)
    s.rope(0, 12)
    s.ball(4, 6)
    s.slope(6.5, -0.5, 1.5, -3)
    s.add("furniture/Box", 0.3, -2.4)
    s.zigzag(-1, 1.5, -3, 6, ["GoldPin", "CrownPin", "GoldPin"], ["BasePin", "GoldPin", "BasePin"], pillar=True)
    return s


# Level 5: box towers held by a stopper -------------------------------------
@stage(5, 1, "easy")
def _():
    s = normal("L5S1")
    s.rope(-6, 13)
    s.ball(-6, 6)
    s.slope(-8.5, -0.5, -3, -3)
    end = s.zigzag(1, -3, -3, 6, 2, 2, drop=4, tilt=0.15)
    s.stopper(end - 4.4, -12, [(0, 0.8), (0, 2.4)])
    return s


@stage(5, 2, "easy")
def _():
    s = normal("L5S2")
    s.rope(8, 13)
    s.rope(3, 13)
    s.ball(5.5, 7)
    s.slope(8, -1.5, 3, -4)
    s.zigzag(-1, 3, -4, 5.5, ["BasePin", "GoldPin", "BasePin"], 0, drop=3.5, tilt=0.15)
    s.stopper(5.0, -12, [(0, 0.8), (1.6, 0.8), (0.8, 2.4)])
    s.key(2, -10)
    return s


@stage(5, 3, "medium")
def _():
    s = normal("L5S3")
    s.rope(-2, 13)
    s.rope(-7, 12)
    s.ball(-4, 6)
    s.slope(-7, -1, -2, -3.5)
    end = s.zigzag(1, -2, -3.5, 6.5, 2, 1, drop=4, tilt=0.15)
    s.stopper(end - 3.2, -12, [(0, 0.8), (0, 2.4), (0, 4.0)])
    s.pin(end - 4.6, -11)
    return s


@stage(5, 4, "hard")
def _():
    s = normal("L5S4", rich=True)
    s.rope(7, 12)
    s.rope(3, 13)
    s.rope(-1, 12)
    s.ball(3, 6)
    s.slope(5.5, -1, 1, -3.5)
    end = s.zigzag(-1, 1, -3.5, 6, ["GoldPin", "CrownPin"], 1, drop=4, tilt=0.15)
    s.stopper(end + 2.0, -12, [(0, 0.8), (0, 2.4)])
    s.pin(end + 4.6, -11, "GoldPin")
    return s


# Level 6: seesaws ------------------------------------------------------------
@stage(6, 1, "easy")
def _():
    s = normal("L6S1")
    s.rope(-1.5, 13)
    s.ball(-1.5, 6)
    s.add("furniture/Seesaw", -4, 0)
    s.zigzag(1, 0.5, -2.5, 5, 3, 3, drop=4)
    return s


@stage(6, 2, "medium")
def _():
    s = normal("L6S2")
    s.rope(6.5, 13)
    s.rope(1.5, 13)
    s.ball(4, 7)
    s.add("furniture/Seesaw", 6, 0)
    s.zigzag(-1, 2.4, -2.5, 5, 2, 2, drop=4)
    s.lucky(0, -7)
    return s


@stage(6, 3, "easy")
def _():
    s = normal("L6S3")
    s.rope(-6, 13)
    s.rope(-1, 13)
    s.ball(-3.5, 8)
    s.slope(-7, 0, -2, -2.5)
    s.zigzag(1, -2, -2.5, 3.5, 2, 0, gap=1.4, drop=3.5)
    s.add("furniture/Seesaw", 4.5, -8.5)
    s.pins(5.5, -12, 2)
    s.block(-1.5, -9, 0.6, 6)
    s.pins(-5, -12, 2)
    return s


@stage(6, 4, "hard")
def _():
    s = normal("L6S4", rich=True)
    s.rope(-7, 12)
    s.rope(-3, 13)
    s.rope(1, 12)
    s.ball(-3, 6)
    s.add("furniture/Seesaw", -5.5, -0.5)
    s.zigzag(1, -1.5, -3, 6, ["GoldPin", "CrownPin", "GoldPin"], 3, drop=4)
    return s


# Level 7: rollers -----------------------------------------------------------
@stage(7, 1, "easy")
def _():
    s = normal("L7S1")
    s.rope(-5.5, 13)
    s.ball(-5.5, 8)
    s.add("furniture/Roller", -1, 3.5)
    s.slope(-8.5, -1.5, -2, -4)
    s.zigzag(1, -2, -4, 5.5, 2, 3, tilt=0.15)
    s.key(4, -9.5)
    return s


@stage(7, 2, "medium")
def _():
    s = normal("L7S2")
    s.rope(7, 13)
    s.rope(2, 13)
    s.ball(4.5, 8)
    s.add("furniture/Roller", 2, 3)
    s.slope(8.3, -1.5, 3.5, -3.5)
    s.zigzag(-1, 3.5, -3.5, 5.5, 3, 2, tilt=0.15)
    return s


@stage(7, 3, "medium")
def _():
    s = normal("L7S3")
    s.rope(-7, 13)
    s.rope(-2, 13)
    s.ball(-4.5, 8)
    s.slope(-8, 0, -2.5, -2.5)
    s.add("furniture/Roller", -4.5, 3.5)
    s.zigzag(1, -2.5, -2.5, 5, 2, 3, tilt=0.15, drop=5)
    return s


@stage(7, 4, "hard")
def _():
    s = normal("L7S4", rich=True)
    s.rope(7.5, 12)
    s.rope(4, 13)
    s.rope(0.5, 12)
    s.ball(4, 7)
    s.add("furniture/Roller", 5, 2.5)
    s.slope(8.3, -2, 2.5, -4)
    s.zigzag(-1, 2.5, -4, 6, ["GoldPin", "CrownPin", "GoldPin"], 3, tilt=0.15)
    return s


# Bonus levels: gold pins, one crown ---------------------------------------
G = "GoldPin"


@stage(0, 1, "easy")
def _():
    s = bonus("B1", -5, 13, -5, 6)
    s.slope(-8, -0.5, -2.5, -3)
    s.zigzag(1, -2.5, -3, 6.5, [G, G, "CrownPin", G], [G, G, G], tilt=0.12)
    return s


@stage(0, 2, "easy")
def _():
    s = bonus("B2", 1.5, 13, 1.5, 6)
    s.add("furniture/Seesaw", -1, 0)
    s.zigzag(1, 2.5, -2.5, 5, [G, "CrownPin", G], [G, G, G, G], drop=4, tilt=0.12)
    return s


@stage(0, 5, "easy")
def _():
    s = bonus("B5", 6, 13, 6, 7)
    s.slope(8.3, -1, 3.5, -3.5)
    end = s.zigzag(-1, 3.5, -3.5, 6, [G, G, "CrownPin", G], [G, G], tilt=0.15)
    s.stopper(end + 2.0, -12, [(0, 0.8), (0, 2.4)])
    s.pin(end + 4.6, -11, G)
    return s


@stage(0, 6, "easy")
def _():
    s = bonus("B6", -2, 13, -2, 8)
    s.add("furniture/Roller", 1.5, 3.5)
    s.slope(-5, -1, 0, -3.5)
    s.zigzag(1, 0, -3.5, 5, [G, "CrownPin", G], [G, G, G, G], tilt=0.15)
    return s


@stage(0, 7, "easy")
def _():
    s = bonus("B7", 4, 13, 4, 6)
    s.slope(7.5, -0.5, 2.5, -3)
    s.add("furniture/Box", 1.6, -2.4)
    end = s.zigzag(-1, 2.5, -3, 6.5, [G, G, "CrownPin", G], [G, G, G], pillar=True, tilt=0.12)
    s.add("furniture/Box", end + 4.6, -11.2)
    return s


@stage(0, 8, "easy")
def _():
    s = bonus("B8", -6, 13, -6, 5)
    s.slope(-8.5, -1.5, -1, -5)
    s.slope(-1, -5, 3.5, -5.6)
    s.pins(0.2, -5.2, [G, "CrownPin", G])
    s.pins(5.0, -12, [G, G, G])
    s.block(8.8, -6, 0.6, 12)
    return s


# Level 13: wooden boxes -------------------------------------------------------
def trapdoor(s, x, y, w=2.4):
    """A wooden box plugging a hole in a shelf; y is its centre."""
    s.add("gimmicks/breakables/WoodenBox", x, y)
    s.shelf(x - 1 - w / 2, y + 1, w)
    s.shelf(x + 1 + w / 2, y + 1, w)


@stage(13, 1, "easy")
def _():
    s = normal("L13S1")
    s.rope(-4, 13)
    s.ball(-4, 7)
    trapdoor(s, -4, 2)
    s.slope(-6.5, -2, -1, -4.5)
    s.zigzag(1, -1, -4.5, 5, 2, 2, tilt=0.15)
    return s


@stage(13, 2, "medium")
def _():
    s = normal("L13S2")
    s.rope(7.5, 13)
    s.rope(2.5, 13)
    s.ball(5, 8)
    trapdoor(s, 5, 3, w=1.6)
    s.slope(7.5, -1, 3, -3.5)
    s.zigzag(-1, 3, -3.5, 5.5, 3, 2, tilt=0.15)
    return s


@stage(13, 3, "easy")
def _():
    s = normal("L13S3")
    s.rope(-6, 13)
    s.rope(-1, 13)
    s.ball(-3.5, 8)
    s.slope(-7, 0, -2, -2.5)
    s.zigzag(1, -2, -2.5, 6, 2, 0, drop=3.5, tilt=0.15)
    s.add("gimmicks/breakables/WoodenBox", 4.4, -10.6)
    s.pins(2.0, -12, 2, step=-1.2)
    s.pins(6.2, -12, 1)
    return s


@stage(13, 4, "hard")
def _():
    s = normal("L13S4", rich=True)
    s.rope(7, 12)
    s.rope(3.5, 13)
    s.rope(0, 12)
    s.ball(3.5, 7.5)
    trapdoor(s, 3.5, 2.5, w=1.8)
    s.slope(6, -1, 1.5, -3.5)
    s.zigzag(-1, 1.5, -3.5, 6, ["GoldPin", "CrownPin", "GoldPin"], 3, tilt=0.15)
    return s


# Level 14: explosion boxes ----------------------------------------------------
@stage(14, 1, "easy")
def _():
    s = normal("L14S1")
    s.rope(5, 13)
    s.ball(5, 6)
    s.slope(7.5, -1, 2.5, -3.5)
    end = s.zigzag(-1, 2.5, -3.5, 5, 2, 0, tilt=0.15)
    s.pin(end + 0.8, -11)
    s.add("gimmicks/breakables/ExplosionBox", end + 2.4, -11.2)
    s.pin(end + 4.0, -11, "GoldPin")
    return s


@stage(14, 2, "medium")
def _():
    s = normal("L14S2")
    s.rope(-7, 13)
    s.rope(-2, 13)
    s.ball(-4.5, 7)
    s.slope(-7.5, -0.5, -2.5, -3)
    end = s.zigzag(1, -2.5, -3, 5.5, 2, 0, tilt=0.15)
    s.add("gimmicks/breakables/ExplosionBox", end - 0.9, -11.2)
    s.pins(end - 2.5, -12, ["GoldPin", "BasePin"], step=-1.2)
    return s


@stage(14, 3, "hard")
def _():
    s = normal("L14S3")
    s.rope(3, 13)
    s.ball(3, 7)
    s.slope(5.5, -0.5, 0.5, -3)
    s.zigzag(-1, 0.5, -3, 4.5, 2, 2, tilt=0.15)
    s.rope(6.5, 13, target="boom")
    s.add("gimmicks/breakables/HungExplosionBox", 6.5, 5, oid="boom")
    s.shelf(6.8, -2, 3.4)
    s.pins(6.2, -2, 2)
    return s


@stage(14, 4, "hard")
def _():
    s = normal("L14S4", rich=True)
    s.rope(1, 13)
    s.rope(6, 13)
    s.ball(3.5, 8)
    s.slope(6.5, 0, 1.5, -2.5)
    s.zigzag(-1, 1.5, -2.5, 4.5, ["GoldPin", "CrownPin"], 2, tilt=0.15, drop=5)
    s.rope(-6, 13, target="boom")
    s.add("gimmicks/breakables/HungExplosionBox", -6, 4, oid="boom")
    s.shelf(-6, -1, 3)
    s.pins(-6.6, -1, ["GoldPin", "BasePin"])
    return s


# Level 15: switches and disappearing walls ----------------------------------
@stage(15, 1, "easy")
def _():
    s = normal("L15S1")
    s.rope(-5.5, 13)
    s.ball(-5.5, 6)
    s.slope(-8, -0.5, -3, -3)
    end = s.zigzag(1, -3, -3, 6, 2, 0, tilt=0.15)
    s.switch(-5.5, -1.75, ["wall1"])
    s.wall(end - 0.8, -9, "wall1")
    s.pins(end - 2.2, -12, 3, step=-1.2)
    return s


@stage(15, 2, "hard")
def _():
    s = normal("L15S2")
    s.rope(8, 13)
    s.rope(3, 13)
    s.ball(5.5, 7.5)
    s.slope(8.3, -1, 3.5, -3.5)
    end = s.zigzag(-1, 3.5, -3.5, 5.5, 2, 0, tilt=0.15, drop=4.5)
    s.switch(5.5, -2.5, ["wall1"])
    s.wall(end + 1.0, -9, "wall1")
    s.pins(end + 2.4, -12, 2)
    return s


@stage(15, 3, "hard")
def _():
    s = normal("L15S3")
    s.rope(-6, 13)
    s.ball(-6, 7)
    s.rope(6.6, 13, target="ball2")
    s.ball(6.6, 0, bid="ball2")
    s.slope(-8.5, -0.5, -3, -3)
    end = s.zigzag(1, -3, -3, 5, 2, 0, tilt=0.15)
    s.wall(end - 0.8, -9, "wall1")
    s.pins(end - 2.2, -12, 2, step=-1.2)
    s.switch(6.6, -3.0, ["wall1"])
    s.shelf(6.8, -3.0, 3.6)
    s.block(8.8, -1.5, 0.6, 3)
    return s


@stage(15, 4, "hard")
def _():
    s = normal("L15S4", rich=True)
    s.rope(7, 12)
    s.rope(3.5, 13)
    s.rope(0, 12)
    s.ball(3.5, 7)
    s.slope(6, -1, 1.5, -3.5)
    end = s.zigzag(-1, 1.5, -3.5, 6, ["GoldPin", "CrownPin"], 0, tilt=0.15)
    s.switch(-3.2, -4.4, ["wall1"])
    s.wall(end + 1.0, -9, "wall1")
    s.pins(end + 2.4, -12, ["GoldPin", "BasePin"])
    return s


# Level 16: balloon-borne balls, wind ----------------------------------------
@stage(16, 1, "easy")
def _():
    s = normal("L16S1")
    s.balloon(-5.5, 2)
    s.ball(-5.5, -1)
    s.block(-5.5, 6.5, 4, 0.8)
    s.slope(-8, -2.5, -3, -4.5)
    s.zigzag(1, -3, -4.5, 5.5, 2, 2, tilt=0.15, drop=3.5)
    return s


@stage(16, 2, "medium")
def _():
    s = normal("L16S2")
    s.balloon(6, 3)
    s.ball(6, 0)
    s.block(6, 7.5, 4, 0.8)
    s.rope(2, 12)
    s.slope(8.3, -2, 3.5, -4)
    s.zigzag(-1, 3.5, -4, 5.5, 3, 2, tilt=0.15, drop=3.5)
    return s


@stage(16, 3, "easy")
def _():
    s = normal("L16S3")
    s.balloon(-6, 1)
    s.ball(-6, -2)
    s.add("gimmicks/force/Wind", -4, 4)
    s.block(1, 7, 10, 0.8)
    s.slope(-1.5, -3, 2.5, -4.5)
    s.zigzag(1, 2.5, -4.5, 4, 2, 0, gap=2.4, tilt=0.15, drop=3)
    s.pins(-3.6, -12, 2)
    s.block(-8.8, -9, 0.6, 6)
    return s


@stage(16, 4, "hard")
def _():
    s = normal("L16S4", rich=True)
    s.balloon(-2, 1)
    s.ball(-2, -2)
    s.rope(-7, 10)
    s.rope(3, 10)
    s.block(-2, 6.5, 5, 0.8)
    s.slope(-6, -3.5, -1, -5.5)
    s.zigzag(1, -1, -5.5, 5, ["GoldPin", "CrownPin", "GoldPin"], 2, tilt=0.15, drop=3)
    return s


# Level 17: cars ---------------------------------------------------------------
CAR_SPEED = 8


@stage(17, 1, "easy")
def _():
    s = normal("L17S1")
    s.rope(-7, 3, target="car")
    s.car(-7, -2.0, speed=CAR_SPEED)
    s.shelf(0, -4, 17)
    s.pins(-1.0, -4, ["BasePin", "BasePin", "GoldPin", "BasePin"])
    s.car_retry()
    return s


@stage(17, 2, "easy")
def _():
    s = normal("L17S2")
    s.rope(8, 6, target="car")
    s.rope(4, 6, target="car")
    s.car(6, 0.6, left=True, speed=CAR_SPEED)
    s.slope(8.5, -1.4, 1, -2.6)
    s.pins(2.2, -1.4, 2, step=-1.2)
    s.slope(1.5, -7.5, -8.5, -6.5)
    s.pins(-3.0, -6.8, 3, step=-1.2)
    s.car_retry()
    return s


@stage(17, 3, "easy")
def _():
    s = normal("L17S3")
    s.rope(-8, 7, target="car")
    s.rope(-3, 7, target="car")
    s.car(-5.5, 1.0, speed=CAR_SPEED)
    s.slope(-8.5, -1, 8.5, -5.5)
    for x in (-2.5, -1.3, 3.5, 4.7):
        s.pin(x, -1 - 4.5 * (x + 8.5) / 17 + 1.05, "GoldPin" if x > 4 else "BasePin")
    s.car_retry()
    return s


@stage(17, 4, "hard")
def _():
    s = normal("L17S4", rich=True)
    s.rope(7.5, 6, target="car")
    s.rope(4.5, 7, target="car")
    s.rope(1.5, 6, target="car")
    s.car(4.5, 1.4, left=True, speed=CAR_SPEED)
    s.shelf(4, -0.6, 9)
    s.pins(1.8, -0.6, ["GoldPin", "CrownPin"], step=-1.2)
    s.shelf(-3.5, -7, 10)
    s.pins(-3.0, -7, ["GoldPin", "BasePin", "BasePin"], step=-1.2)
    s.car_retry()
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
