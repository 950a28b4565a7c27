"""Small builder for stage templates: write a stage as a few calls, get the
full JSON the game reads (ropes with their renderers and pools, frame-out
volumes, targets)."""
import copy
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STAGES = os.path.join(ROOT, "assets", "templates", "stages")


def _r(v):
    return round(float(v), 3)


def _pos(x, y):
    return [_r(x), _r(y), 0]


FRAME_OUT = {
    "name": "FrameOut",
    "children": [
        {"name": n, "position": p,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": s}, {"type": "FrameOutJudgment"}]}
        for n, p, s in (("Bottom", [0, -24, 0], [32, 2, 6]),
                        ("Left", [-15, -2, 0], [2, 44, 6]),
                        ("Right", [15, -2, 0], [2, 44, 6]))
    ],
}


def tutorial_canvas(stage_name):
    """The swipe hint of a shipped tutorial stage, kept as it is."""
    with open(os.path.join(STAGES, stage_name + ".json")) as f:
        d = json.load(f)
    return copy.deepcopy(next(c for c in d["children"] if c.get("name") == "TutorialCanvas"))


class Stage:
    def __init__(self, name, root="Stage", color="Normal", **extra):
        self.name = name
        comp = {"type": root, "colorType": color, "ropeParent": "#ropes", "targetParent": "#targets"}
        comp.update(extra)
        self.root = comp
        self.ropes = []
        self.selfropes = []
        self.items = []
        self.targets = []
        self.retry = []
        self.extra_children = []
        self.n = 0

    def _name(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)

    # ropes -------------------------------------------------------------
    def rope(self, x, y, target="ball", kind="Rope3D", swing=False, rid=None, **fields):
        i = len(self.ropes) + len(self.selfropes) + 1
        rid = rid or "rope%d" % i
        comp = {"type": kind, "id": rid, "ropePointSpawner": "#pool%d" % i,
                "ropeRenderer": "#renderer%d" % i, "hangTargetTrans": "#" + target,
                "myInfo": {"addLength": 0}, "addNodePoint": 0,
                "curve": {"keys": [[0, 0.3, 0, 0], [1, 0.3, 0, 0]]},
                "isSpawnHook": True, "isShowRope": True, "isSwingInfinity": swing}
        comp.update(fields)
        obj = {"name": "Rope%d" % i, "position": _pos(x, y), "components": [comp],
               "children": [{"name": "Line", "components": [
                   {"type": "LineRenderer", "useWorldSpace": False, "numCapVertices": 4, "widthMultiplier": 1,
                    "widthCurve": {"keys": [[0, 0.22, 0, 0], [1, 0.22, 0, 0]]},
                    "material": "resource:Materials/Ropes/RopeLine"},
                   {"type": "RopeRenderer", "id": "renderer%d" % i, "isHide": True, "hasCollider": False,
                    "eraseRopeBothInCut": False},
                   {"type": "Spawner", "id": "pool%d" % i, "objectType": "Null",
                    "template": "template:ropes/RopeLink"}]}]}
        (self.ropes if kind in ("Rope3D", "AutoSwingRope3D", "SwingRope3D") else self.selfropes).append(obj)
        return rid

    def balloon(self, x, y, target="ball"):
        i = len(self.selfropes) + 1
        obj = {"name": "Balloon%d" % i, "layer": "TransparentToRope", "position": _pos(x, y),
               "components": [{"type": "Rigidbody", "mass": 1, "drag": 0.8, "angularDrag": 1, "constraints": 120},
                              {"type": "Balloon", "ropePointSpawner": "#balloonPool%d" % i,
                               "ropeRenderer": "#balloonRenderer%d" % i, "hangTargetTrans": "#" + target,
                               "myInfo": {"addLength": 0}, "addNodePoint": 0, "isSpawnHook": True,
                               "isShowRope": True, "floatPower": 9.81, "tempPower": 0}],
               "children": [{"name": "Line", "components": [
                   {"type": "LineRenderer", "useWorldSpace": False, "numCapVertices": 4, "widthMultiplier": 1,
                    "widthCurve": {"keys": [[0, 0.12, 0, 0], [1, 0.12, 0, 0]]},
                    "material": "resource:Materials/Ropes/RopeLine"},
                   {"type": "RopeRenderer", "id": "balloonRenderer%d" % i, "isHide": True, "hasCollider": False,
                    "eraseRopeBothInCut": False},
                   {"type": "Spawner", "id": "balloonPool%d" % i, "objectType": "Null",
                    "template": "template:gimmicks/balloon/BalloonLink"}]}]}
        self.selfropes.append(obj)

    # bodies ------------------------------------------------------------
    def ball(self, x, y, bid="ball", mini=False):
        self.items.append({"template": "bodies/MiniBall" if mini else "bodies/Ball", "id": bid,
                           "name": "Ball" if bid == "ball" else bid, "position": _pos(x, y)})
        return bid

    def weight(self, x, y, wid, size=1.6, mass=8):
        self.items.append({"name": "Weight_" + wid, "id": wid, "tag": "StageObject", "position": _pos(x, y),
                           "components": [{"type": "Rigidbody", "mass": mass, "angularDrag": 0.05, "constraints": 56},
                                          {"type": "HangTarget3D", "radius": size, "hasStopJudgement": False}],
                           "children": [{"name": "Model", "tag": "StageObject", "layer": "StageObject",
                                         "scale": [size, size, size],
                                         "components": [{"type": "MeshFilter", "primitive": "Cube"},
                                                        {"type": "MeshRenderer",
                                                         "material": "resource:Materials/Bodies/Weight"},
                                                        {"type": "BoxCollider", "size": [1, 1, 1]}]}]})
        return wid

    def car(self, x, y, cid="car", left=False, drive=True, judged=True, speed=50):
        obj = {"name": "Car_" + cid, "id": cid, "tag": "StageObject", "position": _pos(x, y),
               "components": [{"type": "Rigidbody", "mass": 8, "angularDrag": 0.05, "constraints": 56},
                              {"type": "Car", "radius": 1.2, "hasStopJudgement": judged, "isDrive": drive,
                               "driveSpeed": speed,
                               "scaleCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}],
               "children": [{"name": "Body", "tag": "StageObject", "layer": "StageObject", "position": [0, -0.6, 0],
                             "scale": [1.3, 1.3, 1.3],
                             "components": [{"type": "MeshFilter", "primitive": "Car"},
                                            {"type": "MeshRenderer", "materials": ["resource:Materials/Bodies/Car",
                                                                                   "resource:Materials/Bodies/Tyre"]},
                                            {"type": "BoxCollider", "size": [2, 0.9, 1], "center": [0, 0.45, 0]}]}]}
        if left:
            obj["rotation"] = [0, 180, 0]
        self.items.append(obj)
        return cid

    # furniture ---------------------------------------------------------
    def add(self, template, x, y, rot=0, scale=None, oid=None, name=None):
        obj = {"template": template, "name": name or self._name(template.split("/")[-1]), "position": _pos(x, y)}
        if oid:
            obj["id"] = oid
        if rot:
            obj["rotation"] = [0, 0, _r(rot)]
        if scale:
            obj["scale"] = [_r(scale[0]), _r(scale[1]), 2]
        self.items.append(obj)
        return obj

    def floor(self):
        self.items.append({"template": "furniture/Floor", "name": "Floor", "position": [0, -12.75, 0]})

    def block(self, x, y, sx, sy, rot=0):
        return self.add("furniture/Block", x, y, rot, (sx, sy))

    def slope(self, x1, y1, x2, y2, th=0.8):
        """A block whose top surface runs from (x1, y1) to (x2, y2)."""
        import math
        dx, dy = x2 - x1, y2 - y1
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length
        if ny < 0:
            nx, ny = -nx, -ny
        cx, cy = (x1 + x2) / 2 - nx * th / 2, (y1 + y2) / 2 - ny * th / 2
        return self.block(cx, cy, length, th, math.degrees(math.atan2(dy, dx)))

    def zigzag(self, d, x0, top, shelf, kinds_top, kinds_floor, gap=2.6, drop=4.0, pillar=False, tilt=0.08):
        """Two tiers: a shelf from x0 (direction d) with pins, a wall past its end, and a slope back
        down to the floor where the second group stands."""
        x1 = x0 + d * shelf
        fall = tilt * shelf
        self.slope(x0, top, x1, top - fall)
        if isinstance(kinds_top, int):
            kinds_top = ["BasePin"] * kinds_top
        for i, k in enumerate(kinds_top):
            px = x0 + d * (1.4 + 1.2 * i)
            self.pin(px, top - fall * abs(px - x0) / shelf + 1.0, k)
        wx = x1 + d * gap
        if pillar:
            wx += d * 0.6
            self.add("furniture/Pillar", wx + d * 0.3, top + 0.5)
            self.block(wx, top - 5, 0.6, 5)
        else:
            self.block(wx, top - 3, 0.6, 10)
        low = top - drop
        end = x1 - d * 6.5
        self.slope(wx - d * 0.3, low, end, -11.6)
        self.pins(end - d * 1.6, -12, kinds_floor, step=-d * 1.2)
        return end

    def shelf(self, x, y, w):
        """A shelf whose top is at y."""
        return self.block(x, y - 0.4, w, 0.8)

    def stopper(self, x, y, boxes):
        """Boxes held frozen until the stage slides in; boxes are offsets from (x, y)."""
        self.items.append({"name": self._name("Stopper"), "position": _pos(x, y),
                           "components": [{"type": "ObjStopper"}],
                           "children": [{"template": "furniture/Box", "name": "Box%d" % i, "position": _pos(bx, by)}
                                        for i, (bx, by) in enumerate(boxes)]})

    def switch(self, x, y, walls, once=False):
        self.items.append({"name": self._name("SwitchButton"), "position": _pos(x, y),
                           "components": [{"type": "BoxCollider", "size": [2, 1.2, 2], "center": [0, 0.6, 0],
                                           "isTrigger": True},
                                          {"type": "SwitchButton", "mapObjType": "ThreeD", "isOneOnly": once,
                                           "switchTargetList": ["#" + w for w in walls],
                                           "movementCurve": "easeInOut"}],
                           "children": [{"name": "Cap", "position": [0, 0.25, 0], "scale": [1.8, 0.5, 1.4],
                                         "components": [{"type": "MeshFilter", "primitive": "RoundedCube"},
                                                        {"type": "MeshRenderer",
                                                         "material": "resource:Materials/Furniture/Switch"}]}]})

    def wall(self, x, y, wid, rot=0):
        return self.add("furniture/DisappearWall", x, y, rot, None, wid)

    def retry_box(self, x, y, sx, sy):
        self.retry.append({"name": "RetryTrigger%d" % (len(self.retry) + 1), "position": _pos(x, y),
                           "components": [{"type": "BoxCollider", "isTrigger": True, "size": [_r(sx), _r(sy), 6]},
                                          {"type": "RetryTrigger"}]})

    def car_retry(self):
        self.retry_box(10.5, -2, 2, 44)
        self.retry_box(-10.5, -2, 2, 44)
        self.retry_box(0, -16, 30, 2)

    # pickups and pins --------------------------------------------------
    def key(self, x, y):
        self.add("gimmicks/pickups/ChestKey", x, y, name="ChestKey")

    def lucky(self, x, y):
        self.add("gimmicks/pickups/LuckyBox", x, y, name="LuckyBox")

    def pin(self, x, y, kind="BasePin"):
        self.targets.append({"template": "pins/" + kind, "name": "%s%d" % (kind, len(self.targets)),
                             "position": _pos(x, y)})

    def pins(self, x0, top, kinds, step=1.2):
        """A row of pins standing on a surface whose top is at `top`."""
        if isinstance(kinds, int):
            kinds = ["BasePin"] * kinds
        for i, k in enumerate(kinds):
            self.pin(x0 + i * step, top + 1.0, k)

    # output ------------------------------------------------------------
    def data(self):
        children = [{"name": "RopeParent", "id": "ropes", "children": self.ropes}]
        if self.selfropes:
            children.append({"name": "SelfRopes", "children": self.selfropes})
        children += self.items
        children.append(copy.deepcopy(FRAME_OUT))
        if self.retry:
            children.append({"name": "RetryVolumes", "children": self.retry})
        children += self.extra_children
        children.append({"name": "Targets", "id": "targets", "components": [{"type": "TargetParent"}],
                         "children": self.targets})
        return {"name": self.name, "components": [self.root], "children": children}

    def write(self):
        with open(os.path.join(STAGES, self.name + ".json"), "w") as f:
            json.dump(self.data(), f, indent=2)
            f.write("\n")


def normal(name, rich=False):
    """A normal stage on its floor; the Rich fourth stage has its own colour."""
    s = Stage(name, color="Rich" if rich else "Normal")
    s.floor()
    return s


def bonus(name, hx, hy, bx, by):
    """A bonus stage: the ball that comes back hangs on the plain rope bonusRope."""
    s = Stage(name, root="BonusStage", color="Bonus", ball="#ball", rope="#bonusRope", revivePos=[bx, by, 0])
    s.rope(hx, hy, rid="bonusRope")
    s.ball(bx, by)
    s.floor()
    return s
