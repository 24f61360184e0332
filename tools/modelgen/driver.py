from lib import *

MATERIALS.update({
    "vest": {"color": [1.0, 0.42, 0.05], "texture": "rubber", "tiling": [1, 1], "emissive": [0.25, 0.08, 0.0],
             "floats": [{"name": "_Glossiness", "value": 0.2}]},
    "reflect": {"color": [0.85, 0.87, 0.88], "emissive": [0.35, 0.35, 0.35], "floats": [{"name": "_Glossiness", "value": 0.7}]},
    "skin": {"color": [0.86, 0.66, 0.52], "floats": [{"name": "_Glossiness", "value": 0.25}]},
    "cloth": {"color": [0.16, 0.21, 0.34], "texture": "rubber", "tiling": [1, 1], "floats": [{"name": "_Glossiness", "value": 0.1}]},
    "helmet": {"color": [0.97, 0.97, 0.95], "floats": [{"name": "_Glossiness", "value": 0.7}]},
})


def build():
    p = []
    # legs: thighs forward on the seat, shins down to the pedals
    for i, x in enumerate((-0.1, 0.1)):
        p.append(beam("Thigh%d" % i, (-0.02, 0.08), (0.4, 0.1), 0.14, 0.15, x, "cloth", bevel=0.03))
        p.append(beam("Shin%d" % i, (0.4, 0.1), (0.46, -0.36), 0.12, 0.13, x, "cloth", bevel=0.03))
        p.append(box("Boot%d" % i, [0.12, 0.09, 0.24], [x, -0.4, 0.5], "dark", bevel=0.03))
    p.append(box("Hips", [0.34, 0.16, 0.24], [0, 0.08, 0.0], "cloth", bevel=0.04))
    p.append(box("Torso", [0.38, 0.5, 0.22], [0, 0.4, -0.03], "vest", [-6, 0, 0], bevel=0.05))
    p.append(box("VestStripe", [0.39, 0.05, 0.23], [0, 0.3, -0.02], "reflect", [-6, 0, 0]))
    p.append(box("VestStripe2", [0.39, 0.05, 0.23], [0, 0.46, -0.04], "reflect", [-6, 0, 0]))
    p.append(cyl("Neck", 0.05, 0.08, [0, 0.69, -0.05], "skin", seg=10))
    p.append(sphere("Head", 0.105, [0, 0.8, -0.04], "skin"))
    p.append(sphere("Helmet", 0.12, [0, 0.85, -0.05], "helmet"))
    p.append(cyl("HelmetBrim", 0.135, 0.02, [0, 0.82, -0.03], "helmet", seg=16))
    for i, sx in enumerate((-1, 1)):
        x = sx * 0.23
        p.append(beam("UpperArm%d" % i, (-0.04, 0.6), (0.08, 0.36), 0.09, 0.1, x, "vest", bevel=0.02))
        p.append(beam("Forearm%d" % i, (0.08, 0.36), (0.34, 0.4), 0.08, 0.08, x * 0.85, "cloth", bevel=0.02))
        p.append(sphere("Hand%d" % i, 0.045, [x * 0.8, 0.41, 0.37], "skin", seg=10, rings=6))
    root = part("Driver", None, None, children=p)
    model = {"comment": "A seated machine operator in a hi-vis vest and helmet; origin on the seat, facing +z.",
             "materials": {k: MATERIALS[k] for k in ("vest", "reflect", "skin", "cloth", "helmet", "dark")},
             "parts": [root]}
    import json, os
    with open(os.path.join(ROOT, "assets/models/Driver.json"), "w") as f:
        json.dump(model, f, indent=1)
        f.write("\n")


def figure(active=False):
    """The prefab object showing the driver on a DriverSeat point."""
    o = {"name": "Driver", "components": [{"type": "MeshRenderer", "model": "Driver", "part": "Driver"}]}
    if not active:
        o["active"] = False
    return o


if __name__ == "__main__":
    build()
