#!/usr/bin/env python3
"""Writes the stage templates of normal levels 32-37 and bonus level 13.

    python3 tools/stagegen/levels_32_37.py [NAME ...]

Without names every stage is written; the files are committed with it.
Levels 32-33 bring in the air zone (a swirl that hangs a falling body on its
own rope), 34-35 soft boxes, 36 the key and rhythm cannons together, 37
mixes them."""
import sys

from stagelib import Stage
from levels_late import cannon_pins, shot_y

STAGES = {}


def stage(fn):
    STAGES[fn.__name__] = fn
    return fn


def air(s, x, y):
    return s.add("gimmicks/force/AirRange", x, y)


def soft(s, x, y, sx=3, sy=3, rot=None):
    return s.add("gimmicks/softbox/SoftBox", x, y, rot=rot, scale=[sx, sy, 2])


# Level 32: the air zone catches a falling ball and swings it on.

@stage
def L32S1(v=None):
    v = v or {}
    s = Stage("L32S1")
    s.ball(-6, 6)
    s.rope("ball", -6, 13)
    s.floor()
    air(s, v.get("zx", -3.5), v.get("zy", 0))
    top = v.get("top", -5)
    s.shelf(-2, 4, top)
    s.pins(-1.2, top, 4)
    s.block(8.5, -6, 1, 10)
    s.add("furniture/Pillar", 1, -9)
    return s



@stage
def L32S3(v=None):
    v = v or {}
    s = Stage("L32S3")
    bx = v.get("bx", 0)
    s.ball(bx, 6)
    s.rope("ball", bx - v.get("dl", 3), 13)
    s.rope("ball", bx + v.get("dr", 3), 13)
    s.floor()
    zx, zy = v.get("zx", 3.5), v.get("zy", -1)
    air(s, zx, zy)
    top = zy - v.get("drop", 5)
    s.shelf(zx - 7, zx - 1.5, top)
    s.pins(zx - 2.4, top, 4, dx=-1.2)
    s.block(-8.5, top + 2, 1, 5)
    s.shelf(-2, 2, -9)
    return s


@stage
def L32S2(v=None):
    v = v or {}
    s = Stage("L32S2")
    s.ball(v.get("mx", 5), 7, "mini", mini=True)
    s.rope("mini", v.get("mx", 5), 13)
    s.ball(-6, 7)
    s.rope("ball", -6, 13)
    s.floor()
    zx, zy = v.get("zx", 2.5), v.get("zy", 0)
    air(s, zx, zy)
    s.shelf(zx - 6, zx - 1, zy - 5)
    s.pins(zx - 2, zy - 5, 3, dx=-1.2)
    s.ramp(-8.8, -1, -4, -4)
    s.ramp(-4, -7, 3, -11.9)
    s.pins(4.5, -12, 3)
    s.block(8.5, -9, 1, 6)
    return s


@stage
def L32S4(v=None):
    v = v or {}
    s = Stage("L32S4", "Rich")
    z1x, z1y = v.get("z1", (-6, 2))
    z2x, z2y = v.get("z2", (6, -4))
    d = v.get("d", 2.2)
    s.ball(z1x - d, z1y + 6, "ball")
    s.rope("ball", z1x - d, z1y + 12)
    s.ball(z2x + d, z2y + 6, "ball2")
    s.rope("ball2", z2x + d, z2y + 12)
    s.floor()
    air(s, z1x, z1y)
    air(s, z2x, z2y)
    s.shelf(z1x + 1.5, z1x + 6, z1y - 5)
    s.pins(z1x + 2.3, z1y - 5, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.shelf(z2x - 6, z2x - 1.5, z2y - 5)
    s.pins(z2x - 2.3, z2y - 5, 3, dx=-1.2, kinds=["GoldPin"])
    if v.get("wall", True):
        s.block(0, v.get("wy", -5), 0.6, v.get("wh", 14))
    return s



# Level 33: the air zone's rope is cut too: a release flings the ball on.

@stage
def L33S1(v=None):
    v = v or {}
    s = Stage("L33S1")
    zx, zy = v.get("z", (3.5, 1))
    bx, by = zx + 2.5, zy + 6
    s.ball(bx, by)
    s.rope("ball", bx - v.get("a", 1.5), by + 6)
    s.rope("ball", min(bx + v.get("a", 1.5), 8.5), by + 6)
    s.floor()
    air(s, zx, zy)
    top = zy - 5
    s.shelf(zx - 7, zx - 1.5, top)
    s.pins(zx - 2.3, top, 3, dx=-1.2)
    s.block(zx - 7.5, top + 2, 0.8, 4)
    s.ramp(-8.8, -6, -3, -9)
    s.add("furniture/Box", v.get("bxx", 1), -11.2)
    s.key(bx, zy + 3.5)
    return s


@stage
def L33S2(v=None):
    v = v or {}
    s = Stage("L33S2")
    s.ball(-6.5, 7)
    s.rope("ball", -6.5, 13)
    s.ball(6, 8, "mini", mini=True)
    s.rope("mini", 6, 13)
    s.floor()
    s.ramp(-8.8, 2, -3.5, 0)
    zx, zy = 0, -1.5
    air(s, zx, zy)
    top = zy - 4
    s.shelf(zx + 1.5, zx + 6, top)
    s.pins(zx + 2.3, top, 3)
    s.block(8.5, top + 2.5, 1, 4)
    s.shelf(4.5, 8.5, 3)
    s.pins(5.3, 3, 2, kinds=["OverKnockPin", "BasePin"])
    return s


@stage
def L33S3(v=None):
    v = v or {}
    s = Stage("L33S3")
    zx, zy = -5, 1
    s.ball(zx - 2.5, zy + 6)
    s.rope("ball", zx - 2.5, zy + 12)
    air(s, zx, zy)
    s.shelf(zx + 1.5, zx + 5.5, zy - 5)
    s.pins(zx + 2.3, zy - 5, 3)
    s.floor()
    s.block(1.2, -7, 0.6, 10)
    s.ball(6.5, 6, "mini", mini=True)
    s.rope("mini", 6.5, 12)
    s.ramp(8.8, -7, 4.5, -9.5)
    s.pins(2.5, -12, 2, kinds=["OverKnockPin", "BasePin"])
    s.shelf(-8.5, -4, -8)
    return s


@stage
def L33S4(v=None):
    v = v or {}
    s = Stage("L33S4", "Rich")
    z1x, z1y = -6, 3.5
    z2x, z2y = 6, -5
    s.ball(z1x - 2.2, z1y + 5, "ball")
    s.rope("ball", z1x - 2.2, z1y + 10)
    s.ball(z2x + 2.2, z2y + 6, "ball2")
    s.rope("ball2", z2x + 2.2, z2y + 11)
    s.floor()
    air(s, z1x, z1y)
    air(s, z2x, z2y)
    s.shelf(z1x + 1.5, z1x + 5.5, z1y - 5)
    s.pins(z1x + 2.3, z1y - 5, 3, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.shelf(z2x - 5.5, z2x - 1.5, z2y - 5)
    s.pins(z2x - 2.3, z2y - 5, 3, dx=-1.2, kinds=["GoldPin"])
    s.block(0, -4, 0.6, 16)
    s.ramp(-8.8, -6, -4, -9)
    return s



# Level 34: soft boxes, light bodies a ball pushes, tips or knocks into pins.

@stage
def L34S1(v=None):
    v = v or {}
    s = Stage("L34S1")
    s.ball(-6.5, 7)
    s.rope("ball", -6.5, 13)
    s.floor()
    top = v.get("top", -4)
    s.ramp(-8.8, 1, -3, top)
    s.shelf(-3, 8.5, top)
    sz = v.get("sz", 1.6)
    soft(s, v.get("bx", 0.5), top + sz / 2, sz, sz)
    s.pins(v.get("px", 2.2), top, 4)
    s.block(8.5, top + 2.5, 1, 4)
    s.add("furniture/Pillar", 0, -9)
    s.lucky(-6.5, 3.5)
    return s


def push_lane(s, x0, x1, top, box_x, n, kinds=None, sz=1.6, right=True):
    """A shelf with a soft box a rolling ball shoves into a row of pins."""
    s.shelf(x0, x1, top)
    soft(s, box_x, top + sz / 2, sz, sz)
    d = 1 if right else -1
    s.pins(box_x + d * (sz / 2 + 0.9), top, n, dx=1.2 * d, kinds=kinds)


@stage
def L34S2(v=None):
    v = v or {}
    s = Stage("L34S2")
    bx = v.get("bx", 5)
    s.ball(bx, 6)
    s.rope("ball", bx - v.get("a", 2), 13)
    s.rope("ball", min(bx + v.get("a", 2), 8.5), 13)
    s.floor()
    top = v.get("top", -6)
    s.ramp(8.8, top + 4, 4, top)
    push_lane(s, -8.5, 4, top, v.get("box", 1.5), 3, right=False)
    s.block(-8.5, top + 2.5, 1, 4)
    s.shelf(-6, -2, 2)
    s.add("furniture/Box", -4, 2.8)
    return s


@stage
def L34S3(v=None):
    v = v or {}
    s = Stage("L34S3")
    zx, zy = v.get("z", (4, 1))
    s.ball(zx + 2.5, zy + 6)
    s.rope("ball", zx + 2.5, zy + 12)
    air(s, zx, zy)
    top = zy - 5
    push_lane(s, zx - 7.5, zx - 1.5, top, zx - v.get("box", 2.3), 3, right=False)
    s.block(zx - 8, top + 2, 0.8, 4)
    s.floor()
    s.ramp(8.8, -7, 3, -10)
    s.add("furniture/Pillar", -6, -9)
    return s


@stage
def L34S4(v=None):
    v = v or {}
    s = Stage("L34S4", "Rich")
    s.ball(-7, 8, "ball")
    s.rope("ball", -7, 13)
    s.ball(7, 6, "ball2")
    s.rope("ball2", 7, 12)
    s.floor()
    t1 = v.get("t1", 1)
    s.ramp(-8.8, t1 + 3.5, -4.5, t1)
    push_lane(s, -4.5, 1, t1, -3.2, 2, kinds=["GoldPin", "CrownPin"])
    s.block(1.2, t1 + 1.5, 0.6, 3)
    t2 = v.get("t2", -7)
    s.ramp(8.8, t2 + 3.5, 4.5, t2)
    push_lane(s, -3, 4.5, t2, 3.2, 3, kinds=["GoldPin"], right=False)
    s.block(-3.3, t2 + 1.5, 0.6, 3)
    return s



# Level 35: soft boxes with company: a pair in a lane, a mini ball, a cannon.

@stage
def L35S3(v=None):
    v = v or {}
    s = Stage("L35S3")
    bx = v.get("bx", -5.5)
    s.ball(bx, 7)
    s.rope("ball", bx - v.get("a", 1.5), 13)
    s.rope("ball", bx + v.get("a", 1.5), 13)
    s.floor()
    top = v.get("top", -7)
    s.ramp(-8.8, top + 4, -4, top)
    s.shelf(-4, 8.5, top)
    soft(s, -2.2, top + 0.8, 1.6, 1.6)
    soft(s, -0.2, top + 0.6, 1.2, 1.2)
    s.pins(1.6, top, 4, kinds=["BasePin", "OverKnockPin"])
    s.block(8.5, top + 2.5, 1, 4)
    s.shelf(2, 8.5, 2)
    s.add("furniture/Box", 5, 2.8)
    return s


@stage
def L35S2(v=None):
    v = v or {}
    s = Stage("L35S2")
    s.ball(6.5, 8, "mini", mini=True)
    s.rope("mini", 6.5, 13)
    s.ball(-6.5, 6)
    s.rope("ball", -6.5, 12)
    s.floor()
    t1 = v.get("t1", 0)
    s.ramp(8.8, t1 + 3.5, 4, t1)
    s.shelf(-1, 4, t1)
    s.pins(2.6, t1, 3, dx=-1.2)
    t2 = v.get("t2", -7)
    s.ramp(-8.8, t2 + 4, -4, t2)
    push_lane(s, -4, 6, t2, -2.5, 3)
    s.block(6, t2 + 2, 0.6, 4)
    return s


@stage
def L35S1(v=None):
    v = v or {}
    s = Stage("L35S1")
    cy = v.get("cy", 1)
    s.add("gimmicks/force/Cannon", -8, cy, rot=-90)
    s.ball(-5.4, cy)
    s.rope("ball", -7.5, cy + 7)
    s.rope("ball", -3, cy + 7)
    top = cy - 0.8
    s.shelf(-4, 8.5, top)
    soft(s, v.get("box", -2.6), top + 0.8, 1.6, 1.6)
    s.pins(v.get("box", -2.6) + 1.7, top, 3)
    s.block(8.5, top + 2.5, 1, 4)
    s.floor()
    s.ramp(-8.8, -7, -2, -10)
    s.pins(2.5, -12, 2)
    s.block(5.5, -9, 1, 6)
    return s


@stage
def L35S4(v=None):
    v = v or {}
    s = Stage("L35S4", "Rich")
    zx, zy = v.get("z", (4, 3))
    s.ball(zx + 2.5, zy + v.get("h", 6))
    s.rope("ball", zx + 2.5, zy + v.get("h", 6) + 5)
    air(s, zx, zy)
    top = zy - 5
    s.shelf(zx - 6, zx - 1.5, top)
    s.pins(zx - 2.3, top, 3, dx=-1.2, kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.block(zx - 6.3, top + 1.5, 0.6, 3)
    s.floor()
    s.ball(-7, 4, "ball2")
    s.rope("ball2", -7, 10)
    t2 = v.get("t2", -7)
    s.ramp(-8.8, t2 + 4, -4, t2)
    push_lane(s, -4, 6, t2, -2.5, 3, kinds=["GoldPin"])
    s.block(6, t2 + 2, 0.6, 4)
    return s



# Level 36: the key cannon and the rhythm cannon, each behind a hanging
# shield; the pins stand where the shots fly before they touch anything, so
# the rhythm cannon's random spin never decides a stage.

def shield(s, cx, cy, rot, at, hooks, ident="ball", mini=False):
    """A body hung across a cannon's line of fire, at x = at."""
    s.ball(at, shot_y(cx, cy, rot, at), ident, mini=mini)
    for hx, hy, kind in hooks:
        s.rope(ident, hx, hy, kind=kind)


@stage
def L36S1(v=None):
    v = v or {}
    s = Stage("L36S1")
    rot = v.get("rot", 82)
    cx, cy = 8, v.get("cy", 2)
    s.add("gimmicks/force/KeyCannon", cx, cy, rot=rot)
    at = v.get("at", 5.5)
    shield(s, cx, cy, rot, at, [(at - 2.5, 11, "Rope3D"), (min(at + 2.5, 8.5), 11, "BothObjRope")])
    s.floor()
    cannon_pins(s, cx, cy, rot, [-2, -3.2, -4.4])
    s.block(-7, 0, 0.6, 6)
    s.ramp(8.8, -5, 2, -9)
    s.pins(0.5, -12, 3, dx=-1.2)
    s.block(-8.5, -9, 1, 6)
    return s


@stage
def L36S2(v=None):
    v = v or {}
    s = Stage("L36S2")
    rot = v.get("rot", -50)
    cx, cy = -8, -9
    s.add("gimmicks/force/RhythmCannon", cx, cy, rot=rot)
    shield(s, cx, cy, rot, v.get("at", -6), [(-8, -1, "Rope3D"), (-3.5, -1, "BothObjRope")])
    s.floor()
    xs = v.get("xs", [2.5, 3.7, 4.9])
    cannon_pins(s, cx, cy, rot, xs)
    s.block(xs[-1] + 1.6, shot_y(cx, cy, rot, xs[-1]) + 1, 0.6, 4)
    s.ramp(v.get("r0", -5.5), -9.2, 0, -11.9)
    s.pins(1.5, -12, 2, kinds=["OverKnockPin", "BasePin"])
    s.block(8.5, -9, 1, 6)
    return s


@stage
def L36S3(v=None):
    v = v or {}
    s = Stage("L36S3")
    rot = v.get("rot", 78)
    cx, cy = 8, v.get("cy", -1)
    s.add("gimmicks/force/RhythmCannon", cx, cy, rot=rot)
    shield(s, cx, cy, rot, 5.6, [(3.5, 7, "Rope3D"), (7.5, 7, "BothObjRope")])
    shield(s, cx, cy, rot, v.get("mx", 1.5), [(-0.5, 7, "Rope3D"), (3, 7, "BothObjRope")], ident="mini", mini=True)
    s.floor()
    xs = [-3.5, -4.7, -5.9]
    base = cannon_pins(s, cx, cy, rot, xs)
    s.block(-7.3, base + 2, 0.6, 4)
    s.ramp(8.8, -8, 3, -11.9)
    s.add("furniture/Pillar", -1, -9)
    return s


@stage
def L36S4(v=None):
    v = v or {}
    s = Stage("L36S4", "Rich")
    rot = v.get("rot", 80)
    s.add("gimmicks/force/RhythmCannon", 8, 6, rot=rot)
    shield(s, 8, 6, rot, 5.5, [(3.5, 13, "Rope3D"), (7.5, 13, "BothObjRope")])
    cannon_pins(s, 8, 6, rot, [-1, -2.2, -3.4], kinds=["GoldPin", "CrownPin", "GoldPin"])
    s.floor()
    zx, zy = v.get("z", (6, -3))
    air(s, zx, zy)
    s.shelf(zx - 6, zx - 1.5, zy - 5)
    s.pins(zx - 2.3, zy - 5, 3, dx=-1.2, kinds=["GoldPin"])
    s.block(zx - 6.3, zy - 3.5, 0.6, 3)
    s.ramp(-8.8, -6, -4, -9)
    s.ball(-6.5, 6, "mini", mini=True)
    s.rope("mini", -6.5, 11)
    s.pins(v.get("fx", -2.5), -12, 2, kinds=["GoldPin"])
    return s




# Level 37: the air zone, soft boxes and cannons together.

@stage
def L37S1(v=None):
    v = v or {}
    s = Stage("L37S1")
    cy = v.get("cy", -3)
    s.add("gimmicks/force/KeyCannon", 8, cy, rot=90)
    s.ball(5.4, cy)
    s.rope("ball", 3, cy + 8)
    s.rope("ball", 7.5, cy + 8, kind="BothObjRope")
    top = cy - 0.8
    s.shelf(-8.5, 4, top)
    soft(s, v.get("box", 2.4), top + 0.8, 1.6, 1.6)
    s.pins(v.get("box", 2.4) - 1.7, top, 3, dx=-1.2)
    s.block(-8.5, top + 2.5, 1, 4)
    s.floor()
    s.shelf(-6, -1, 4)
    s.add("furniture/Box", -3.5, 4.8)
    s.ramp(8.8, -9, 3, -11.9)
    return s


@stage
def L37S4(v=None):
    v = v or {}
    s = Stage("L37S4", "Rich")
    zx, zy = v.get("z", (-4, 3))
    bx = zx - 2.5
    s.ball(bx, zy + 6)
    s.rope("ball", bx - v.get("a", 1.5), zy + 11)
    s.rope("ball", bx + v.get("a", 1.5), zy + 11, kind="InstantRope3D")
    air(s, zx, zy)
    top = zy - 5
    s.shelf(zx + 1.5, zx + 6.5, top)
    s.pins(zx + 2.3, top, 4, kinds=["GoldPin", "CrownPin"])
    s.block(zx + 6.8, top + 1.5, 0.6, 3)
    s.floor()
    s.shelf(2, 8.5, -7)
    soft(s, 5, -6.2, 1.6, 1.6)
    s.ramp(-8.8, -6, -3, -9)
    s.add("furniture/Pillar", 0, -9)
    return s


@stage
def L37S3(v=None):
    v = v or {}
    s = Stage("L37S3")
    rot = v.get("rot", -82)
    cx, cy = -8, 5
    s.add("gimmicks/force/RhythmCannon", cx, cy, rot=rot)
    shield(s, cx, cy, rot, -5.5, [(-8, 10, "Rope3D"), (-3.5, 10, "BothObjRope")])
    base = cannon_pins(s, cx, cy, rot, [1.5, 2.7, 3.9])
    s.block(5.2, base + 2, 0.6, 4)
    s.floor()
    t2 = v.get("t2", -6)
    s.ramp(-8.8, t2 + 3, -4, t2)
    push_lane(s, -4, 6, t2, -2.6, 3)
    s.block(6, t2 + 2, 0.6, 4)
    return s


@stage
def L37S2(v=None):
    v = v or {}
    s = Stage("L37S2")
    rot = -82
    cx, cy = -8, 5
    # A plain cannon: its shots do not spin, so what they knock after their
    # first hit is the same in every run.
    s.add("gimmicks/force/Cannon", cx, cy, rot=rot)
    shield(s, cx, cy, rot, -5.5, [(-8, 10, "Rope3D"), (-3.5, 10, "BothObjRope")])
    base = cannon_pins(s, cx, cy, rot, [1.5, 2.7])
    s.block(4, base + 2, 0.6, 4)
    s.floor()
    zx, zy = v.get("z", (5, -4))
    s.ball(zx + 2.5, zy + 6, "ball2")
    s.rope("ball2", zx + 2.5, zy + 12)
    air(s, zx, zy)
    s.shelf(zx - 6.5, zx - 1.5, zy - 5)
    s.pins(zx - 2.3, zy - 5, 3, dx=-1.2)
    s.block(zx - 6.8, zy - 3.5, 0.6, 3)
    s.ramp(-8.8, -7, -4, -9.5)
    return s


# Bonus level 13: an air zone swings the ball along a shelf of gold pins.

@stage
def B13(v=None):
    v = v or {}
    s = Stage("B13", "Bonus")
    zx, zy = v.get("z", (-3.5, 1))
    s.ball(zx - 2.5, zy + 6)
    s.rope("ball", zx - 2.5, zy + 12)
    s.floor()
    air(s, zx, zy)
    top = zy - 5
    s.shelf(zx + 1.5, 8.5, top)
    s.pins(zx + 2.3, top, v.get("n", 5), kinds=["GoldPin", "GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(8.5, top + 2.5, 1, 4)
    s.add("furniture/Pillar", v.get("px", -6), -9)
    s.ramp(8.8, -6, 3, -9)
    return s


def main(names):
    for name in names or STAGES:
        print(STAGES[name]().write())


if __name__ == "__main__":
    main(sys.argv[1:])
