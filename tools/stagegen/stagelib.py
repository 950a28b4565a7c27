"""Small builder for stage templates: write a stage as a few calls, get the
full JSON the game reads (ropes written out, frame-out volumes, targets)."""
import json
import math
import os

STAGES_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "templates", "stages")

SELF_BUILT = ("DirectRope3D", "InstantRope3D", "BothObjRope")


def _r(v):
    return round(float(v), 3)


def _vec(v):
    return [_r(c) for c in v]


def _curve(a, b):
    return {"keys": [[0, a, 0, 0], [1, b, 0, 0]]}


def _frame_out():
    def vol(name, pos, size):
        return {"name": name, "position": pos,
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": size},
                               {"type": "FrameOutJudgment"}]}
    return {"name": "FrameOut", "children": [
        vol("Bottom", [0, -24, 0], [32, 2, 6]),
        vol("Left", [-15, -2, 0], [2, 44, 6]),
        vol("Right", [15, -2, 0], [2, 44, 6])]}


class Stage:
    def __init__(self, name, color="Normal"):
        self.name = name
        self.color = color
        self.ropes = []
        self.self_ropes = []
        self.objects = []
        self.targets = []
        self.bonus_ball = None
        self.bonus_rope = None
        self._n = 0

    def _name(self, base):
        self._n += 1
        return "%s%d" % (base, self._n)

    def ball(self, x, y, ident="ball", mini=False):
        tpl = "bodies/MiniBall" if mini else "bodies/Ball"
        self.objects.append({"template": tpl, "name": "MiniBall" if mini else "Ball",
                             "id": ident, "position": _vec([x, y, 0])})
        if not mini and self.bonus_ball is None:
            self.bonus_ball = (ident, (x, y))
        return ident

    def rope(self, target, hx, hy, kind="Rope3D", swing=False, slack=0, power=65, stiff=False):
        self._n += 1
        rid = "rope%d" % self._n
        comp = {"type": "Rope3D" if kind == "SwingRope3D" else kind, "id": rid,
                "ropePointSpawner": "#pool%s" % rid, "ropeRenderer": "#renderer%s" % rid,
                "hangTargetTrans": "#" + target, "myInfo": {"addLength": slack},
                "addNodePoint": 0, "curve": _curve(0.3, 0.0 if stiff else 0.3),
                "isSpawnHook": True, "isShowRope": True,
                "isSwingInfinity": bool(swing or kind in ("SwingRope3D", "AutoSwingRope3D"))}
        if kind == "AutoSwingRope3D":
            comp["swingPower"] = power
        obj = {"name": "%s%d" % (kind, self._n), "position": _vec([hx, hy, 0]),
               "components": [comp],
               "children": [{"name": "Line", "components": [
                   {"type": "LineRenderer", "useWorldSpace": False, "numCapVertices": 4,
                    "widthMultiplier": 1, "widthCurve": _curve(0.22, 0.22),
                    "material": "resource:Materials/Ropes/RopeLine"},
                   {"type": "RopeRenderer", "id": "renderer" + rid, "isHide": True,
                    "hasCollider": False, "eraseRopeBothInCut": False},
                   {"type": "Spawner", "id": "pool" + rid, "objectType": "Null",
                    "template": "template:ropes/RopeLink"}]}]}
        (self.self_ropes if kind in SELF_BUILT else self.ropes).append(obj)
        if kind == "Rope3D" and self.bonus_rope is None and self.bonus_ball and target == self.bonus_ball[0]:
            self.bonus_rope = rid
        return rid

    def add(self, template, x, y, rot=None, scale=None, name=None, ident=None):
        o = {"template": template, "name": name or self._name(template.split("/")[-1]),
             "position": _vec([x, y, 0])}
        if rot:
            o["rotation"] = [0, 0, _r(rot)]
        if scale:
            o["scale"] = _vec(scale)
        if ident:
            o["id"] = ident
        self.objects.append(o)
        return o

    def raw(self, obj):
        self.objects.append(obj)
        return obj

    def floor(self, x=0, width=18):
        return self.add("furniture/Floor", x, -12.75, scale=[width, 1.5, 2], name=self._name("Floor"))

    def block(self, x, y, sx, sy, rot=0):
        """A block of sx by sy centred at (x, y), turned rot degrees about z."""
        return self.add("furniture/Block", x, y, rot=rot, scale=[sx, sy, 2], name=self._name("Block"))

    def shelf(self, x0, x1, top, thick=0.6):
        """A level shelf whose upper face lies at y = top."""
        return self.block((x0 + x1) / 2, top - thick / 2, x1 - x0, thick)

    def ramp(self, x0, y0, x1, y1, thick=0.8):
        """A plank whose upper face runs from (x0, y0) to (x1, y1)."""
        if x1 < x0:
            x0, y0, x1, y1 = x1, y1, x0, y0
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(dy, dx))
        nx, ny = -dy / length, dx / length
        cx = (x0 + x1) / 2 - nx * thick / 2
        cy = (y0 + y1) / 2 - ny * thick / 2
        return self.block(cx, cy, length, thick, ang)

    def pin(self, x, base_y, kind="BasePin"):
        """A pin standing on a surface at y = base_y."""
        self.targets.append({"template": "pins/" + kind, "name": "%s%d" % (kind, len(self.targets)),
                             "position": _vec([x, base_y + 1, 0])})

    def pins(self, x0, base_y, n, dx=1.2, kinds=None):
        for i in range(n):
            k = kinds[i % len(kinds)] if kinds else "BasePin"
            self.pin(x0 + i * dx, base_y, k)

    def key(self, x, y):
        return self.add("gimmicks/pickups/ChestKey", x, y, name="ChestKey")

    def lucky(self, x, y):
        return self.add("gimmicks/pickups/LuckyBox", x, y, name="LuckyBox")

    def to_json(self):
        if self.color == "Bonus":
            root = {"type": "BonusStage", "colorType": "Bonus", "ropeParent": "#ropes",
                    "targetParent": "#targets", "ball": "#" + self.bonus_ball[0],
                    "rope": "#" + self.bonus_rope,
                    "revivePos": _vec([self.bonus_ball[1][0], self.bonus_ball[1][1], 0])}
        else:
            root = {"type": "Stage", "colorType": self.color, "ropeParent": "#ropes",
                    "targetParent": "#targets"}
        children = [{"name": "RopeParent", "id": "ropes", "children": self.ropes}]
        if self.self_ropes:
            children.append({"name": "SelfRopes", "children": self.self_ropes})
        children += self.objects
        children.append(_frame_out())
        children.append({"name": "Targets", "id": "targets",
                         "components": [{"type": "TargetParent"}], "children": self.targets})
        return {"name": self.name, "components": [root], "children": children}

    def write(self, directory=STAGES_DIR):
        path = os.path.join(directory, self.name + ".json")
        with open(path, "w") as f:
            json.dump(self.to_json(), f, indent=1)
            f.write("\n")
        return path
