#!/usr/bin/env python3
"""Writes the stage templates of normal levels 25-48 and bonus levels 9-16.

    python3 tools/stagegen/levels_late.py [NAME ...]

Without names every stage is written; the files are committed with it."""
import sys

from stagelib import Stage

STAGES = {}


def stage(fn):
    STAGES[fn.__name__] = fn
    return fn


# Level 25: earlier furniture in new company (zigzags, shelves, a seesaw).

@stage
def L25S1(v=None):
    s = Stage("L25S1")
    s.ball(-6, 6)
    s.rope("ball", -6, 13)
    s.floor()
    s.ramp(-8.8, 0.5, 2.5, -3)
    s.shelf(2.5, 6, -3)
    s.pins(3.6, -3, 2)
    s.block(8.5, -4, 1, 8)
    s.ramp(8, -7, -3, -10.4)
    s.pins(-4.8, -12, 3, kinds=["OverKnockPin", "BasePin"])
    s.key(5.5, -8)
    return s


@stage
def L25S2(v=None):
    s = Stage("L25S2")
    s.ball(-2, 7)
    s.rope("ball", -6, 13)
    s.rope("ball", 2, 13)
    s.floor()
    s.ramp(-5, -2, 3, -4.5)
    s.shelf(3, 6, -4.5)
    s.pins(4, -4.5, 2)
    s.block(8.5, -5, 1, 8)
    s.ramp(8, -8, 1, -10.5)
    s.pins(-1, -12, 3, dx=-1.2)
    s.add("furniture/Pillar", -6.5, -9)
    return s


@stage
def L25S3(v=None):
    s = Stage("L25S3")
    s.ball(6, 6)
    s.rope("ball", 6, 13, kind="DirectRope3D")
    s.floor()
    s.ramp(8.8, 0, 3, -2.5)
    s.shelf(-1, 3, -2.5)
    s.add("furniture/Box", 1.6, -1.7)
    s.pins(-0.2, -2.5, 1)
    s.ramp(0.5, -6, -5.5, -12)
    s.pins(-7.2, -12, 2, dx=-1.2)
    s.add("furniture/Pillar", 5, -9)
    return s


@stage
def L25S4(v=None):
    s = Stage("L25S4", "Rich")
    s.ball(-6, 6, "ball")
    s.rope("ball", -6, 13)
    s.ball(6, 6, "ball2")
    s.rope("ball2", 6, 13)
    s.floor()
    s.block(0, -4, 1, 16)
    s.ramp(-8.8, 0, -4, -2.5)
    s.shelf(-4, -1.4, -2.5)
    s.pins(-3, -2.5, 2, kinds=["GoldPin", "CrownPin"])
    s.ramp(8.8, -5, 3, -7.5)
    s.shelf(0.5, 3, -7.5)
    s.pins(1.3, -7.5, 2, kinds=["GoldPin"])
    return s


# Levels 26-27: mini-balls, light and slow, in every stage.

@stage
def L26S1(v=None):
    s = Stage("L26S1")
    s.ball(-4, 7, "mini", mini=True)
    s.rope("mini", -4, 13, kind="InstantRope3D")
    s.floor()
    s.ramp(-8.8, -1, -1, -4)
    s.shelf(-1, 4, -4)
    s.pins(0.5, -4, 3)
    s.ramp(6.5, -7, 0, -11.9)
    s.pins(-1.5, -12, 2, dx=-1.2)
    s.block(8.5, -5, 1, 6)
    return s


@stage
def L26S2(v=None):
    v = v or {}
    s = Stage("L26S2")
    s.ball(-1, 4, "mini", mini=True)
    s.rope("mini", -6, 13)
    s.rope("mini", 3, 13)
    s.floor()
    top = v.get("top", 2.5)
    s.shelf(3.8, 8.5, top)
    s.pins(4.6, top, v.get("n", 3), kinds=["BasePin", "OverKnockPin"])
    s.add("furniture/Pillar", 6.2, top - 3.2)
    s.shelf(-8.5, -4, -6)
    s.ramp(-3, -7, -0.5, -11.9)
    return s


@stage
def L26S3(v=None):
    s = Stage("L26S3")
    s.ball(-1.4, 6, "ball")
    s.rope("ball", -1.4, 13)
    s.ball(1.4, 6, "mini", mini=True)
    s.rope("mini", 1.4, 13)
    s.floor()
    s.block(0, -5, 0.4, 9)
    s.ramp(-0.2, -2, -6, -4.5)
    s.shelf(-8.5, -6, -4.5)
    s.pins(-6.8, -4.5, 2, dx=-1.2)
    s.ramp(0.2, -3, 6, -6)
    s.shelf(6, 8.5, -6)
    s.pins(6.8, -6, 2)
    return s


@stage
def L26S4(v=None):
    s = Stage("L26S4", "Rich")
    s.ball(-6.5, 7, "ball")
    s.rope("ball", -6.5, 13)
    s.ball(0, 5, "mini1", mini=True)
    s.rope("mini1", 0, 12)
    s.ball(6.5, 7, "mini2", mini=True)
    s.rope("mini2", 6.5, 13)
    s.floor()
    s.ramp(-8.8, 0, -4.5, -2)
    s.shelf(-4.5, -2, -2)
    s.pins(-3.6, -2, 2, kinds=["GoldPin"])
    s.block(-1.5, -1.5, 0.6, 1)
    s.add("furniture/Pillar", 0, -9)
    s.ramp(-1.6, -4, 1.6, -5.99)
    s.shelf(-1.6, 1.6, -6)
    s.pins(-1.1, -6, 1, kinds=["CrownPin"])
    s.ramp(8.8, -6, 2.5, -9.5)
    s.shelf(1, 2.5, -9.5)
    s.pins(1.7, -9.5, 1, kinds=["GoldPin"])
    s.key(4.5, -4)
    return s


@stage
def L27S1(v=None):
    s = Stage("L27S1")
    s.ball(3, 6, "mini", mini=True)
    s.rope("mini", 3, 13)
    s.floor()
    s.shelf(0.5, 6, -3)
    s.add("gimmicks/breakables/ExplosionBox", 3, -2.2)
    s.pin(1.4, -3)
    s.pin(4.6, -3)
    s.lucky(3, 2)
    s.shelf(-3, 0, -4.5)
    s.pins(-2.2, -4.5, 2)
    s.add("furniture/Pillar", -6, -9)
    return s


@stage
def L27S2(v=None):
    v = v or {}
    s = Stage("L27S2")
    s.ball(0, 5, "mini", mini=True)
    s.rope("mini", -4, 12)
    s.rope("mini", 5, 14)
    s.floor()
    s.block(8.5, 0, 1, 10)
    top = v.get("top", 3.0)
    s.shelf(4.2, 8, top)
    s.pins(4.8, top, 3)
    s.add("furniture/Box", 0, -7.9)
    s.shelf(-1.5, 1.5, -8.7)
    s.ramp(-8.8, -6, -2, -9)
    s.add("furniture/Box", -6, -5.9)
    return s


@stage
def L27S3(v=None):
    s = Stage("L27S3")
    s.ball(-5, 5, "mini", mini=True)
    s.rope("mini", -8, 12)
    s.rope("mini", -2, 12, kind="DirectRope3D")
    s.floor()
    s.ramp(-8.8, -1, -2, -5)
    s.shelf(-2, 1, -5)
    s.pins(-1.2, -5, 2)
    s.ramp(0.5, -7.5, 5, -11.9)
    s.pins(6.4, -12, 2)
    s.add("furniture/Pillar", 5, 1)
    s.block(8.5, -9, 1, 6)
    return s


@stage
def L27S4(v=None):
    s = Stage("L27S4", "Rich")
    s.ball(0, 7, "ball")
    s.rope("ball", 0, 13)
    s.ball(-6, 3, "mini1", mini=True)
    s.rope("mini1", -6, 9)
    s.ball(6, 3, "mini2", mini=True)
    s.rope("mini2", 6, 9)
    s.floor()
    s.ramp(-3.5, -1, 3.5, -1.01)
    s.pins(-0.6, -1, 2, kinds=["CrownPin", "GoldPin"])
    s.ramp(-8.8, -3.5, -4, -6)
    s.shelf(-4, -1, -6)
    s.pins(-3, -6, 2)
    s.ramp(8.8, -3.5, 4, -6)
    s.shelf(1, 4, -6)
    s.pins(3, -6, 2, dx=-1.2, kinds=["GoldPin"])
    s.block(0, -8.5, 1, 5)
    return s


# Levels 28-29: cannons behind a body that shields them.

def shot_y(cx, cy, rot, x, power=16.0):
    """Height of a cannon shot fired from (cx, cy), turned rot degrees, at x."""
    import math
    a = math.radians(rot)
    vx, vy = -math.sin(a) * power, math.cos(a) * power
    t = (x - cx) / vx
    return cy + vy * t - 4.905 * t * t


def cannon_pins(s, cx, cy, rot, xs, kinds=None, shelf=True, off=0.0):
    """Pins standing where the shots pass, on a shelf under them."""
    base = min(shot_y(cx, cy, rot, x) for x in xs) - 1 + off
    if shelf:
        s.shelf(min(xs) - 0.8, max(xs) + 0.8, base)
    for i, x in enumerate(xs):
        s.pin(x, base, kinds[i % len(kinds)] if kinds else "BasePin")
    return base


@stage
def L28S1(v=None):
    v = v or {}
    s = Stage("L28S1")
    rot = v.get("rot", -78)
    s.add("gimmicks/force/Cannon", -8, -1, rot=rot)
    s.ball(-4, -1)
    s.rope("ball", -7, 8)
    s.rope("ball", -1, 8, kind="BothObjRope")
    s.floor()
    cannon_pins(s, -8, -1, rot, [3, 4.2, 5.4], off=v.get("off", 0))
    s.block(8.5, 0, 1, 8)
    s.ramp(-6.5, -6, 2.5, -11.9)
    s.pins(4.5, -12, 2)
    return s


@stage
def L28S2(v=None):
    v = v or {}
    s = Stage("L28S2")
    rot = v.get("rot", 75)
    s.add("gimmicks/force/Cannon", 8, -6, rot=rot)
    s.ball(4.5, -6)
    s.rope("ball", 1, 6)
    s.rope("ball", 8, 5)
    s.floor()
    s.add("furniture/Pillar", -4, -9)
    cannon_pins(s, 8, -6, rot, [-3.4, -4.6], off=v.get("off", 0))
    s.shelf(-8.5, -6, -7)
    s.pins(-7.6, -7, 2)
    s.block(8, -9.5, 2.5, 5)
    s.ramp(6, -9, 0, -11.9)
    return s


@stage
def L28S3(v=None):
    v = v or {}
    s = Stage("L28S3")
    rot = v.get("rot", -30)
    s.add("gimmicks/force/Cannon", -7, -10.5, rot=rot)
    bx = v.get("bx", -3.4)
    s.ball(bx, shot_y(-7, -10.5, rot, bx))
    s.rope("ball", bx, 8)
    s.floor()
    s.block(-1.5, -9, 1, 6)
    xs = [3.5, 4.7, 5.9]
    cannon_pins(s, -7, -10.5, rot, xs, off=v.get("off", 0))
    if v.get("mini", True):
        s.ramp(0.5, 5.5, 5, 3.5)
        s.shelf(5, 8.5, 3.5)
        s.pins(6, 3.5, 2)
        s.ball(2.5, 9, "mini", mini=True)
        s.rope("mini", 2.5, 13)
    return s


@stage
def L28S4(v=None):
    v = v or {}
    s = Stage("L28S4", "Rich")
    s.add("gimmicks/force/Cannon", -8, 3, rot=-80)
    s.add("gimmicks/force/Cannon", 8, -5, rot=80)
    s.ball(-5, 3, "ball")
    s.rope("ball", -7, 12)
    s.rope("ball", -3, 12)
    s.ball(5.5, -5, "ball2")
    s.rope("ball2", 4, 6)
    s.rope("ball2", 7.5, 6)
    s.floor()
    cannon_pins(s, -8, 3, -80, [1.5, 2.7], kinds=["GoldPin", "CrownPin"])
    cannon_pins(s, 8, -5, 80, [-3.5, -4.7], kinds=["GoldPin"])
    s.add("furniture/Pillar", 0, -9)
    s.ramp(-8.8, 6, -6, 5.5)
    s.ramp(3, -9, 8.8, -11.9)
    return s


@stage
def L29S2(v=None):
    v = v or {}
    s = Stage("L29S2")
    rot = v.get("rot", 30)
    s.add("gimmicks/force/Cannon", 7, -10.5, rot=rot)
    bx = 4.2
    s.ball(bx, shot_y(7, -10.5, rot, bx))
    s.rope("ball", 2.5, 6)
    s.rope("ball", 6, 6)
    s.floor()
    s.add("furniture/Pillar", 0.5, -9)
    cannon_pins(s, 7, -10.5, rot, [-4, -5.2, -6.4], off=v.get("off", 0))
    s.shelf(-8.5, -5.5, 2)
    s.add("furniture/Box", -7, 2.8)
    return s


@stage
def L29S1(v=None):
    v = v or {}
    s = Stage("L29S1")
    rot = v.get("rot", -82)
    s.add("gimmicks/force/KeyCannon", -8, 4, rot=rot)
    s.ball(-5.5, shot_y(-8, 4, rot, -5.5))
    s.rope("ball", -7.5, 12)
    s.rope("ball", -2.5, 12, kind="BothObjRope")
    s.floor()
    cannon_pins(s, -8, 4, rot, [2, 3.2, 4.4], off=v.get("off", 0))
    s.block(8.5, 0, 1, 10)
    s.ramp(-8.8, -4, 0, -8)
    s.shelf(0, 4, -8)
    s.pins(1.5, -8, 2)
    return s


@stage
def L29S3(v=None):
    v = v or {}
    s = Stage("L29S3")
    rot = v.get("rot", 84)
    s.add("gimmicks/force/RhythmCannon", 8, -2, rot=rot)
    bx = 5.5
    by = shot_y(8, -2, rot, bx)
    s.ball(bx, by)
    s.rope("ball", 4.5, 8)
    s.rope("ball", 7.5, 8, kind="InstantRope3D")
    # A stop just over the shots' path: the shots wedge the ball under it
    # instead of swinging it aside, so only a cut opens the way.
    s.block(4.24, by + 0.65 + 0.75, 1.28, 1.5)
    s.floor()
    base = cannon_pins(s, 8, -2, rot, [-3, -4.2, -5.4], off=v.get("off", 0))
    s.block(-6.6, base + 2, 0.6, 4)
    s.add("furniture/Pillar", -4.2, -9)
    s.ramp(8.8, -6, 2, -9)
    s.shelf(-1, 2, -9)
    s.pins(0, -9, 2)
    return s


@stage
def L29S4(v=None):
    v = v or {}
    s = Stage("L29S4", "Rich")
    rot = v.get("rot", -84)
    s.add("gimmicks/force/RhythmCannon", -8, 5, rot=rot)
    s.ball(-5.5, shot_y(-8, 5, rot, -5.5))
    s.rope("ball", -7.5, 13)
    s.rope("ball", -3.5, 13)
    s.ball(-1, shot_y(-8, 5, rot, -1), "ball2")
    s.rope("ball2", -2.5, 12)
    s.rope("ball2", 0.5, 12)
    s.floor()
    base = cannon_pins(s, -8, 5, rot, [3, 4.2, 5.4], kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(6.7, base + 2, 0.6, 4)
    s.ramp(-8.8, -2, -4, -6)
    s.shelf(-4, 2, -6)
    s.add("furniture/Pillar", 4.5, -9)
    s.ramp(8.8, -8, 5.2, -11.9)
    return s


# Level 30: the puncher's glove sends a resting body on.

@stage
def L30S1(v=None):
    v = v or {}
    s = Stage("L30S1")
    gy = v.get("gy", -2)
    s.add("gimmicks/force/Puncher", -8.3, gy)
    bx = v.get("bx", -3.5)
    s.ball(bx, 7)
    s.rope("ball", bx, 13, kind="DirectRope3D")
    s.floor()
    top = gy + v.get("drop", -1.8)
    s.shelf(1.5, 8.5, top)
    s.pins(2.5, top, 3)
    s.block(8.5, top + 2, 1, 4)
    s.ramp(-8.8, -8, -2, -11.9)
    s.key(bx, 2)
    return s


@stage
def L30S3(v=None):
    v = v or {}
    s = Stage("L30S3")
    gy = v.get("gy", 2)
    s.add("gimmicks/force/Puncher", 8.3, gy, rot=180)
    bx = v.get("bx", 3.5)
    s.ball(bx, 9, "mini", mini=True)
    s.rope("mini", bx, 13)
    s.floor()
    top = gy + v.get("drop", -1.6)
    s.shelf(-8.5, -2, top)
    s.pins(-3, top, 3, dx=-1.2)
    s.block(-8.5, top + 2, 1, 4)
    s.ramp(8.8, -6, 2, -10)
    s.add("furniture/Box", 0, -11.2)
    s.add("furniture/Pillar", -5, -9)
    return s


@stage
def L30S4(v=None):
    v = v or {}
    s = Stage("L30S4", "Rich")
    gy = v.get("gy", 4)
    s.add("gimmicks/force/Puncher", -8.3, gy)
    bx = v.get("bx", -3.5)
    s.ball(bx, 9)
    s.rope("ball", bx - 2.5, 14)
    s.rope("ball", bx + 2.5, 14)
    s.floor()
    top = gy - 1.8
    s.shelf(1.5, 8.5, top)
    s.pins(2.5, top, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(8.5, top + 2, 1, 4)
    s.ball(6, -3, "mini", mini=True)
    s.rope("mini", 6, 1)
    s.ramp(8.8, -6, 3, -9)
    s.shelf(-1, 3, -9)
    s.pins(0, -9, 2, kinds=["GoldPin"])
    s.ramp(-8.8, -8, -3, -11.9)
    return s


# Level 31: bouncy blocks throw a body across the stage.

@stage
def L31S1(v=None):
    v = v or {}
    s = Stage("L31S1")
    s.ball(-5, 7)
    s.rope("ball", -5, 13)
    s.floor()
    s.add("gimmicks/force/BounceBlock", -4.5, v.get("by", -7), rot=v.get("rot", -20))
    s.lucky(-5, 0)
    s.pins(2.5, -12, 4, kinds=["BasePin", "OverKnockPin"])
    s.block(8.5, -9, 1, 6)
    s.shelf(3, 8.5, 1)
    s.add("furniture/Box", 6, 1.8)
    return s


@stage
def L31S2(v=None):
    v = v or {}
    s = Stage("L31S2")
    s.ball(4, 6)
    s.rope("ball", 1, 13)
    s.rope("ball", 7, 13)
    s.floor()
    s.add("gimmicks/force/BounceBlock", 4, v.get("by", -6), rot=v.get("rot", 20))
    top = v.get("top", -6)
    s.shelf(-8.5, -3, top)
    s.pins(-7.4, top, 3)
    s.block(-8.5, top + 2.5, 1, 4)
    s.add("furniture/Pillar", 0, -9)
    return s


@stage
def L31S3(v=None):
    v = v or {}
    s = Stage("L31S3")
    s.ball(1, 7)
    s.rope("ball", 1, 13, kind="InstantRope3D")
    s.floor()
    s.add("gimmicks/force/BounceBlock", 1, v.get("by", -4), rot=v.get("rot", 15))
    s.pins(-3, -12, 3, dx=-1.2)
    s.block(-8.5, -9, 1, 6)
    s.shelf(4, 8.5, -6)
    s.pins(5, -6, 2, kinds=["GoldPin"])
    s.ball(7, 2, "mini", mini=True)
    s.rope("mini", 7, 8)
    s.ramp(8.8, -3, 7.5, -4)
    return s


@stage
def L31S4(v=None):
    v = v or {}
    s = Stage("L31S4", "Rich")
    s.ball(-5, 8)
    s.rope("ball", -7, 13)
    s.rope("ball", -3, 13)
    s.floor()
    s.add("gimmicks/force/BounceBlock", -5, v.get("by", -4), rot=v.get("rot", -15))
    top = v.get("top", -3)
    s.shelf(2, 8.5, top)
    s.pins(3, top, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(8.5, top + 2.5, 1, 4)
    s.ball(7.5, top - 4.5, "mini", mini=True)
    s.rope("mini", 7.5, top - 1.3)
    s.ramp(8.8, top - 7, 3, -11.9)
    s.pins(1.5, -12, 2, dx=-1.2, kinds=["GoldPin", "BasePin"])
    return s


# Bonus levels 9-16: one plain rope holds the ball that comes back.

@stage
def B9(v=None):
    s = Stage("B9", "Bonus")
    s.ball(-6, 7)
    s.rope("ball", -6, 13)
    s.floor()
    s.ramp(-8.8, 0, -3, -2.5)
    s.shelf(-3, 3, -2.5)
    s.pins(-2, -2.5, 4, kinds=["GoldPin", "GoldPin", "CrownPin", "GoldPin"])
    s.ramp(8.8, -6, 3.5, -9)
    s.shelf(-1, 3.5, -9)
    s.pins(0, -9, 3, kinds=["GoldPin"])
    s.add("furniture/Pillar", -5, -9)
    s.ball(7, 2, "mini", mini=True)
    s.rope("mini", 7, 8)
    return s


@stage
def B10(v=None):
    s = Stage("B10", "Bonus")
    s.ball(5, 8)
    s.rope("ball", 0, 13, swing=True)
    s.floor()
    s.ramp(-8.8, -1, -1.3, -5)
    s.ramp(8.8, -1, 1.3, -5)
    s.ramp(-3, -7.5, 4.5, -11.9)
    s.pins(5.6, -12, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.shelf(-8.5, -6, -9)
    s.add("furniture/Box", -7.2, -8.2)
    return s


@stage
def B11(v=None):
    v = v or {}
    s = Stage("B11", "Bonus")
    gy = v.get("gy", 0)
    s.add("gimmicks/force/Puncher", 8.3, gy, rot=180)
    bx = v.get("bx", 3.5)
    s.ball(bx, 8)
    s.rope("ball", bx, 13)
    s.floor()
    top = gy - 1.8
    s.shelf(-8.5, -1.5, top)
    s.pins(-2.5, top, 5, dx=-1.2, kinds=["GoldPin", "GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(-8.5, top + 2, 1, 4)
    s.ramp(8.8, -7, 1, -11.9)
    s.add("furniture/Pillar", -4, -9)
    return s


def main(names):
    for name in names or STAGES:
        print(STAGES[name]().write())


def variants(name, table, directory):
    """Writes one candidate of a stage per entry of table into directory/k/."""
    import os
    paths = []
    for k, v in enumerate(table):
        d = os.path.join(directory, str(k))
        os.makedirs(d, exist_ok=True)
        paths.append(STAGES[name](v).write(d))
    return paths


if __name__ == "__main__":
    main(sys.argv[1:])
