#!/usr/bin/env python3
"""Writes the stage templates of normal levels 18-24 and bonus level 12:
springs, sliding springs, wind on balloons and hung explosion boxes.

    python3 tools/stagegen/levels_18_24.py [NAME ...]
    python3 tools/stagegen/levels_18_24.py --probe DIR NAME ...

Without names every stage is written; the files are committed with it.
--probe writes each named stage into DIR with its ropes left out, so its
bodies fall at once: a quick look at where a spring or the wind sends them."""
import copy
import json
import os
import sys

from stagekit import Stage, bonus, normal

BUILDERS = {}


def stage(fn):
    BUILDERS[fn.__name__] = fn
    return fn


def spring(s, x, y, rot=0):
    """A launch pad standing on a surface at y; its pad top is 2 above it."""
    return s.add("gimmicks/force/Spring", x, y, rot)


def slider_spring(s, x, y, rot=0):
    """A spring on a carriage shuttling 6 to the right of x and back."""
    return s.add("gimmicks/force/SliderSpring", x, y, rot)


TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates")


def slider_spring_out(s, x, y, speed, distance, tag="s"):
    """A sliding spring written out in full, to set its own speed and travel."""
    with open(os.path.join(TEMPLATES, "gimmicks", "force", "SliderSpring.json")) as f:
        obj = json.load(f)

    def walk(o):
        if "id" in o:
            o["id"] += tag
        for c in o.get("components", []):
            if "id" in c:
                c["id"] += tag
            for k, v in list(c.items()):
                if isinstance(v, str) and v.startswith("#"):
                    c[k] = v + tag
                elif isinstance(v, list):
                    c[k] = [e + tag if isinstance(e, str) and e.startswith("#") else e for e in v]
        for ch in o.get("children", []):
            walk(ch)

    walk(obj)
    slider = next(c for c in obj["components"] if c["type"] == "SliderObj")
    slider["slideSpeed"] = speed
    slider["distance"] = distance
    obj["name"] = s._name("SliderSpring")
    obj["position"] = [round(x, 3), round(y, 3), 0]
    s.items.append(obj)
    return obj


def wind(s, x, y, left=False):
    """A wind zone of 8 x 5 centred at (x, y), blowing right (or left)."""
    o = s.add("gimmicks/force/Wind", x, y)
    if left:
        o["rotation"] = [0, 0, 180]
    return o


def hung_box(s, x, y, oid):
    return s.add("gimmicks/breakables/HungExplosionBox", x, y, oid=oid)


# Level 18: the spring throws a body that lands on its pad --------------------

@stage
def L18S1():
    s = normal("L18S1")
    s.rope(-6, 13)
    s.ball(-6, 5)
    spring(s, -6, -12, -32)
    s.block(-3, -10.25, 0.8, 3.5)
    s.shelf(5.9, -2, 5.2)
    s.pins(3.9, -2, 4)
    s.block(8.8, -1, 0.6, 8)
    s.pins(1.5, -12, 3)
    s.lucky(-6, -3)
    return s


@stage
def L18S2():
    s = normal("L18S2")
    s.rope(-4, 12)
    s.rope(6, 12)
    s.ball(0, 5)
    spring(s, 0.5, -12, 32)
    s.shelf(-6, -2.5, 5)
    s.pins(-4.2, -2.5, 4, step=-1.2)
    s.block(-8.8, -1.5, 0.6, 8)
    s.block(8.8, -6, 0.6, 12)
    s.add("furniture/Pillar", 5, -9)
    return s


@stage
def L18S3():
    s = normal("L18S3")
    s.rope(-1, 12)
    s.ball(-1, 4)
    s.block(-1, -8.5, 1.2, 7)
    spring(s, -1, -5, 30)
    s.shelf(-6.1, -2, 5.2)
    s.pins(-7.6, -2, 4)
    s.block(-8.8, 3.5, 0.6, 11)
    s.rope(6, 13, target="mini")
    s.ball(6, 6, bid="mini", mini=True)
    # The floor pins stand clear of the spring's column: the left one fell
    # against it and leant there, standing, until long after the ball's run.
    s.slope(8.8, -6, 4.4, -9.3)
    s.pins(3.0, -12, 2, step=-1.2)
    return s


@stage
def L18S4():
    s = normal("L18S4", rich=True)
    s.rope(-2.6, 13)
    s.ball(-2.6, 6)
    s.block(-2.6, -5, 2.8, 1)
    spring(s, -2.6, -4.5, -40)
    s.shelf(4.2, 2, 4)
    s.pins(2.9, 2, ["GoldPin", "CrownPin", "GoldPin"])
    s.block(6.4, 2.75, 0.4, 1.5)
    s.block(3.2, 6.5, 5, 0.6, -8)
    s.rope(8.1, 13, target="ball2")
    s.ball(8.1, 8, bid="ball2")
    s.slope(8.8, -5, 3, -8)
    s.shelf(1.75, -8, 3.5)
    s.pins(0.8, -8, 2)
    return s


# Level 19: wind carries a balloon-borne ball over its pins --------------------

@stage
def L19S1():
    s = normal("L19S1")
    s.balloon(-6, 1)
    s.ball(-6, -2)
    wind(s, -3, 3.5)
    s.block(-0.5, 7, 16, 0.6)
    s.block(6, 5, 0.6, 4)
    s.slope(8.8, -4, 3, -7)
    s.shelf(0.5, -7, 5)
    s.pins(-1.2, -7, 3)
    s.add("furniture/Pillar", -5, -9)
    s.key(4.5, -2.5)
    return s


@stage
def L19S2():
    s = normal("L19S2")
    s.balloon(6, 1)
    s.ball(6, -2)
    wind(s, 3, 3.5, left=True)
    s.block(2.85, 7, 11.3, 0.6)
    s.block(-2.5, 5, 0.6, 4)
    s.slope(-4.5, -3, 0.5, -6)
    s.shelf(2.5, -6, 4)
    s.pins(1.3, -6, 3)
    s.block(4.8, -4.5, 0.6, 3)
    s.rope(-7, 13, target="ball2")
    s.ball(-7, 6, bid="ball2")
    s.slope(-8.8, -7, -4, -11.9)
    s.pins(-2.4, -12, 3)
    return s


@stage
def L19S3():
    s = normal("L19S3")
    s.balloon(-6, 1)
    s.ball(-6, -2)
    wind(s, -3, 3.5)
    s.block(-0.5, 7, 16, 0.6)
    s.block(2.2, 5, 0.6, 4)
    spring(s, 0.6, -12, -30)
    s.block(-2.5, -10, 0.6, 4)
    s.shelf(5.9, -2, 5.2)
    s.pins(4.3, -2, 4)
    s.block(8.8, 2.5, 0.6, 9)
    s.add("furniture/Box", -5, -11.2)
    return s


@stage
def L19S4():
    s = normal("L19S4", rich=True)
    s.balloon(5, 0)
    s.ball(5, -3)
    wind(s, 2, 4.4, left=True)
    s.block(3.1, 7, 10.8, 0.6)
    s.block(-2, 5, 0.6, 4)
    s.slope(-2.5, -4, 2.5, -6.5)
    s.shelf(4.5, -6.5, 4)
    s.pins(3.2, -6.5, ["GoldPin", "CrownPin", "GoldPin"])
    s.block(6.8, -5, 0.6, 3)
    s.rope(-8.5, 13, target="ball2")
    s.rope(-3.5, 13, target="ball2")
    s.ball(-6, 6, bid="ball2")
    s.slope(-8.8, -7, -4, -10)
    s.pins(-2.8, -12, 3)
    return s


# Level 20: the sliding spring: drop the ball when the pad passes under it ---

@stage
def L20S1():
    s = normal("L20S1")
    s.rope(-2.3, 13)
    s.ball(-2.3, 6)
    slider_spring(s, -8, -12)
    s.block(0.6, -9.75, 0.6, 4.5)
    s.shelf(5.5, -7, 6)
    s.pins(3.0, -7, 4)
    s.block(8.8, -2.5, 0.6, 10)
    return s


@stage
def L20S2():
    s = normal("L20S2")
    s.rope(0, 13)
    s.ball(0, 5)
    s.shelf(0, -5, 8)
    slider_spring_out(s, -3.5, -5, 1.0, 4)
    s.shelf(6.9, -5, 3.2)
    s.pins(5.7, -5, 3)
    s.block(8.8, 0, 0.6, 10)
    s.rope(-7, 12, target="mini")
    s.ball(-7, 6, bid="mini", mini=True)
    s.slope(-8.8, -7, -5, -10)
    s.pins(-3.4, -12, 3)
    return s


@stage
def L20S3():
    s = normal("L20S3")
    s.rope(-7, 13)
    s.rope(-2, 13)
    s.ball(-4.5, 6)
    slider_spring(s, -7.5, -12)
    s.block(-0.3, -10, 0.6, 4)
    s.shelf(5.5, -4, 6)
    s.pins(3.6, -4, 3)
    s.block(8.8, 0, 0.6, 8)
    s.rope(6, 13, target="boom")
    hung_box(s, 6, 2, "boom")
    s.shelf(0.5, 1, 3)
    s.pins(0, 1, 2)
    return s


@stage
def L20S4():
    s = normal("L20S4", rich=True)
    s.rope(-6.5, 13)
    s.rope(-1, 13)
    s.ball(-3.5, 5)
    slider_spring_out(s, -5.5, -12, 0.5, 2)
    s.block(0.8, -10, 0.6, 4)
    s.shelf(5.7, -8, 5.6)
    s.pins(3.6, -8, ["GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(8.8, -3, 0.6, 10)
    s.rope(6.5, 13, target="boom")
    hung_box(s, 6.5, 7.5, "boom")
    s.shelf(6.5, 2.5, 3)
    s.pins(5.9, 2.5, 2)
    return s


# Level 21: hung explosion boxes: drop them on a pin or drive a body into them

@stage
def L21S1():
    s = normal("L21S1")
    s.rope(-3, 13, target="boom")
    hung_box(s, -3, 4, "boom")
    s.shelf(-3, -2, 7)
    s.pins(-4.8, -2, 4)
    s.add("furniture/Pillar", -3, -5.4)
    s.slope(3, -6, 8.8, -9)
    s.add("furniture/Box", 6, -7)
    return s


@stage
def L21S2():
    s = normal("L21S2")
    s.rope(-6, 13)
    s.ball(-6, 6)
    s.slope(-8.8, -2, -2, -5)
    s.rope(0.5, 8, target="boom")
    hung_box(s, 0.5, -5, "boom")
    s.shelf(0.5, -7.5, 4)
    s.pins(-0.7, -7.5, 3)
    s.add("furniture/Pillar", 5, -9)
    s.shelf(7, -2, 3)
    s.add("furniture/Box", 7, -1.2)
    return s


@stage
def L21S3():
    s = normal("L21S3")
    s.rope(-8, 3, target="car")
    s.rope(-4, 3, target="car")
    s.car(-6, -1.6, speed=8)
    s.shelf(-2, -3, 13)
    s.rope(0.8, 10, target="boom")
    hung_box(s, 0.8, -1.9, "boom")
    s.pin(-0.8, -2)
    s.pins(2.4, -3, 2)
    s.slope(5, -8, 8.8, -6)
    s.add("furniture/Pillar", -4, -9)
    s.car_retry()
    return s


@stage
def L21S4():
    s = normal("L21S4", rich=True)
    s.rope(5.8, 13)
    s.ball(5.8, 6)
    s.slope(8.8, -1, 3, -4)
    s.rope(1, 8, target="boom")
    hung_box(s, 1, -3.0, "boom")
    s.shelf(0, -6.5, 5)
    s.pins(-1.6, -6.5, ["GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.rope(-6, 13, target="boom2")
    hung_box(s, -6, 7.2, "boom2")
    s.shelf(-6, 2, 5)
    s.pins(-7.2, 2, 3)
    s.add("furniture/Pillar", -5, -9)
    s.slope(2, -10, 8.8, -8)
    return s


# Level 22: balloon-borne cars and balls with the wind, cars on decks -------

@stage
def L22S1():
    s = normal("L22S1")
    s.balloon(-6, 1.5, target="car")
    s.car(-6, -1.5, speed=8)
    wind(s, -3, 4.4)
    s.block(-0.5, 7, 16, 0.6)
    s.block(2.5, 5, 0.6, 4)
    s.shelf(1.5, -5, 12)
    s.pins(3.5, -5, 4)
    s.block(-4.8, -3.5, 0.6, 2.4)
    s.add("furniture/Box", -2, -11.2)
    s.slope(-8.8, -8, -4, -11.9)
    s.car_retry()
    return s


@stage
def L22S2():
    s = normal("L22S2")
    s.balloon(5, 1)
    s.ball(5, -2)
    wind(s, 2, 4.4, left=True)
    s.block(2.25, 7, 12.5, 0.6)
    s.block(-3.5, 5, 0.6, 4)
    s.shelf(-2.5, -5, 6)
    hung_box(s, -2.3, -4.2, "boom")
    s.pin(-4.6, -5)
    s.pin(-0.2, -5)
    s.rope(5, -6, target="car")
    s.rope(8.5, -6, target="car")
    s.car(6.8, -10, left=True, speed=8)
    s.pins(1.5, -12, 3)
    s.car_retry()
    return s


@stage
def L22S3():
    s = normal("L22S3")
    s.balloon(6, 1.5, target="car")
    s.car(6, -1.5, left=True, speed=8)
    wind(s, 3, 4.4, left=True)
    s.block(3, 7, 11, 0.6)
    s.block(-2, 5, 0.6, 4)
    s.shelf(-2.75, -5, 11.5)
    s.pins(-7.4, -5, 3)
    s.block(-8.8, -3.5, 0.6, 3)
    s.slope(5, -7, 8.8, -9)
    s.add("furniture/Pillar", 1, -9)
    s.key(-3.5, -4)
    s.car_retry()
    return s


@stage
def L22S4():
    s = normal("L22S4", rich=True)
    s.balloon(-6.5, 1)
    s.ball(-6.5, -2)
    wind(s, -4, 4.4)
    s.block(-1.5, 7, 14, 0.6)
    s.block(-1.5, 5, 0.6, 4)
    s.block(-3, -6.5, 1.2, 4)
    spring(s, -3, -4.5, -32)
    s.shelf(5.5, -2, 5.6)
    s.pins(3.6, -2, ["GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(8.8, 2.5, 0.6, 9)
    s.rope(-8, -6, target="car")
    s.rope(-4.5, -6, target="car")
    s.car(-6.3, -10, speed=8)
    s.pins(0.5, -12, 3)
    s.car_retry()
    return s


# Level 23: explosion boxes in company: sprung at, carried by balloons --------

@stage
def L23S1():
    s = normal("L23S1")
    s.rope(-5.5, 13, target="mini")
    s.ball(-5.5, 6, bid="mini", mini=True)
    spring(s, -5.5, -12, -32)
    s.block(-2, -10.5, 0.6, 3)
    s.shelf(5.25, -6, 6.5)
    s.rope(3.2, 12, target="boom")
    hung_box(s, 3.2, -3, "boom")
    s.pins(4.4, -6, 4)
    s.block(8.8, 0, 0.6, 12)
    s.add("furniture/Pillar", 1, -9)
    s.lucky(-5.5, -2)
    return s


@stage
def L23S2():
    s = normal("L23S2")
    s.balloon(-6, 2, target="boom")
    hung_box(s, -6, -0.5, "boom")
    wind(s, -3, 4.4)
    s.block(-0.5, 7, 16, 0.6)
    s.block(2.5, 5, 0.6, 4)
    s.shelf(1.5, -4, 5)
    s.pins(-0.5, -4, 4)
    s.rope(6.5, 13 - 7.5, target="ball")
    s.ball(6.5, 2.5)
    s.slope(8.8, -6, 4.5, -9)
    s.pins(1.5, -12, 3, step=-1.2)
    return s


@stage
def L23S3():
    s = normal("L23S3")
    s.rope(-6, 13)
    s.ball(-6, 6)
    slider_spring(s, -8, -12)
    s.block(-2.5, -10, 0.6, 4)
    s.shelf(4.5, -6, 6)
    s.rope(4, 12, target="boom")
    hung_box(s, 4, -2.3, "boom")
    s.pins(2, -6, 2)
    s.pins(5.6, -6, 2)
    s.block(8.8, -1, 0.6, 10)
    s.rope(-1, 12, target="mini")
    s.ball(-1, 7, bid="mini", mini=True)
    s.shelf(-1, 2, 3)
    s.pins(-1.6, 2, 2)
    return s


@stage
def L23S4():
    s = normal("L23S4", rich=True)
    s.balloon(4, 2, target="boom")
    hung_box(s, 4, -0.5, "boom")
    wind(s, 2.5, 4.4, left=True)
    s.block(3, 7, 11, 0.6)
    s.block(-1.5, 5, 0.6, 4)
    s.shelf(-0.5, -4, 5)
    s.pins(-2.5, -4, ["GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.rope(-8.5, 13)
    s.rope(-4.5, 13)
    s.ball(-6.5, 7)
    s.slope(-8.8, -7, -3.5, -10)
    s.pins(-1.5, -12, 3)
    s.add("furniture/Pillar", 6, -9)
    return s


# Level 24: springs, sliders, wind and explosion boxes together ---------------

@stage
def L24S1():
    s = normal("L24S1")
    s.rope(5, 13)
    s.ball(5, 6)
    o = slider_spring_out(s, 7.5, -12, 0.5, 2.5)
    o["rotation"] = [0, 180, 0]
    s.block(1.5, -10, 0.6, 4)
    s.shelf(-5.5, -7, 6)
    s.pins(-3.2, -7, 4, step=-1.2)
    s.block(-8.8, -2.5, 0.6, 10)
    s.shelf(4, 1.5, 3)
    s.add("furniture/Box", 4, 2.3)
    return s


@stage
def L24S2():
    s = normal("L24S2")
    s.balloon(6.5, 1.5)
    s.ball(6.5, -1.5)
    wind(s, 3.5, 4.4, left=True)
    s.block(2.5, 7, 12, 0.6)
    s.block(-3, 5, 0.6, 4)
    s.slope(-3.5, -2.5, 1, -5)
    s.rope(3, -0.5, target="boom")
    hung_box(s, 3, -4.4, "boom")
    s.shelf(4.5, -7.5, 5)
    s.pins(3.3, -7.5, 3)
    s.rope(-7, 13, target="mini")
    s.ball(-7, 5, bid="mini", mini=True)
    s.slope(-8.8, -8, -4, -11.9)
    s.pins(-2.6, -12, 2)
    return s


@stage
def L24S3():
    s = normal("L24S3")
    s.rope(-6, 13)
    s.ball(-6, 4)
    spring(s, -6, -12, -32)
    s.block(-3, -10.25, 0.6, 3.5)
    s.shelf(6, -7, 5)
    s.pins(3.9, -7, 4)
    s.block(8.8, -0.5, 0.6, 13)
    s.balloon(7, 2, target="boom")
    hung_box(s, 7, -0.5, "boom")
    wind(s, 4.5, 4.4, left=True)
    s.block(4.25, 7, 8.5, 0.6)
    s.block(0.3, 5, 0.6, 4)
    s.shelf(1.8, 0, 3.6)
    s.pins(0.6, 0, 3)
    return s


@stage
def L24S4():
    s = normal("L24S4", rich=True)
    s.balloon(-6.5, 2)
    s.ball(-6.5, -1)
    wind(s, -4, 4.4)
    s.block(-2, 7, 13, 0.6)
    s.block(-1.5, 5, 0.6, 4)
    slider_spring_out(s, -4.5, -12, 0.5, 2)
    s.block(1, -10, 0.6, 4)
    s.shelf(5.7, -7, 5.6)
    s.pins(3.6, -7, ["GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(8.8, -1.5, 0.6, 11)
    s.rope(6.5, 13, target="boom")
    hung_box(s, 6.5, 8, "boom")
    s.shelf(6.5, 3, 3)
    s.pins(5.9, 3, 2)
    return s


# Bonus level 12: a spring throws the ball along a shelf of gold pins ---------

@stage
def B12():
    s = bonus("B12", -4.5, 13, -4.5, 5)
    spring(s, -4.5, -12, -32)
    s.block(-1.5, -10.25, 0.8, 3.5)
    s.shelf(5.75, -5, 5.5)
    s.pins(3.6, -5, ["GoldPin", "GoldPin", "CrownPin", "GoldPin", "GoldPin"])
    s.block(8.8, 0, 0.6, 10)
    s.add("furniture/Pillar", -7.5, -9)
    s.slope(8.8, -7, 4, -9)
    return s


def main(names):
    for name in names or BUILDERS:
        BUILDERS[name]().write()
        print(name)


def probe(directory, names):
    os.makedirs(directory, exist_ok=True)
    for name in names:
        d = BUILDERS[name]().data()
        if d["components"][0]["type"] == "BonusStage":
            d["components"] = [{"type": "Stage", "colorType": "Normal", "ropeParent": "#ropes",
                                "targetParent": "#targets"}]
        for c in d["children"]:
            if c.get("name") == "RopeParent":
                c["children"] = [r for r in c["children"]
                                 if r["components"][0]["hangTargetTrans"].startswith("#boom")]
            if c.get("name") == "SelfRopes":
                c["children"] = [r for r in c["children"] if "Balloon" in r["name"]]
        path = os.path.join(directory, name + ".json")
        with open(path, "w") as f:
            json.dump(d, f, indent=1)
        print(path)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--probe"]:
        probe(sys.argv[2], sys.argv[3:])
    else:
        main(sys.argv[1:])
