#!/usr/bin/env python3
"""Writes the stage templates of normal levels 44-48 and bonus levels 15-16.

    python3 tools/stagegen/levels_44_48.py [NAME ...]

Without names every stage is written; the files are committed with it.
Level 44 brings the toggle block (a block on a rope that cannot turn: cut,
it drops flat like a weight), 45 varies it, 46-48 combine everything."""
import math
import sys

import stagekit

STAGES = {}


def stage(fn):
    STAGES[fn.__name__] = fn
    return fn


class Stage(stagekit.Stage):
    def toggle(self, x, y, sx, sy, tid, mass=6):
        """A toggle block without its hinge: it slides down like a weight once cut."""
        self.items.append({"name": "ToggleObj_" + tid, "id": tid, "tag": "StageObject", "position": [x, y, 0],
                           "components": [{"type": "Rigidbody", "id": tid + "body", "mass": mass},
                                          {"type": "ToggleObj", "radius": round(sy / 2 + 0.2, 3),
                                           "hasStopJudgement": False, "isFix": False, "myHingeJoint": None}],
                           "children": [{"name": "Model", "layer": "StageObject", "scale": [sx, sy, 1],
                                         "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                                        {"type": "MeshRenderer",
                                                         "material": "resource:Materials/Bodies/Toggle"},
                                                        {"type": "BoxCollider", "size": [1, 1, 1]}]}]})
        return tid

    def pin_row(self, x0, top, n, step=1.2, kinds=None):
        self.pins(x0, top, kinds or n, step)


# Level 44: the toggle block drops flat: onto pins from high up, into a pit
# as a bridge, through a slot out of the ball's way, onto a switch.

@stage
def L44S1(v=None):
    s = Stage("L44S1")
    s.toggle(2, 8, 4.8, 0.8, "plank")
    s.rope(2, 14, "plank")
    s.floor()
    s.shelf(2, -7, 6.4)
    s.pins(0.2, -7, 4)
    s.add("furniture/Pillar", -2.6, -1)
    s.add("furniture/Pillar", 6.6, -1)
    s.slope(-8.8, -4, -3.5, -7.5)
    s.slope(8.8, -5, 6, -7)
    s.key(2, 2)
    return s


@stage
def L44S2(v=None):
    s = Stage("L44S2")
    s.ball(-2.4, 5)
    s.rope(-2.4, 12)
    s.toggle(0.3, 3, 3.4, 1.8, "plank")
    s.rope(0.3, 12, "plank")
    s.floor()
    s.slope(-8.8, 1, -1.5, -4)
    s.block(-1.9, -4.9, 0.8, 1.8)
    s.block(0.3, -6.2, 5.2, 0.8)
    s.block(4.1, -4.9, 4.0, 1.8)
    s.pins(3.4, -4, 2)
    s.block(8.5, -8, 1, 8)
    s.pins(6.4, -12, 2)
    s.add("furniture/Box", -6, -11.2)
    return s


@stage
def L44S3(v=None):
    s = Stage("L44S3")
    s.ball(2.6, 2)
    s.rope(2.6, 11)
    s.toggle(0, -11, 0.8, 3, "gate", mass=12)
    s.rope(0, 3, "gate")
    s.add("furniture/Floor", -4.775, -12.75, scale=(8.45, 1.5), name="FloorL")
    s.add("furniture/Floor", 4.775, -12.75, scale=(8.45, 1.5), name="FloorR")
    s.slope(8.8, -4, 1.2, -11.99)
    s.pins(-2.2, -12, 4, step=-1.2)
    s.block(-8.5, -9, 1, 6)
    s.slope(-1, -1, -5, -3.5)
    s.shelf(-6.8, -3.5, 3.6)
    s.pins(-6.2, -3.5, 2, step=-1.2)
    s.ball(-1.4, 1.5, "mini", mini=True)
    s.rope(-1.4, 6.5, "mini")
    return s


@stage
def L44S4(v=None):
    s = Stage("L44S4", color="Rich")
    s.ball(-6.3, 5)
    s.rope(-6.3, 12)
    s.toggle(7, 2, 2, 0.8, "plank")
    s.rope(7, 12, "plank")
    s.floor()
    s.slope(-8.8, -1, -2, -4.5)
    s.shelf(1.2, -4.5, 6.4)
    s.wall(0.4, -1.5, "w1")
    s.pins(1.4, -4.5, ["GoldPin", "CrownPin", "GoldPin"])
    s.block(3.1, -1.8, 3.4, 0.5)
    s.ball(5.4, -2.5, "mini", mini=True)
    s.rope(5.4, 5.5, "mini")
    s.shelf(7, -1, 3)
    s.switch(7, -1, ["w1"], once=True)
    s.slope(8.8, -5.5, 0, -11.99)
    s.pins(-3.8, -12, 3, step=-1.2)
    s.add("furniture/Pillar", -7.9, -9)
    return s


# Level 45: the toggle block with earlier pieces: an explosion box it sets
# off, a pit it bridges for a car, a slot and a high drop together.

@stage
def L45S1(v=None):
    s = Stage("L45S1")
    s.toggle(2.4, 5, 2.4, 0.8, "plank")
    s.rope(2.4, 12, "plank")
    s.ball(-0.9, 6)
    s.rope(-0.9, 12)
    s.floor()
    s.shelf(2.8, -3, 4.8)
    s.add("gimmicks/breakables/ExplosionBox", 2.4, -2.2)
    s.pin(1.0, -2)
    s.pin(3.8, -2)
    s.slope(-0.4, -5, -5.5, -11.99)
    s.pins(-6.6, -12, 2, step=-1.2)
    s.block(6.5, -8, 1, 8)
    s.slope(8.8, -2, 7, -3)
    s.lucky(-0.9, 0)
    return s


@stage
def L45S2(v=None):
    s = Stage("L45S2")
    s.car(-6.6, -2.0, speed=8)
    s.rope(-6.6, 4, target="car")
    s.toggle(-0.7, 3, 3.4, 1.8, "plank")
    s.rope(-0.7, 11, "plank")
    s.floor()
    s.shelf(-5.5, -4, 6)
    s.block(-0.7, -6.2, 5.2, 0.8)
    s.block(4.8, -4.9, 7.4, 1.8)
    s.pins(2.8, -4, ["BasePin", "BasePin"])
    s.pins(6.4, -4, ["GoldPin"])
    s.add("furniture/Pillar", -3.5, -9)
    s.slope(-8.8, -8, -5, -11.99)
    s.retry_box(-0.7, -5, 3.2, 1)
    s.car_retry()
    return s


@stage
def L45S3(v=None):
    s = Stage("L45S3")
    s.ball(-5, 6)
    s.rope(-5, 13)
    s.toggle(1, -11, 0.8, 3, "gate", mass=12)
    s.rope(1, 2, "gate")
    s.toggle(6.6, 11, 3, 0.8, "plank")
    s.rope(6.6, 14, "plank")
    s.add("furniture/Floor", -4.275, -12.75, scale=(9.45, 1.5), name="FloorL")
    s.add("furniture/Floor", 5.275, -12.75, scale=(7.45, 1.5), name="FloorR")
    s.slope(-8.8, -3, -2.5, -11.99)
    s.pins(2.6, -12, 3)
    s.shelf(6.9, -4, 3.2)
    s.pins(6, -4, 2)
    s.block(8.5, -9, 1, 6)
    s.add("furniture/Box", -1.5, 2)
    s.shelf(-1.5, 1.2, 2.4)
    return s


@stage
def L45S4(v=None):
    s = Stage("L45S4", color="Rich")
    s.ball(3.4, 7)
    s.rope(3.4, 13)
    s.toggle(-7, 7, 2, 0.8, "plank")
    s.rope(-7, 13, "plank")
    s.floor()
    s.shelf(-7, 2, 3)
    s.switch(-7, 2, ["w1"], once=True)
    s.slope(8.8, 0, 1, -4)
    s.shelf(-2.75, -4, 7.5)
    s.wall(0.2, -1, "w1")
    s.pins(-4.9, -4, ["GoldPin", "BasePin"], step=-1.2)
    s.slope(-8.8, -8, -5, -11.99)
    s.block(-8.6, -5.5, 0.6, 4)
    s.pin(-3.9, -12, "GoldPin")
    s.add("gimmicks/breakables/ExplosionBox", -2.5, -11.2)
    s.pin(-1.1, -12, "CrownPin")
    s.add("furniture/Pillar", 5, -9)
    return s


# Levels 46-48: the finale; each stage chains pieces met before.

@stage
def L46S1(v=None):
    s = Stage("L46S1")
    s.ball(5, 5)
    s.rope(5, 12)
    s.floor()
    s.add("gimmicks/force/Spring", 5, -12, rot=30)
    s.block(-1.5, -8.75, 1, 6.5)
    s.block(-8.5, -6, 1, 12)
    s.pins(-3.3, -12, 4, step=-1.2)
    s.ball(1.5, 6, "mini", mini=True)
    s.rope(1.5, 12, "mini")
    s.slope(2.4, 1, -1, -1)
    s.shelf(-3.5, -1, 5)
    s.pins(-2.6, -1, 3, step=-1.2)
    return s


@stage
def L46S2(v=None):
    s = Stage("L46S2")
    s.balloon(5.5, 4)
    s.ball(5.5, 1)
    s.block(5.5, 8.5, 4, 0.8)
    s.floor()
    s.slope(8.8, -1, 2.5, -4)
    s.shelf(-1.5, -4, 8)
    s.pins(-0.4, -4, 3, step=-1.2)
    s.block(-5.8, -2.5, 0.6, 3)
    s.car(-6.5, -10.6, speed=8)
    s.rope(-6.5, -6, target="car")
    s.pins(0.5, -12, ["BasePin", "GoldPin", "BasePin"])
    s.block(6, -9, 1, 6)
    s.add("furniture/Pillar", -2, 4)
    s.car_retry()
    return s


@stage
def L46S3(v=None):
    s = Stage("L46S3")
    s.ball(1, 7)
    s.rope(1, 13)
    s.add("furniture/Seesaw", 3.6, 0)
    s.floor()
    s.shelf(-4.6, -3, 6)
    s.pins(-2.6, -3, ["BasePin", "BasePin", "GoldPin"], step=-1.2)
    s.block(-8, -1.5, 0.6, 3)
    s.ball(6.8, 6, "mini", mini=True)
    s.rope(6.8, 12, "mini")
    s.slope(8.8, -4, 2, -11.99)
    s.pins(0.8, -12, 3, step=-1.2)
    s.add("furniture/Box", -6, -11.2)
    return s


@stage
def L46S4(v=None):
    s = Stage("L46S4", color="Rich")
    s.ball(2.4, 6)
    s.rope(2.4, 13)
    s.toggle(-0.3, 4, 3.4, 1.8, "plank")
    s.rope(-0.3, 12, "plank")
    s.floor()
    s.slope(8.8, 2, 1.5, -2)
    s.block(1.9, -2.9, 0.8, 1.8)
    s.block(-0.3, -4.2, 5.2, 0.8)
    s.block(-5.3, -2.9, 6.4, 1.8)
    s.pin(-3.4, -1, "GoldPin")
    s.add("gimmicks/breakables/ExplosionBox", -4.8, -1.2)
    s.pin(-6.2, -1, "CrownPin")
    s.block(-8.5, 0, 1, 4)
    s.ball(-4.5, -6.5, "mini", mini=True)
    s.rope(-4.5, -4.6, target="mini")
    s.add("gimmicks/force/Spring", -4.5, -12, rot=-30)
    s.block(1.5, -9.25, 1, 5.5)
    s.pins(5.0, -12, ["GoldPin", "BasePin", "BasePin"])
    s.block(8.5, -8.5, 1, 7)
    return s


@stage
def L47S1(v=None):
    s = Stage("L47S1")
    s.add("gimmicks/force/Cannon", 8, -4, rot=70)
    s.toggle(5.5, -3.2, 0.8, 3, "shield", mass=25)
    s.rope(5.5, 6, "shield")
    s.block(4.8, -5, 0.5, 1)
    s.block(6.2, -5, 0.5, 1)
    s.ball(-1, 6)
    s.rope(-1, 13)
    s.floor()
    s.shelf(-4.6, -4.1, 4.2)
    s.pins(-3.4, -4.1, 3, step=-1.2)
    s.slope(1, -6, -5, -11.99)
    s.pins(-6.2, -12, 2, step=-1.2)
    s.block(-8.5, -9, 1, 6)
    s.key(-1, 0)
    return s


@stage
def L47S2(v=None):
    s = Stage("L47S2")
    s.car(-6.5, 1, speed=8)
    s.rope(-6.5, 7, target="car")
    s.ball(6.5, 8)
    s.rope(6.5, 14)
    s.floor()
    s.shelf(-2.25, -1, 12.5)
    s.wall(-3.6, 2, "w1")
    s.pins(-0.5, -1, ["BasePin", "GoldPin", "BasePin"])
    s.block(3.7, 0, 0.6, 2)
    s.slope(8.8, -3, 4.5, -5.5)
    s.shelf(3, -5.5, 3)
    s.switch(3, -5.5, ["w1"], once=True)
    s.pins(-1, -12, 3, step=-1.2)
    s.slope(-8.8, -8, -5.5, -11.99)
    s.car_retry()
    return s


@stage
def L47S3(v=None):
    s = Stage("L47S3")
    s.toggle(-5, 8.6, 3, 0.8, "plank")
    s.balloon(-5, 11.4, target="plank")
    s.block(-5, 13.6, 4, 0.8)
    s.ball(3, 7)
    s.rope(3, 13)
    s.floor()
    s.shelf(-5, -7, 4.4)
    s.pins(-6.2, -7, 3)
    s.slope(6, -4, -0.5, -11.99)
    s.pins(-1.7, -12, 2, step=-1.2)
    s.add("furniture/Pillar", 7.5, -9)
    s.add("furniture/Box", -0.5, 1)
    s.shelf(-0.5, 0.2, 2.4)
    return s


@stage
def L47S4(v=None):
    s = Stage("L47S4", color="Rich")
    s.car(-6.5, 0, speed=8)
    s.rope(-6.5, 6, target="car")
    s.ball(7.8, 8)
    s.rope(7.8, 14)
    s.floor()
    s.shelf(-1.1, -2, 14.8)
    s.wall(-3.9, 1, "w1")
    s.pins(-2.4, -2, 2)
    s.pin(1.2, -2, "GoldPin")
    s.add("gimmicks/breakables/ExplosionBox", 2.6, -1.2)
    s.pin(4.0, -2, "CrownPin")
    s.block(6.55, -1, 0.3, 2)
    s.slope(8.8, -5, 5.5, -7)
    s.shelf(4.5, -7, 2)
    s.switch(4.5, -7, ["w1"], once=True)
    s.slope(3.2, -9.5, -1, -11.99)
    s.pins(-2.2, -12, 2, step=-1.2)
    s.add("furniture/Pillar", -6.5, -9)
    s.car_retry()
    return s


@stage
def L48S1(v=None):
    s = Stage("L48S1")
    s.ball(-5, 5)
    s.rope(-5, 12)
    s.toggle(6.5, 6, 2, 0.8, "plank")
    s.rope(6.5, 13, "plank")
    s.floor()
    s.add("gimmicks/force/Spring", -5, -12, rot=-30)
    s.block(1.5, -8.75, 1, 6.5)
    s.block(8.5, -6, 1, 12)
    s.wall(5, -8.6, "w1", rot=90)
    s.pins(3.3, -12, ["BasePin", "GoldPin", "BasePin", "BasePin"])
    s.shelf(6.3, 0, 3.4)
    s.switch(6.5, 0, ["w1"], once=True)
    s.add("furniture/Pillar", -1.5, 4)
    return s


@stage
def L48S2(v=None):
    s = Stage("L48S2")
    s.balloon(-6, 5)
    s.ball(-6, 2)
    s.block(-6, 9.5, 4, 0.8)
    s.toggle(-0.5, 1, 3.4, 1.8, "plank")
    s.rope(-0.5, 9, "plank")
    s.floor()
    s.slope(-8.8, -3, -2.3, -6)
    s.block(-2.7, -6.9, 0.8, 1.8)
    s.block(-0.5, -8.2, 5.2, 0.8)
    s.block(3.4, -6.9, 4.2, 1.8)
    s.pins(2.3, -6, ["BasePin", "GoldPin", "BasePin"])
    s.block(8.6, -7.5, 0.8, 9)
    s.pins(7.2, -12, 2, step=-1.2)
    s.add("furniture/Pillar", 4, 4)
    return s


@stage
def L48S3(v=None):
    s = Stage("L48S3")
    s.balloon(-6, 10, target="car")
    s.car(-6, 7, speed=8)
    s.block(-6, 12.6, 4, 0.8)
    s.toggle(0, -0.1, 0.8, 3, "gate", mass=12)
    s.rope(0, 10, "gate")
    s.ball(7, 5, "mini", mini=True)
    s.rope(7, 11, "mini")
    s.floor()
    s.shelf(-4.525, -1, 7.95)
    s.shelf(3.025, -1, 4.95)
    s.pins(1.8, -1, ["BasePin", "GoldPin", "BasePin"])
    s.slope(8.8, -6, 2, -11.99)
    s.pins(0.8, -12, 2, step=-1.2)
    s.add("furniture/Pillar", -5, -9)
    s.car_retry()
    return s


@stage
def L48S4(v=None):
    s = Stage("L48S4", color="Rich")
    s.ball(4.6, 5)
    s.rope(4.6, 12)
    s.toggle(-6.8, 7, 2, 0.8, "plank")
    s.rope(-6.8, 13, "plank")
    s.ball(0.3, 9, "mini", mini=True)
    s.rope(0.3, 13.5, "mini")
    s.floor()
    s.add("gimmicks/force/Spring", 4.6, -12, rot=30)
    s.block(-1.2, -9.25, 1, 5.5)
    s.block(-8.5, -6, 1, 12)
    s.wall(-5, -8.6, "w1", rot=90)
    s.pin(-3.4, -12, "GoldPin")
    s.add("gimmicks/breakables/ExplosionBox", -4.8, -11.2)
    s.pin(-6.2, -12, "CrownPin")
    s.shelf(-6.6, 1.5, 3)
    s.switch(-6.8, 1.5, ["w1"], once=True)
    s.slope(1.4, 6.5, -1.2, 4)
    s.shelf(-3.2, 4, 4)
    s.pins(-2.2, 4, ["GoldPin", "BasePin"], step=-1.2)
    return s


# Bonus levels 15-16: gold pins everywhere; one plain rope holds the ball
# that comes back.

def bonus(name, bx, by, hook_y):
    s = Stage(name, root="BonusStage", color="Bonus", ball="#ball", rope="#rope1", revivePos=[bx, by, 0])
    s.ball(bx, by)
    s.rope(bx, hook_y)
    return s


@stage
def B15(v=None):
    s = bonus("B15", -1.6, 6, 14)
    s.toggle(1.0, 10, 1.8, 0.8, "plank")
    s.rope(1.0, 14, "plank")
    s.floor()
    s.slope(-0.9, -4.5, -5, -11.99)
    s.pins(-6.2, -12, ["GoldPin", "GoldPin", "GoldPin"], step=-1.2)
    s.shelf(1.6, -6, 3.6)
    s.pins(0.6, -6, ["GoldPin", "CrownPin"])
    s.block(4.2, -5, 0.6, 2)
    s.slope(8.8, -2, 5, -4)
    s.add("furniture/Pillar", 6.5, -9)
    return s


@stage
def B16(v=None):
    s = bonus("B16", 5.5, 5, 13)
    s.floor()
    s.slope(8.8, -4, 1, -11.99)
    s.pins(-0.2, -12, ["GoldPin", "GoldPin", "GoldPin"], step=-1.2)
    s.shelf(-1.5, -4, 6)
    s.add("gimmicks/breakables/ExplosionBox", -0.6, -3.2)
    s.pin(0.9, -3, "GoldPin")
    s.pin(-2.1, -3, "CrownPin")
    s.pin(-3.3, -3, "GoldPin")
    s.add("furniture/Pillar", -7.5, -9)
    s.ball(-6.5, 1, "mini", mini=True)
    s.rope(-6.5, 8, "mini")
    s.slope(-8.8, -1, -5, -3)
    s.shelf(6, 1, 3)
    s.pins(5.4, 1, ["GoldPin", "GoldPin"])
    return s


def main(names):
    for name in names or STAGES:
        STAGES[name]().write()
        print(name)


if __name__ == "__main__":
    main(sys.argv[1:])
