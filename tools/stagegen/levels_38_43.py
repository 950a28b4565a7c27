#!/usr/bin/env python3
"""Writes the stage templates of normal levels 38-43 and bonus level 14:
breakable boxes and baskets, warp pipes, endless swings and hinged hammers.

    python3 tools/stagegen/levels_38_43.py [NAME ...]

Without names every stage is written; the files are committed with it."""
import json
import math
import os
import sys

from stagelib import Stage, _vec

STAGES = {}
TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")


def stage(fn):
    STAGES[fn.__name__] = fn
    return fn


def retry(s, x, y, w, h):
    """A volume that brings up the retry button: a ball caught in a basket
    or resting off a block never counts as stopped."""
    return s.raw({"name": "RetryTrigger%d" % len(s.objects), "position": _vec([x, y, 0]),
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": _vec([w, h, 6])},
                                 {"type": "RetryTrigger"}]})


def box(s, x, y):
    """A wooden box that breaks under a ball and lets a steep fall through."""
    return s.add("gimmicks/breakables/WoodenBoxWithArea", x, y)


def trapdoor(s, x0, x1, bx, top):
    """A shelf from x0 to x1 at y = top with a breakable box for a door at bx."""
    s.shelf(x0, bx - 1.3, top)
    s.shelf(bx + 1.3, x1, top)
    return box(s, bx, top - 1)


def weight(s, x, y, ident, size=1.6, mass=8, stop=False):
    """A plain hanging weight (HangTarget3D) whose stop never ends the attempt."""
    return s.raw({"name": "HangWeight", "id": ident, "tag": "StageObject", "position": _vec([x, y, 0]),
                  "components": [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.05, "constraints": 56},
                                 {"type": "HangTarget3D", "radius": size, "hasStopJudgement": stop}],
                  "children": [{"name": "Model", "tag": "StageObject", "layer": "StageObject",
                                "scale": [size, size, size],
                                "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                               {"type": "MeshRenderer", "material": "resource:Materials/Bodies/Weight"},
                                               {"type": "BoxCollider", "size": [1, 1, 1]}]}]})


def hammer(s, x, y, px, py, ident, size=1.6, mass=8):
    """A weight on a rigid arm: a hinge to the world at (px, py) lets it turn
    only about that point, so once its rope is cut it swings down like a
    hammer. The arm is drawn, it collides with nothing."""
    o = weight(s, x, y, ident, size, mass)
    dx, dy = px - x, py - y
    length = math.hypot(dx, dy)
    ang = math.degrees(math.atan2(dy, dx))
    o["components"].insert(1, {"type": "HingeJoint", "id": ident + "hinge", "anchor": _vec([dx, dy, 0]),
                               "axis": [0, 0, 1], "connectedBody": None})
    o["children"].append({"name": "Arm", "position": _vec([dx / 2, dy / 2, 0.3]), "rotation": [0, 0, round(ang, 2)],
                          "scale": _vec([length, 0.3, 0.3]),
                          "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                         {"type": "MeshRenderer", "material": "resource:Materials/Furniture/Seesaw"}]})
    o["children"].append({"name": "Pivot", "position": _vec([dx, dy, 0.3]), "scale": [0.6, 0.6, 0.6],
                          "components": [{"type": "MeshFilter", "primitive": "Sphere"},
                                         {"type": "MeshRenderer", "material": "resource:Materials/Furniture/Roller"}]})
    return o


def cage(s, template, x, y, ident):
    """A pushable body held fixed by a cage: a step or a stop that never moves."""
    s.add(template, x, y, ident=ident)
    s.raw({"name": "Cage" + ident, "components": [
        {"type": "Cage", "isLockOnAwake": True, "blockRb": {"object": ident, "component": "Rigidbody"}}]})


# Level 38: wooden boxes with a fall-through zone: a steep fall breaks
# them open. A ball rolling onto one from a ramp level with its top is too
# slow to break it, so ramps into a trapdoor end above it.

@stage
def L38S1(v=None):
    s = Stage("L38S1")
    s.ball(-5, 7)
    s.rope("ball", -5, 13)
    s.floor()
    trapdoor(s, -8.5, -1.5, -5, -2)
    s.ramp(-8.8, -4.5, 1, -8)
    s.shelf(1, 8.5, -8)
    s.pins(2.4, -8, 4)
    s.block(5, -10.3, 1, 3.4)
    return s



@stage
def L38S2(v=None):
    s = Stage("L38S2")
    s.ball(2, 6)
    s.rope("ball", -2, 13)
    s.rope("ball", 6, 13)
    s.floor()
    trapdoor(s, -1, 8.5, 2, 0)
    s.ramp(4.5, -3, -4, -7.5)
    s.shelf(-8.5, -4, -7.5)
    s.pins(-5, -7.5, 3, dx=-1.2)
    s.block(-6.2, -10.1, 1, 3.8)
    s.block(-8.8, -6.5, 0.4, 2)
    s.add("furniture/Pillar", 6, -9)
    return s


@stage
def L38S3(v=None):
    s = Stage("L38S3")
    s.ball(-4, 8)
    s.rope("ball", 1, 13.5, kind="SwingRope3D")
    s.floor()
    s.ramp(-8.8, 3, -0.7, -1.5)
    s.ramp(8.8, -0.5, 2.7, -1.5)
    box(s, 1, -4)
    s.ramp(-2, -7.5, 5, -10)
    s.shelf(5, 8.5, -10)
    s.pins(5.6, -10, 3)
    s.block(8.8, -9, 0.4, 2)
    s.add("furniture/Pillar", -5, -9)
    return s


@stage
def L38S4(v=None):
    s = Stage("L38S4", "Rich")
    s.ball(0, 6)
    s.rope("ball", -4, 13)
    s.rope("ball", 4, 13)
    s.floor()
    s.shelf(-2.5, 2.5, -1)
    s.shelf(-8.5, -3.6, 0)
    s.shelf(3.6, 5.7, 0)
    box(s, 7, -1)
    s.block(8.8, 0.5, 0.4, 3)
    s.ramp(8.8, -3.5, 1, -7)
    s.shelf(-3, 1, -7)
    s.pins(0, -7, 3, dx=-1.2, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(-3.4, -6, 0.8, 2.6)
    s.add("furniture/Pillar", -6, -9)
    return s


# Level 39: wooden baskets. A ball dropping into one is caught (a retry
# volume inside brings up the button); a ball rolling into its side breaks
# it open. Baskets hold no pins: pins standing in one fall by themselves.

def basket(s, x, y):
    s.add("gimmicks/breakables/WoodenBasket", x, y)
    retry(s, x, y + 0.2, 3.0, 1.6)


@stage
def L39S1(v=None):
    s = Stage("L39S1")
    s.ball(-6, 7)
    s.rope("ball", -6, 13)
    s.floor()
    s.ramp(-8.8, 5, -1, 1)
    s.shelf(-1, 8.5, 1)
    basket(s, 1.4, 2.35)
    s.pins(4.4, 1, 3)
    s.block(8.8, 2, 0.4, 2)
    s.add("furniture/Pillar", 4, -9)
    return s


@stage
def L39S2(v=None):
    s = Stage("L39S2")
    s.ball(0, 6)
    s.rope("ball", -4, 13)
    s.rope("ball", 4, 13)
    s.floor()
    basket(s, 1, -0.5)
    s.ramp(-8.8, -2, -2.5, -5)
    s.shelf(-2.5, 3, -5)
    s.pins(-1.2, -5, 3)
    s.block(3.4, -4, 0.8, 2.6)
    s.shelf(3.9, 8.5, -2.5)
    s.add("furniture/Pillar", 6, -9)
    return s


@stage
def L39S3(v=None):
    s = Stage("L39S3")
    s.ball(2.5, 6.5)
    s.rope("ball", -1.5, 13)
    s.rope("ball", 5.5, 13)
    s.floor()
    basket(s, 2.5, -0.5)
    s.shelf(5, 8.5, 0.5)
    s.shelf(-0.7, 0.3, 0.5)
    box(s, -1.8, -0.5)
    box(s, -3.8, -0.5)
    s.block(-8.8, 1, 0.4, 3)
    s.ramp(-8.8, -3, -1, -6.5)
    s.shelf(-1, 4, -6.5)
    s.pins(0, -6.5, 3)
    s.block(4.4, -5.5, 0.8, 2.6)
    s.add("furniture/Pillar", 6.5, -9)
    s.add("furniture/Pillar", -5, -9)
    return s


@stage
def L39S4(v=None):
    s = Stage("L39S4", "Rich")
    s.ball(-1, 6.5)
    s.rope("ball", -5, 13)
    s.rope("ball", 3, 13)
    s.floor()
    basket(s, -1, -0.5)
    s.shelf(-8.5, -3.4, 0.5)
    s.shelf(1.4, 3.6, 0.5)
    box(s, 4.6, -0.5)
    box(s, 6.6, -0.5)
    s.block(8.8, 1, 0.4, 3)
    s.ramp(8.8, -3, 2, -6.5)
    s.shelf(-2.5, 2, -6.5)
    s.pins(1.2, -6.5, 3, dx=-1.2, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(-2.9, -5.5, 0.8, 2.6)
    s.add("furniture/Pillar", -6, -9)
    return s



# Level 40: warp pipes. The pair's mouths keep their places in the pair
# (one facing up at (-5, 3), one facing left at (5, -6)); a stage moves,
# mirrors or turns the pair as a whole.

def pipe_pair(s, x, y, mirror=False, rot=0):
    o = s.add("gimmicks/pickups/ClayPipePair", x, y, rot=rot)
    if mirror:
        o["rotation"] = [0, 180, rot]
    return o


@stage
def L40S1(v=None):
    s = Stage("L40S1")
    s.ball(-4.5, 9.5)
    s.rope("ball", -4.5, 14)
    s.floor()
    pipe_pair(s, 0.5, 1.5)
    s.shelf(-3, 2.8, -5.5)
    s.pins(2, -5.5, 3, dx=-1.2)
    s.block(-3.4, -4.5, 0.8, 2.6)
    s.key(3.2, -4.5)
    s.add("furniture/Pillar", -6.5, -9)
    s.add("furniture/Pillar", 6, -9)
    return s


@stage
def L40S2(v=None):
    s = Stage("L40S2")
    s.ball(5, 7.5)
    s.rope("ball", 3, 13)
    s.rope("ball", 7, 13)
    s.floor()
    pipe_pair(s, 0, 0, mirror=True)
    s.shelf(-2, 4, -7)
    s.pins(-1, -7, 3)
    s.block(4.4, -6, 0.8, 2.6)
    s.shelf(-8.5, -6.5, -7.2)
    s.add("furniture/Pillar", 0, -10)
    return s


@stage
def L40S3(v=None):
    s = Stage("L40S3")
    s.ball(-5, 10)
    s.rope("ball", -8, 14)
    s.rope("ball", -2, 14)
    s.floor()
    pipe_pair(s, 0, 0, rot=180)
    s.shelf(2.2, 3.7, -7)
    box(s, 5, -8)
    s.shelf(6.3, 8.5, -7)
    s.ramp(7.5, -9.6, 1, -11.9)
    s.pins(-0.5, -12, 3, dx=-1.2)
    s.add("furniture/Pillar", -5.5, -9)
    s.shelf(-8.5, -2, 1)
    return s


@stage
def L40S4(v=None):
    s = Stage("L40S4", "Rich")
    s.ball(6.5, 9, "ball")
    s.rope("ball", 6.5, 14)
    s.ball(-6, 8, "mini", mini=True)
    s.rope("mini", -6, 14)
    s.floor()
    pipe_pair(s, 1.5, 1, mirror=True)
    s.shelf(-1, 5, -6)
    s.pins(0, -6, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(5.4, -5, 0.8, 2.6)
    s.ramp(-8.8, 2, -2, -1)
    s.shelf(-2, 3, -1)
    s.pins(-1, -1, 3)
    s.block(3.4, 0, 0.8, 2.6)
    return s



# Level 41: endless swings and hinged hammers. An endless swing keeps its
# rope within 2 % only with a heavy ball starting 4-5 m left of its hook and
# no hammer in the stage; started to the right, small, on a mini ball or
# beside a hammer's world hinge it stretches by 2-9 %.

@stage
def L41S1(v=None):
    s = Stage("L41S1")
    s.ball(-5, 6)
    s.rope("ball", 0, 13, kind="SwingRope3D")
    s.floor()
    s.ramp(-8.8, -1, 4, -5)
    s.shelf(4, 8.5, -5)
    s.pins(5, -5, 3)
    s.block(8.8, -4, 0.4, 2)
    s.add("furniture/Pillar", 0, -9)
    return s


@stage
def L41S2(v=None):
    s = Stage("L41S2")
    s.ball(4.5, 6.5)
    s.rope("ball", 0.5, 13, kind="AutoSwingRope3D")
    s.floor()
    s.ramp(8.8, -2, -3.5, -6)
    s.shelf(-8.5, -3.5, -6)
    s.pins(-4.2, -6, 3, dx=-1.2)
    cage(s, "furniture/Box", -8, -5.2, "cagebox")
    s.add("furniture/Pillar", 3, -9.5)
    return s


@stage
def L41S3(v=None):
    s = Stage("L41S3")
    hammer(s, 4, 2, 0, 2, "hammer")
    s.rope("hammer", 4, 11)
    s.ball(7, 7)
    s.rope("ball", 7, 13)
    s.floor()
    s.shelf(-4.5, -0.3, -2.85)
    s.pins(-0.8, -2.85, 3, dx=-1.2)
    s.ramp(8.8, -5, 1, -9)
    s.shelf(-3, 1, -9)
    s.pins(0, -9, 3, dx=-1.2)
    s.block(-3.4, -8, 0.8, 2.6)
    return s


@stage
def L41S4(v=None):
    s = Stage("L41S4", "Rich")
    hammer(s, -4, 3, 0, 3, "hammer")
    s.rope("hammer", -4, 12)
    s.ball(7, 6.5)
    s.rope("ball", 7, 13)
    s.floor()
    s.shelf(0.3, 4.5, -1.85)
    s.pins(0.8, -1.85, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.ramp(8.8, -5, 1, -8.5)
    s.shelf(-3, 1, -8.5)
    s.pins(0, -8.5, 3, dx=-1.2)
    s.block(-3.4, -7.5, 0.8, 2.6)
    cage(s, "furniture/Box", -6, -11.2, "cagebox")
    return s



# Level 42: hammers on the floor and on shelves, an endless swing over a
# funnel.

@stage
def L42S1(v=None):
    s = Stage("L42S1")
    hammer(s, 3.5, -7.1, -0.5, -7.1, "hammer")
    s.rope("hammer", 3.5, 5)
    s.ball(-6, 7)
    s.rope("ball", -6, 13)
    s.floor()
    s.pins(-1.2, -12, 3, dx=-1.2)
    s.add("furniture/Pillar", -7, -9)
    s.ramp(-8.8, 1, -3, -2)
    s.shelf(-3, 2, -2)
    s.pins(-2, -2, 3)
    s.block(2.4, -1, 0.8, 2.6)
    return s


@stage
def L42S2(v=None):
    s = Stage("L42S2")
    s.ball(-5, 7.5)
    s.rope("ball", 0, 13, kind="SwingRope3D")
    s.floor()
    s.ramp(-8.8, 1, -1.3, -3)
    s.ramp(8.8, 0.5, 1.3, -2.5)
    s.ramp(4.5, -4.5, -4, -11.9)
    s.pins(-5, -12, 3, dx=-1.2)
    s.block(-8.8, -10.5, 0.4, 3)
    s.add("furniture/Pillar", 6.5, -9)
    return s


@stage
def L42S3(v=None):
    s = Stage("L42S3")
    hammer(s, -8, 0, -4, 0, "hammerA")
    s.rope("hammerA", -8, 9)
    hammer(s, 8, 2, 4, 2, "hammerB")
    s.rope("hammerB", 8, 11)
    s.ball(6, 8)
    s.rope("ball", 6, 13)
    s.floor()
    s.shelf(-3.8, 0, -4.9)
    s.pins(-3.3, -4.9, 3)
    s.shelf(0, 3.8, -2.9)
    s.pins(3.3, -2.9, 3, dx=-1.2)
    s.ramp(8.8, -6, 1, -9.5)
    s.shelf(-3, 1, -9.5)
    s.pins(0, -9.5, 3, dx=-1.2)
    s.block(-3.4, -8.5, 0.8, 2.6)
    return s


@stage
def L42S4(v=None):
    s = Stage("L42S4", "Rich")
    s.ball(-5, 6.5)
    s.rope("ball", -8, 13)
    s.rope("ball", -1, 13)
    hammer(s, 8, -7.1, 4, -7.1, "hammer")
    s.rope("hammer", 8, 4)
    s.floor()
    s.ramp(-8.8, 0, -2, -3)
    s.shelf(-2, 3, -3)
    s.pins(-1, -3, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(3.4, -2, 0.8, 2.6)
    s.shelf(-4, 1, 1.5)
    s.pins(3.3, -12, 3, dx=-1.2)
    cage(s, "furniture/Box", -4, -11.2, "cagebox")
    s.add("furniture/Pillar", -7.5, -9)
    return s


# Level 43: the level's pieces together: a swing over a funnel into a pipe,
# a hammer beside a trapdoor, a basket that catches the wrong drop.

@stage
def L43S1(v=None):
    s = Stage("L43S1")
    s.ball(4, 7)
    s.rope("ball", 0, 13, kind="AutoSwingRope3D")
    s.floor()
    s.ramp(-8.8, 1, -5.3, -0.7)
    s.ramp(8.8, 2.5, -2.7, -0.7)
    pipe_pair(s, 1, -5)
    s.pins(3, -12, 3, dx=-1.2)
    s.add("furniture/Pillar", -2, -9)
    s.lucky(-4, 2)
    return s


@stage
def L43S2(v=None):
    s = Stage("L43S2")
    hammer(s, 8.5, -1, 4.5, -1, "hammer")
    s.rope("hammer", 8.5, 8)
    s.ball(-5, 7)
    s.rope("ball", -5, 13)
    s.floor()
    s.shelf(0.6, 4.2, -5.9)
    s.pins(3.8, -5.9, 3, dx=-1.2)
    trapdoor(s, -8.5, -1.5, -5, 0)
    s.ramp(-8.8, -4, -0.5, -11.9)
    s.pins(1.2, -12, 3)
    cage(s, "furniture/Box", 6.5, -11.2, "cagebox")
    return s


@stage
def L43S3(v=None):
    s = Stage("L43S3")
    s.ball(5.5, 7.5)
    s.rope("ball", 2.5, 13)
    s.rope("ball", 7, 13)
    s.floor()
    pipe_pair(s, 3, 1, mirror=True)
    basket(s, 5.5, -1)
    s.shelf(-4, 8.5, -5.9)
    s.pins(3.5, -5.9, 3)
    s.block(8.8, -4.9, 0.4, 2)
    s.key(1, -5)
    s.add("furniture/Pillar", 2, -9)
    s.add("furniture/Pillar", -6, -9)
    return s


@stage
def L43S4(v=None):
    s = Stage("L43S4", "Rich")
    s.ball(-1.5, 7)
    s.rope("ball", -5, 13)
    s.rope("ball", 2, 13)
    s.ball(7.5, 8, "mini", mini=True)
    s.rope("mini", 7.5, 13)
    s.floor()
    basket(s, 0, -0.5)
    s.shelf(2.3, 6.2, 0.5)
    box(s, -3.4, -0.5)
    box(s, -5.4, -0.5)
    s.block(-8.8, 1, 0.4, 3)
    s.ramp(-8.8, -3, -1, -6.5)
    s.shelf(-1, 4, -6.5)
    s.pins(0, -6.5, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(4.4, -5.5, 0.8, 2.6)
    s.ramp(8.8, -8, 5, -11.9)
    s.pins(4, -12, 3, dx=-1.2)
    s.add("furniture/Pillar", -4, -9)
    return s



# Bonus 14: gold behind a warp pipe, and a mini ball for the floor row.

@stage
def B14(v=None):
    s = Stage("B14", "Bonus")
    s.ball(-6, 9)
    s.rope("ball", -6, 14)
    s.ball(7.5, 8, "mini", mini=True)
    s.rope("mini", 7.5, 13)
    s.floor()
    pipe_pair(s, -1, 2)
    s.shelf(-4.2, 3, -4.9)
    s.pins(1.6, -4.9, 4, dx=-1.2, kinds=["GoldPin"])
    s.ramp(-4.2, -5.5, -8.8, -8)
    s.ramp(8.8, -7, 3, -10.5)
    s.pins(1.8, -12, 3, dx=-1.2, kinds=["GoldPin", "GoldPin", "CrownPin"])
    s.block(-3.6, -10.5, 0.8, 3)
    return s


def main(names):
    for name in names or STAGES:
        print(STAGES[name]().write())


if __name__ == "__main__":
    main(sys.argv[1:])
