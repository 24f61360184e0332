"""Helpers that write machine model files and their rigged prefabs.

A machine is a model tree (parts) plus, per joint, the prefab extras (colliders, components, tags,
points). Joints sit directly under joints or under the model's root part, so a joint's pose in the
file is its pose relative to its parent joint, which is what the prefab's object gets.
"""
import json
import math
import os

ROOT = os.environ.get(
    "GW_ROOT", os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))


def r3(v):
    return [round(float(x), 4) for x in v]


MATERIALS = {
    "paint": {"color": [0.96, 0.70, 0.10], "texture": "machine_paint", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.5}]},
    "orange": {"color": [0.93, 0.42, 0.08], "texture": "machine_paint", "tiling": [1, 1],
               "floats": [{"name": "_Glossiness", "value": 0.5}]},
    "white": {"color": [0.88, 0.88, 0.86], "texture": "machine_paint", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.45}]},
    "grey": {"color": [0.55, 0.56, 0.57], "texture": "machine_paint", "tiling": [1, 1],
             "floats": [{"name": "_Glossiness", "value": 0.35}]},
    "dark": {"color": [0.16, 0.16, 0.17], "texture": "metal", "tiling": [1, 1],
             "floats": [{"name": "_Glossiness", "value": 0.35}, {"name": "_Metallic", "value": 0.4}]},
    "frame": {"color": [0.24, 0.24, 0.25], "texture": "metal", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.3}, {"name": "_Metallic", "value": 0.5}]},
    "steel": {"color": [0.82, 0.84, 0.86], "texture": "metal", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.9}, {"name": "_Metallic", "value": 0.9}]},
    "drum": {"color": [0.42, 0.43, 0.44], "texture": "metal", "tiling": [1, 1],
             "floats": [{"name": "_Glossiness", "value": 0.6}, {"name": "_Metallic", "value": 0.8}]},
    "wear": {"color": [0.45, 0.40, 0.36], "texture": "rust", "tiling": [1, 1],
             "floats": [{"name": "_Glossiness", "value": 0.25}, {"name": "_Metallic", "value": 0.6}]},
    "rubber": {"color": [0.09, 0.09, 0.09], "texture": "rubber", "tiling": [1, 1],
               "floats": [{"name": "_Glossiness", "value": 0.15}]},
    "track": {"color": [0.22, 0.21, 0.20], "texture": "track", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.3}, {"name": "_Metallic", "value": 0.5}]},
    "stripes": {"color": [0.98, 0.78, 0.12], "texture": "stripes", "tiling": [2, 2],
                "floats": [{"name": "_Glossiness", "value": 0.4}]},
    "glass": {"color": [0.30, 0.42, 0.48, 0.45], "texture": "glass", "tiling": [1, 1],
              "floats": [{"name": "_Glossiness", "value": 0.95}]},
    "lamp": {"color": [1.0, 0.96, 0.82], "emissive": [1.0, 0.92, 0.7],
             "floats": [{"name": "_Glossiness", "value": 0.9}]},
    "beacon": {"color": [1.0, 0.55, 0.05, 0.85], "emissive": [1.0, 0.45, 0.0],
               "floats": [{"name": "_Glossiness", "value": 0.9}]},
    "tail": {"color": [0.8, 0.05, 0.03], "emissive": [0.7, 0.04, 0.02],
             "floats": [{"name": "_Glossiness", "value": 0.9}]},
    "seat": {"color": [0.12, 0.12, 0.13], "texture": "rubber", "tiling": [1, 1],
             "floats": [{"name": "_Glossiness", "value": 0.2}]},
}


# ---------------------------------------------------------------- parts

def part(name, mesh=None, mat=None, pos=None, rot=None, scale=None, joint=False, children=None):
    p = {"name": name}
    if mesh is not None:
        p["mesh"] = mesh
        p["material"] = mat
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        p["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        p["rotation"] = r3(rot)
    if scale is not None:
        p["scale"] = r3(scale)
    if joint:
        p["joint"] = True
    if children:
        p["children"] = children
    return p


def box(name, size, pos, mat, rot=None, bevel=0.0, children=None):
    m = {"type": "box", "size": r3(size)}
    if bevel > 0:
        m["bevel"] = round(min(bevel, min(size) * 0.45), 4)
    return part(name, m, mat, pos, rot, children=children)


def cyl(name, radius, height, pos, mat, axis="y", caps=None, inner=None, seg=20, rot=None, children=None):
    m = {"type": "cylinder", "radius": round(radius, 4), "height": round(height, 4), "segments": seg}
    if caps:
        m["caps"] = caps
    if inner:
        m["innerRadius"] = round(inner, 4)
    if rot is None:
        rot = {"y": None, "x": [0, 0, 90], "z": [90, 0, 0]}[axis]
    return part(name, m, mat, pos, rot, children=children)


def cone(name, rb, rt, height, pos, mat, axis="y", seg=16, rot=None):
    m = {"type": "cone", "radiusBottom": round(rb, 4), "radiusTop": round(rt, 4), "height": round(height, 4),
         "segments": seg}
    if rot is None:
        rot = {"y": None, "x": [0, 0, 90], "z": [90, 0, 0], "-y": [180, 0, 0]}[axis]
    return part(name, m, mat, pos, rot)


def sphere(name, radius, pos, mat, seg=16, rings=10):
    return part(name, {"type": "sphere", "radius": radius, "segments": seg, "rings": rings}, mat, pos)


def ccw(points):
    area = 0.0
    for i in range(len(points)):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % len(points)]
        area += x0 * y1 - x1 * y0
    return points if area > 0 else list(reversed(points))


def side(name, pts_zy, width, pos, mat, bevel=0.0):
    """A side profile given as (z, y) points, extruded `width` across x."""
    outline = ccw([[round(-z, 4), round(y, 4)] for z, y in pts_zy])
    m = {"type": "extrude", "outline": outline, "depth": round(width, 4)}
    if bevel:
        m["bevel"] = bevel
    return part(name, m, mat, pos, [0, 90, 0])


def plan(name, pts_xz, height, pos, mat, bevel=0.0):
    """A plan outline given as (x, z) points, extruded `height` along y (centred on pos)."""
    outline = ccw([[round(x, 4), round(z, 4)] for x, z in pts_xz])
    m = {"type": "extrude", "outline": outline, "depth": round(height, 4)}
    if bevel:
        m["bevel"] = bevel
    return part(name, m, mat, pos, [90, 0, 0])


def front(name, pts_xy, depth, pos, mat, bevel=0.0):
    """An outline seen from the front, (x, y) points, extruded `depth` along z."""
    outline = ccw([[round(x, 4), round(y, 4)] for x, y in pts_xy])
    m = {"type": "extrude", "outline": outline, "depth": round(depth, 4)}
    if bevel:
        m["bevel"] = bevel
    return part(name, m, mat, pos)


def track(name, length, radius, width, thickness, pos, mat="track"):
    return part(name, {"type": "track", "length": length, "radius": radius, "width": width,
                       "thickness": thickness, "links": 0, "segments": 10}, mat, pos)


def beam(name, a_zy, b_zy, width, height, x, mat, bevel=0.02):
    """A box from a to b (points in the y-z plane at x), `height` thick across the beam."""
    (za, ya), (zb, yb) = a_zy, b_zy
    dz, dy = zb - za, yb - ya
    length = math.hypot(dz, dy)
    pitch = math.degrees(math.atan2(-dy, dz))
    return box(name, [width, height, length], [x, (ya + yb) / 2, (za + zb) / 2], mat, [pitch, 0, 0], bevel)


def wheel(name, radius, width, pos, rim="dark", tyre="rubber", hub="steel", joint=True, dual=False, lugs=True):
    """A tyre with rim and hub, axle along x, as a joint at its centre."""
    kids = [
        cyl(name + "Tyre", radius, width, [0, 0, 0], tyre, "x", inner=radius * 0.62, seg=28),
        cyl(name + "Rim", radius * 0.64, width * 0.8, [0, 0, 0], rim, "x", seg=20),
        cyl(name + "Hub", radius * 0.25, width * 0.96, [0, 0, 0], hub, "x", seg=12),
    ]
    if lugs:
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n
            kids.append(box(name + "Lug%d" % i, [width * 0.9, radius * 0.09, radius * 0.16],
                            [0, math.cos(a) * radius * 0.99, math.sin(a) * radius * 0.99], tyre,
                            [-math.degrees(a), 0, 0]))
    if dual:
        kids.append(cyl(name + "Tyre2", radius, width, [-width * 1.05 if pos[0] < 0 else width * 1.05, 0, 0],
                        tyre, "x", inner=radius * 0.62, seg=28))
    return part(name, None, None, pos, joint=joint, children=kids)


def stripes(name, size, pos, rot=None):
    return box(name, size, pos, "stripes", rot)


# ---------------------------------------------------------------- cylinders

def pitch_to(base_zy, target_zy):
    dz, dy = target_zy[0] - base_zy[0], target_zy[1] - base_zy[1]
    return math.degrees(math.atan2(-dy, dz)), math.hypot(dz, dy)


def hydraulic(name, base_zy, target_zy, x, dmin, dmax, radius=0.09):
    """A cylinder: barrel joint at the base pin aimed at the target pin (both in the parent joint's
    y-z plane, as (z, y)); rod joint at the target. Returns (barrel part, rest length)."""
    angle, d = pitch_to(base_zy, target_zy)
    barrel_len = 0.86 * dmin
    rod_len = max(dmax - barrel_len + 0.12, 0.5 * d)
    assert rod_len <= dmin - 0.04, (name, dmin, dmax, barrel_len, rod_len)
    rod = part(name + "Rod", None, None, [0, 0, d], joint=True, children=[
        cyl(name + "RodShaft", radius * 0.55, rod_len, [0, 0, -rod_len / 2], "steel", "z", seg=14),
        cyl(name + "RodEye", radius * 0.9, radius * 1.6, [0, 0, 0], "dark", "x", seg=14),
    ])
    barrel = part(name, None, None, [x, base_zy[1], base_zy[0]], [angle, 0, 0], joint=True, children=[
        cyl(name + "Tube", radius, barrel_len, [0, 0, barrel_len / 2], "paint", "z", seg=18),
        cyl(name + "Gland", radius * 1.12, 0.09, [0, 0, barrel_len - 0.045], "dark", "z", seg=18),
        cyl(name + "BaseEye", radius * 1.0, radius * 1.7, [0, 0, 0], "dark", "x", seg=14),
        cyl(name + "Port", radius * 0.25, radius * 1.2, [0, radius, barrel_len * 0.75], "dark", "y", seg=8),
        rod,
    ])
    return barrel, d


# ---------------------------------------------------------------- prefab

class Rig:
    """Prefab extras for one machine."""

    def __init__(self, name, model_root):
        self.name = name
        self.root = model_root  # the model's top-level part
        self.extras = {}  # joint name -> dict(tag, active, components, children)

    def at(self, joint):
        return self.extras.setdefault(joint, {"components": [], "children": []})

    def collider(self, joint, center, size, name=None, rot=None, trigger=False, tag=None):
        c = {"type": "BoxCollider", "center": r3(center), "size": r3(size)}
        if trigger:
            c["isTrigger"] = True
        if rot is None and name is None and tag is None:
            self.at(joint)["components"].append(c)
        else:
            obj = {"name": name or "Collider", "components": [dict(c, center=[0, 0, 0])],
                   "transform": {"position": r3(center)}}
            if rot:
                obj["transform"]["rotation"] = r3(rot)
            if tag:
                obj["tag"] = tag
            self.at(joint)["children"].append(obj)

    def beam_collider(self, joint, name, a_zy, b_zy, width, height, x=0.0, tag=None):
        (za, ya), (zb, yb) = a_zy, b_zy
        length = math.hypot(zb - za, yb - ya)
        pitch = math.degrees(math.atan2(-(yb - ya), zb - za))
        obj = {"name": name, "transform": {"position": r3([x, (ya + yb) / 2, (za + zb) / 2]),
                                           "rotation": r3([pitch, 0, 0])},
               "components": [{"type": "BoxCollider", "size": r3([width, height, length])}]}
        if tag:
            obj["tag"] = tag
        self.at(joint)["children"].append(obj)

    def point(self, joint, name, pos, rot=None, components=None, children=None, active=True, tag=None):
        obj = {"name": name, "transform": {"position": r3(pos)}}
        if rot:
            obj["transform"]["rotation"] = r3(rot)
        if tag:
            obj["tag"] = tag
        if not active:
            obj["active"] = False
        if components:
            obj["components"] = components
        if children:
            obj["children"] = children
        self.at(joint)["children"].append(obj)

    def component(self, joint, comp):
        self.at(joint)["components"].append(comp)


def has_mesh_drawn(p):
    if "mesh" in p:
        return True
    return any(has_mesh_drawn(c) for c in p.get("children", []) if not c.get("joint"))


def joint_object(rig, model_name, p, is_root=False, first_children=()):
    obj = {"name": p["name"] if not is_root else rig.name}
    extras = rig.extras.get(p["name"], {"components": [], "children": []})
    if extras.get("tag"):
        obj["tag"] = extras["tag"]
    if extras.get("active") is False:
        obj["active"] = False
    if not is_root:
        t = {}
        if "position" in p:
            t["position"] = p["position"]
        if "rotation" in p:
            t["rotation"] = p["rotation"]
        if "scale" in p:
            t["scale"] = p["scale"]
        if t:
            obj["transform"] = t
    comps = list(extras.get("pre", []))
    if has_mesh_drawn(p):
        comps.append({"type": "MeshRenderer", "model": model_name, "part": p["name"]})
    comps += extras["components"]
    if comps:
        obj["components"] = comps
    children = list(first_children)

    def walk(q):
        for c in q.get("children", []):
            if c.get("joint"):
                children.append(joint_object(rig, model_name, c))
            else:
                assert not c.get("children") or not any(g.get("joint") for g in c["children"]) or (
                    "position" not in c and "rotation" not in c), ("joint under a posed group", c["name"])
                walk(c)

    walk(p)
    children += extras["children"]
    if children:
        obj["children"] = children
    return obj


def names(p, out):
    assert p["name"] not in out, "duplicate part " + p["name"]
    out.add(p["name"])
    for c in p.get("children", []):
        names(c, out)


def write(rig, comment, root_tag=None, root_components=(), first_children=()):
    model = {"comment": comment, "materials": MATERIALS, "parts": [rig.root]}
    names(rig.root, set())
    used = set()

    def mats(p):
        if "material" in p:
            used.add(p["material"])
        for c in p.get("children", []):
            mats(c)

    mats(rig.root)
    model["materials"] = {k: v for k, v in MATERIALS.items() if k in used}
    ex = rig.at(rig.root["name"])
    ex["pre"] = list(root_components)
    if root_tag:
        ex["tag"] = root_tag
    prefab = joint_object(rig, rig.name, rig.root, is_root=True, first_children=first_children)
    prefab["comment"] = comment
    with open(os.path.join(ROOT, "assets/models", rig.name + ".json"), "w") as f:
        json.dump(model, f, indent=1)
        f.write("\n")
    with open(os.path.join(ROOT, "assets/prefabs", rig.name + ".json"), "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")


def indicator():
    """Child 0 of every machine: the marker the level shows over the machine that has a job."""
    return {"name": "Indicator", "active": False,
            "transform": {"position": [0, 5.4, 0], "rotation": [180, 0, 0], "scale": [0.7, 0.9, 0.7]},
            "components": [{"type": "MeshRenderer", "primitive": "Cone", "castShadows": False,
                            "materials": [{"color": [0.2, 0.9, 0.3], "emissive": [0.1, 0.8, 0.2]}]}],
            "comment": "shown by the level while this machine has a job to do"}


def turn_zy(p, deg):
    """A (z, y) point turned about the x axis by `deg` (the engine's convention: + turns forward down)."""
    a = math.radians(deg)
    return (p[0] * math.cos(a) + p[1] * math.sin(a), -p[0] * math.sin(a) + p[1] * math.cos(a))


def reach(base, pivot, anchor, lo, hi):
    """Least and greatest distance from `base` to `anchor` (given relative to `pivot`, all (z, y) in
    one frame) while the anchor's joint turns from lo to hi degrees about x."""
    ds = []
    for k in range(61):
        q = turn_zy(anchor, lo + (hi - lo) * k / 60)
        ds.append(math.hypot(pivot[0] + q[0] - base[0], pivot[1] + q[1] - base[1]))
    return min(ds), max(ds)


def telescopic(name, base_zy, target_zy, x, dmin, dmax, radius=0.1, paint="paint"):
    """A tipper's hoist: barrel, as many stages as the stroke needs, and the rod. Returns (barrel
    part, closed length, stage names)."""
    angle, d = pitch_to(base_zy, target_zy)
    closed = dmin
    barrel_len = 0.92 * closed
    stage_len = 0.85 * closed
    n = 1
    while (dmax - closed) / (n + 1) > stage_len - 0.1 * closed:
        n += 1
    stages = n - 1
    kids = [
        cyl(name + "Tube", radius, barrel_len, [0, 0, barrel_len / 2], paint, "z", seg=18),
        cyl(name + "BaseEye", radius * 0.9, radius * 2.2, [0, 0, 0], "dark", "x", seg=14),
    ]
    names = []
    out = max(d - closed, 0.0)
    for k in range(stages):
        r = radius * (0.88 - 0.1 * k)
        front = min(closed, d) + out * (k + 1) / n
        sn = "%sStage%d" % (name, k + 1)
        names.append(sn)
        kids.append(part(sn, None, None, [0, 0, front], joint=True, children=[
            cyl(sn + "Tube", r, stage_len, [0, 0, -stage_len / 2], "steel", "z", seg=16),
            cyl(sn + "Collar", r * 1.08, 0.05, [0, 0, -0.025], "dark", "z", seg=16)]))
    rr = radius * (0.85 - 0.1 * stages)
    kids.append(part(name + "Rod", None, None, [0, 0, d], joint=True, children=[
        cyl(name + "RodShaft", rr, stage_len, [0, 0, -stage_len / 2], "steel", "z", seg=14),
        cyl(name + "RodEye", radius * 0.9, radius * 2.2, [0, 0, 0], "dark", "x", seg=14)]))
    barrel = part(name, None, None, [x, base_zy[1], base_zy[0]], [angle, 0, 0], joint=True, children=kids)
    return barrel, closed, names


def cylinder_rig(rig, barrel_joint, target_joint, target_pos, rel_path, closed=None, stages=()):
    """The prefab side of a cylinder: a target point on `target_joint` and the follower component."""
    rig.point(target_joint, barrel_joint + "Target", target_pos)
    comp = {"type": "HydraulicCylinder", "target": rel_path + "/" + barrel_joint + "Target", "rod": barrel_joint + "Rod"}
    if stages:
        comp["stages"] = list(stages)
        comp["closedLength"] = round(closed, 4)
    rig.component(barrel_joint, comp)


def car(mass, wheels, radius, susp, stiffness, grip, max_speed, accel, steer=30, reverse=10, brake=7,
        tracked=False, turn=35, drag=0.05, angular=1.0):
    c = {"type": "CarController", "maxSpeed": max_speed, "maxReverseSpeed": reverse, "acceleration": accel,
         "brakeDeceleration": brake, "maxSteerAngle": steer, "wheels": wheels, "wheelRadius": round(radius, 4),
         "suspensionLength": susp, "suspensionStiffness": stiffness, "grip": grip}
    if tracked:
        c["tracked"] = True
        c["turnRate"] = turn
    return [{"type": "Rigidbody", "mass": mass, "drag": drag, "angularDrag": angular}, c]


def railing(prefix, pts, y0, h, mat="dark"):
    """Posts at the points (x, z) and a top rail between them."""
    out = []
    for i, (x, z) in enumerate(pts):
        out.append(cyl("%sPost%d" % (prefix, i), 0.02, h, [x, y0 + h / 2, z], mat, seg=6))
    for i in range(len(pts) - 1):
        (xa, za), (xb, zb) = pts[i], pts[i + 1]
        length = math.hypot(xb - xa, zb - za)
        yaw = math.degrees(math.atan2(xb - xa, zb - za))
        out.append(cyl("%sBar%d" % (prefix, i), 0.02, length, [(xa + xb) / 2, y0 + h, (za + zb) / 2], mat,
                       rot=[90, yaw, 0], seg=6))
    return out


# ---------------------------------------------------------------- effects (prefab instances on the joints)

def effect(rig, joint, prefab, name, pos, rot=None, overrides=None):
    obj = {"prefab": prefab, "name": name, "transform": {"position": r3(pos)}}
    if rot:
        obj["transform"]["rotation"] = r3(rot)
    if overrides:
        obj["overrides"] = overrides
    rig.at(joint)["children"].append(obj)


def dust(rig, joint, xs, z, y=0.25):
    """Dust behind the tracks or rear wheels at x in `xs`, just above the ground at z."""
    for side_name, x in zip("LR", xs):
        effect(rig, joint, "DustEffect", "Dust" + side_name, [x, y, z])


def exhaust(rig, joint, mouth):
    """Smoke out of the exhaust pipe's mouth."""
    effect(rig, joint, "ExhaustSmoke", "ExhaustSmoke", mouth)


def beacon(rig, joint, roof):
    """The rotating beacon standing on the cab roof at `roof`; a short-range light, so a few machines together
    stay within the renderer's point lights."""
    effect(rig, joint, "Beacon", "Beacon", roof,
           overrides={"Lamp": {"components": [{"type": "Light", "range": 4}]}})


def falling_material(rig, joint, lip, open_side=(0, 1, 0), tip_angle=None):
    """Material pouring over the lip of a tipping body or bucket (`open_side` points up while it holds a load)."""
    comp = {"type": "FallingMaterial"}
    if tuple(open_side) != (0, 1, 0):
        comp["openSide"] = r3(open_side)
    if tip_angle is not None:
        comp["tipAngle"] = tip_angle
    effect(rig, joint, "FallingMaterial", "FallingMaterial", lip,
           overrides={"": {"components": [comp]}} if len(comp) > 1 else None)
