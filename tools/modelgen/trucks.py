import math
from lib import *
from excavator import cab


def tipping_body(prefix, length, width, wall_front, wall_back, mat, rib_mat, canopy=0.0, tailgate=False):
    """A tipping body in its pivot's space: the pivot at the back bottom, the floor running forward
    along +z. Returns the parts."""
    p = [box(prefix + "Floor", [width, 0.12, length], [0, 0.1, length / 2], mat, bevel=0.02)]
    for i, sx in enumerate((-1, 1)):
        x = sx * (width / 2 - 0.04)
        p.append(side(prefix + "Side%d" % i, [(0, 0.04), (length, 0.04), (length, wall_front), (0, wall_back)],
                      0.08, [x, 0, 0], mat))
        p.append(beam(prefix + "TopRail%d" % i, (0, wall_back), (length, wall_front), 0.12, 0.1,
                      x + sx * 0.03, rib_mat))
        for k in range(4):
            z = length * (0.15 + 0.23 * k)
            top = wall_back + (wall_front - wall_back) * z / length
            p.append(box(prefix + "Rib%d_%d" % (i, k), [0.06, top - 0.06, 0.1], [x + sx * 0.06, top / 2 + 0.02, z],
                         rib_mat))
        p.append(box(prefix + "Sill%d" % i, [0.1, 0.16, length], [x + sx * 0.02, 0.08, length / 2], "dark"))
    p.append(box(prefix + "Front", [width, wall_front - 0.04, 0.1], [0, (wall_front + 0.04) / 2, length - 0.05], mat))
    for k in range(3):
        p.append(box(prefix + "FrontRib%d" % k, [0.1, wall_front - 0.1, 0.08],
                     [(k - 1) * width * 0.3, wall_front / 2, length + 0.02], rib_mat))
    if tailgate:
        p.append(box(prefix + "Tailgate", [width - 0.04, wall_back - 0.04, 0.06], [0, wall_back / 2 + 0.02, 0.05], mat))
        p.append(stripes(prefix + "TailStripes", [width - 0.1, 0.22, 0.02], [0, wall_back * 0.45, 0.01]))
    else:
        p.append(stripes(prefix + "TailStripes", [width - 0.1, 0.16, 0.02], [0, 0.12, -0.01]))
    if canopy > 0:
        p.append(box(prefix + "Canopy", [width + 0.1, 0.1, canopy], [0, wall_front - 0.02, length + canopy / 2], mat,
                     bevel=0.03))
        p.append(beam(prefix + "CanopyBrace0", (length, wall_front * 0.55), (length + canopy * 0.6, wall_front - 0.05),
                      0.1, 0.1, -width * 0.35, rib_mat))
        p.append(beam(prefix + "CanopyBrace1", (length, wall_front * 0.55), (length + canopy * 0.6, wall_front - 0.05),
                      0.1, 0.1, width * 0.35, rib_mat))
    p.append(cyl(prefix + "Hinge", 0.08, width * 0.8, [0, 0.0, 0.0], "dark", "x", seg=12))
    return p


def body_colliders(rig, joint, length, width, wall_front, wall_back, canopy=0.0):
    rig.collider(joint, [0, 0.1, length / 2], [width, 0.14, length])
    h = (wall_front + wall_back) / 2
    for i, sx in enumerate((-1, 1)):
        rig.collider(joint, [sx * (width / 2 - 0.04), h / 2, length / 2], [0.1, h, length], name="BodySide%d" % i,
                     tag="DumperBack")
    rig.collider(joint, [0, wall_front / 2, length - 0.05], [width, wall_front, 0.12], name="BodyFront",
                 tag="DumperBack")
    if canopy:
        rig.collider(joint, [0, wall_front, length + canopy / 2], [width, 0.12, canopy], name="BodyCanopy",
                     tag="DumperBack")


def dump_truck():
    R, W = 0.82, 0.62
    fz, rz, tx = 1.95, -1.85, 1.17
    parts = []
    wheels = []
    for nm, x, z in (("WheelFL", -tx, fz), ("WheelFR", tx, fz), ("WheelRL", -tx, rz), ("WheelRR", tx, rz)):
        parts.append(wheel(nm, R, W, [x, R, z], rim="paint"))
        wheels.append(nm)
    # frame and running gear
    for i, x in enumerate((-0.5, 0.5)):
        parts.append(box("Rail%d" % i, [0.22, 0.42, 5.9], [x, 1.08, -0.25], "dark", bevel=0.02))
    parts.append(cyl("FrontAxle", 0.13, 2.0, [0, R, fz], "dark", "x", seg=12))
    parts.append(cyl("RearAxle", 0.16, 2.0, [0, R, rz], "dark", "x", seg=12))
    parts.append(sphere("Differential", 0.32, [0, R, rz], "dark"))
    for i, z in enumerate((-2.9, -1.0, 0.6)):
        parts.append(box("CrossMember%d" % i, [1.2, 0.2, 0.22], [0, 1.0, z], "dark"))
    parts.append(box("HoistMount", [1.2, 0.55, 0.3], [0, 0.7, -1.0], "dark"))
    # engine hood, grille, bumper, lamps
    parts.append(box("Hood", [1.75, 1.05, 1.45], [0, 1.78, 2.45], "paint", bevel=0.1))
    parts.append(box("HoodTop", [1.55, 0.1, 1.3], [0, 2.33, 2.45], "paint", bevel=0.04))
    parts.append(box("Grille", [1.45, 0.8, 0.05], [0, 1.72, 3.18], "dark"))
    for i in range(6):
        parts.append(box("GrilleBar%d" % i, [1.4, 0.04, 0.03], [0, 1.4 + i * 0.12, 3.21], "steel"))
    parts.append(box("Bumper", [2.7, 0.38, 0.35], [0, 0.98, 3.3], "dark", bevel=0.04))
    parts.append(stripes("BumperStripes", [2.6, 0.24, 0.02], [0, 0.98, 3.48]))
    for i, x in enumerate((-0.95, 0.95)):
        parts.append(box("Headlamp%d" % i, [0.28, 0.2, 0.05], [x, 1.35, 3.2], "lamp"))
        parts.append(box("HeadlampFrame%d" % i, [0.34, 0.26, 0.04], [x, 1.35, 3.17], "dark"))
    # front deck with railing and ladder, fenders
    parts.append(box("Deck", [2.95, 0.1, 1.7], [0, 2.3, 2.35], "dark"))
    parts.append(box("DeckSkirt", [2.95, 0.25, 0.05], [0, 2.2, 3.2], "paint"))
    parts += railing("DeckRail", [(-1.45, 1.55), (-1.45, 3.15), (0.95, 3.15), (1.45, 3.15), (1.45, 1.55)], 2.35, 0.9)
    for i, x in enumerate((-tx, tx)):
        parts.append(box("Fender%d" % i, [0.8, 0.08, 1.9], [x, 1.78, fz], "paint"))
        parts.append(box("RearFender%d" % i, [0.8, 0.06, 1.2], [x, 1.72, rz + 0.4], "dark"))
        parts.append(box("Mudflap%d" % i, [0.7, 0.5, 0.03], [x, 0.55, rz - 1.0], "rubber"))
    parts.append(beam("Ladder", (3.1, 0.4), (2.95, 2.25), 0.5, 0.06, -1.3, "dark"))
    for k in range(5):
        parts.append(box("LadderStep%d" % k, [0.48, 0.04, 0.16], [-1.3, 0.55 + k * 0.38, 3.08 - k * 0.03], "steel"))
    # tanks
    parts.append(box("FuelTank", [0.55, 0.65, 1.4], [-1.0, 1.25, 0.15], "paint", bevel=0.06))
    parts.append(box("HydraulicTank", [0.55, 0.65, 1.4], [1.0, 1.25, 0.15], "paint", bevel=0.06))
    parts.append(stripes("TankStripe", [0.02, 0.2, 1.3], [-1.28, 1.05, 0.15]))
    parts.append(stripes("TankStripe2", [0.02, 0.2, 1.3], [1.28, 1.05, 0.15]))
    # cab on the deck, exhaust
    parts += cab("Cab", 1.05, 1.3, 1.5, [-0.8, 2.35, 2.2])
    parts.append(box("CabLampL", [0.14, 0.1, 0.05], [-1.1, 3.92, 2.88], "lamp"))
    parts.append(box("CabLampR", [0.14, 0.1, 0.05], [-0.5, 3.92, 2.88], "lamp"))
    parts.append(cyl("Exhaust", 0.07, 1.3, [0.7, 2.95, 1.75], "dark", seg=10))
    parts.append(box("Mirror", [0.04, 0.3, 0.2], [1.5, 2.9, 3.1], "dark"))
    for i, x in enumerate((-0.55, 0.55)):
        parts.append(box("TailLamp%d" % i, [0.2, 0.12, 0.04], [x, 1.15, -3.22], "tail"))
    parts.append(part("SteeringWheel", None, None, [-0.8, 2.95, 2.55], [-50, 0, 0], joint=True, children=[
        cyl("SteeringRim", 0.2, 0.03, [0, 0, 0], "seat", inner=0.17, seg=20),
        box("SteeringSpoke", [0.36, 0.02, 0.03], [0, 0, 0], "seat")]))

    # tipping body: pivot at the back of the frame
    pivot = (-2.95, 1.72)  # (z, y)
    L, Wb, hf, hb, canopy = 4.3, 2.7, 2.3, 1.2, 1.7
    body = tipping_body("Body", L, Wb, hf, hb, "paint", "dark", canopy=canopy)
    tip = -50
    # hoists: from the hoist mount up to the body's underside
    base = (-1.0 + 0.05, 0.7)
    anchor = (1.75, -0.35)  # pivot space
    dmin, dmax = reach(base, pivot, anchor, tip, 0)
    hoists, stage_names = [], []
    for i, x in enumerate((-0.42, 0.42)):
        b, closed, st = telescopic("Hoist%d" % i, base, (pivot[0] + anchor[0], pivot[1] + anchor[1]), x, dmin, dmax, 0.12)
        hoists.append(b)
        stage_names.append((closed, st))
    body.append(box("HoistBracket", [1.2, 0.14, 0.3], [0, anchor[1] + 0.07, anchor[0]], "dark"))
    for i, x in enumerate((-0.5, 0.5)):
        body.append(box("Subframe%d" % i, [0.2, 0.4, L - 0.2], [x, -0.15, L / 2], "dark"))
    back = part("DumperBack", None, None, [0, pivot[1], pivot[0]], joint=True, children=body)
    root = part("DumpTruck", None, None, children=parts + hoists + [back])

    rig = Rig("DumpTruck", root)
    rig.collider("DumpTruck", [0, 1.1, -0.25], [1.3, 0.5, 5.9])
    rig.collider("DumpTruck", [0, 1.8, 2.45], [1.8, 1.1, 1.5])
    rig.collider("DumpTruck", [0, 1.0, 3.3], [2.7, 0.4, 0.35])
    rig.collider("DumpTruck", [-0.8, 3.1, 2.2], [1.05, 1.5, 1.3])
    rig.collider("DumpTruck", [0, 2.3, 2.35], [2.95, 0.1, 1.7])
    body_colliders(rig, "DumperBack", L, Wb, hf, hb, canopy)
    rig.at("DumperBack")["tag"] = "DumperBack"
    for i in range(2):
        closed, st = stage_names[i]
        cylinder_rig(rig, "Hoist%d" % i, "DumperBack", [(-0.42, 0.42)[i], anchor[1], anchor[0]], "../DumperBack",
                     closed, st)
    dust(rig, "DumpTruck", (-tx, tx), rz - R - 0.3)
    exhaust(rig, "DumpTruck", [0.7, 3.62, 1.75])
    beacon(rig, "DumpTruck", [-0.8, 3.91, 1.7])
    falling_material(rig, "DumperBack", [0, 0.2, -0.1])
    rig.point("DumpTruck", "BackLowerLimit", [0, pivot[1], pivot[0]])
    rig.point("DumpTruck", "BackUpperLimit", [0, pivot[1], pivot[0]], [tip, 0, 0])
    rig.point("DumpTruck", "DriverSeat", [-0.8, 2.9, 2.1])
    rig.point("DumpTruck", "CabCamera", [-0.8, 3.45, 2.35], [10, 0, 0])
    rig.point("DumpTruck", "Exit", [-2.1, 0, 2.6])
    rig.point("DumpTruck", "Entrance", [-1.8, 1.2, 2.9], tag="Entrance",
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.4, 2.4, 1.6]}])
    comps = car(16000, wheels, R, 0.35, 35, 1.8, 30, 3.2, steer=32, reverse=10, brake=7)
    comps.append({"type": "VehicleCameraConfig", "distance": 13, "height": 6})
    write(rig, "Rigid site dump truck: four wheels, a cab on the front deck and the tipping body DumperBack "
               "(tagged DumperBack) hinged at the back of the frame, raised by two telescopic hoists; "
               "BackLowerLimit and BackUpperLimit are its lowered and fully tipped poses.",
          root_tag="Dumper", root_components=comps, first_children=[indicator()])


def truck():
    R, W = 0.52, 0.36
    fz, rz, tx = 2.25, -1.15, 0.98
    parts, wheels = [], []
    for nm, x, z, dual in (("WheelFL", -tx, fz, False), ("WheelFR", tx, fz, False), ("WheelRL", -tx + 0.0, rz, True),
                           ("WheelRR", tx, rz, True)):
        parts.append(wheel(nm, R, W, [x, R, z], rim="grey", dual=dual, lugs=False))
        wheels.append(nm)
    for i, x in enumerate((-0.45, 0.45)):
        parts.append(box("Rail%d" % i, [0.18, 0.3, 6.5], [x, 0.8, -0.3], "dark"))
    parts.append(cyl("FrontAxle", 0.09, 1.8, [0, R, fz], "dark", "x", seg=12))
    parts.append(cyl("RearAxle", 0.11, 1.8, [0, R, rz], "dark", "x", seg=12))
    parts.append(sphere("Differential", 0.22, [0, R, rz], "dark"))
    # cab over the front axle
    cz, cw, cd = 2.75, 2.3, 1.75
    parts.append(box("CabLower", [cw, 1.05, cd], [0, 1.4, cz], "orange", bevel=0.07))
    parts.append(box("CabBack", [cw, 0.95, 0.7], [0, 2.4, cz - cd / 2 + 0.35], "orange", bevel=0.05))
    parts.append(box("CabRoof", [cw + 0.02, 0.14, cd], [0, 2.92, cz], "orange", bevel=0.05))
    parts.append(box("Spoiler", [cw - 0.1, 0.35, 0.9], [0, 3.15, cz - 0.3], "orange", [-12, 0, 0], bevel=0.05))
    parts.append(box("Windscreen", [cw - 0.16, 0.9, 0.04], [0, 2.4, cz + cd / 2 - 0.02], "glass"))
    for i, sx in enumerate((-1, 1)):
        parts.append(box("SideWindow%d" % i, [0.04, 0.85, 1.0], [sx * (cw / 2 - 0.01), 2.4, cz + 0.3], "glass"))
        parts.append(box("APillar%d" % i, [0.08, 0.95, 0.08], [sx * (cw / 2 - 0.04), 2.4, cz + cd / 2 - 0.04], "orange"))
        parts.append(box("DoorLine%d" % i, [0.02, 1.0, 0.03], [sx * (cw / 2 + 0.005), 1.45, cz - 0.25], "dark"))
        parts.append(box("Step%d" % i, [0.3, 0.05, 0.45], [sx * (cw / 2 - 0.1), 0.55, cz + 0.2], "dark"))
        parts.append(box("Mirror%d" % i, [0.05, 0.35, 0.18], [sx * (cw / 2 + 0.25), 2.35, cz + cd / 2 - 0.2], "dark"))
        parts.append(box("MirrorArm%d" % i, [0.3, 0.04, 0.04], [sx * (cw / 2 + 0.12), 2.5, cz + cd / 2 - 0.2], "dark"))
        parts.append(box("Headlamp%d" % i, [0.35, 0.16, 0.04], [sx * 0.78, 1.05, cz + cd / 2 + 0.01], "lamp"))
        parts.append(box("Indicator%d" % i, [0.12, 0.12, 0.04], [sx * 1.05, 1.05, cz + cd / 2 + 0.01], "beacon"))
        parts.append(box("FrontFender%d" % i, [0.45, 0.08, 1.1], [sx * tx, 1.1, fz], "dark"))
        parts.append(box("TailLamp%d" % i, [0.3, 0.12, 0.05], [sx * 0.85, 0.85, -3.52], "tail"))
    parts.append(box("Grille", [1.5, 0.45, 0.03], [0, 1.55, cz + cd / 2 + 0.01], "dark"))
    for i in range(4):
        parts.append(box("GrilleBar%d" % i, [1.45, 0.03, 0.02], [0, 1.38 + i * 0.11, cz + cd / 2 + 0.025], "steel"))
    parts.append(box("Bumper", [cw + 0.05, 0.3, 0.25], [0, 0.7, cz + cd / 2 + 0.05], "dark", bevel=0.03))
    parts.append(stripes("BumperStripes", [cw - 0.1, 0.14, 0.02], [0, 0.7, cz + cd / 2 + 0.18]))
    parts.append(box("Sunvisor", [cw - 0.1, 0.05, 0.3], [0, 2.87, cz + cd / 2 + 0.1], "dark", [-10, 0, 0]))
    for i, x in enumerate((-0.5, 0.5)):
        parts.append(box("RoofLamp%d" % i, [0.18, 0.1, 0.06], [x, 3.02, cz + cd / 2 - 0.05], "beacon"))
    parts.append(box("Seat", [0.5, 0.12, 0.5], [-0.55, 1.95, cz], "seat"))
    parts.append(box("Dash", [cw - 0.2, 0.2, 0.3], [0, 1.95, cz + cd / 2 - 0.2], "seat"))
    parts.append(part("SteeringWheel", None, None, [-0.55, 2.2, cz + 0.45], [-60, 0, 0], joint=True, children=[
        cyl("SteeringRim", 0.21, 0.03, [0, 0, 0], "seat", inner=0.18, seg=20),
        box("SteeringSpoke", [0.38, 0.02, 0.03], [0, 0, 0], "seat")]))
    parts.append(box("FuelTank", [0.5, 0.5, 0.9], [-0.8, 0.75, 0.9], "steel"))
    parts.append(box("ToolBox", [0.5, 0.45, 0.7], [0.8, 0.75, 0.9], "dark"))
    parts.append(cyl("Exhaust", 0.06, 1.4, [1.0, 2.2, cz - cd / 2 - 0.05], "steel", seg=10))
    parts.append(box("UnderrunBar", [2.2, 0.12, 0.1], [0, 0.55, -3.55], "stripes"))
    # tipping body
    pivot = (-3.45, 1.05)
    L, Wb, h = 4.95, 2.4, 0.95
    body = tipping_body("Bed", L, Wb, h, h, "grey", "dark", tailgate=True)
    body.append(box("BedSubframe0", [0.16, 0.16, L], [-0.45, -0.06, L / 2], "dark"))
    body.append(box("BedSubframe1", [0.16, 0.16, L], [0.45, -0.06, L / 2], "dark"))
    tip = -48
    base = (pivot[0] + 5.15, 0.62)
    anchor = (5.05, 0.85)
    body.append(box("HoistHead", [0.3, 0.25, 0.2], [0, anchor[1], anchor[0] - 0.05], "dark"))
    dmin, dmax = reach(base, pivot, anchor, tip, 0)
    hoist, closed, st = telescopic("Hoist", base, (pivot[0] + anchor[0], pivot[1] + anchor[1]), 0, dmin, dmax, 0.13,
                                   paint="dark")
    parts.append(box("HoistFoot", [0.6, 0.2, 0.3], [0, 0.62, base[0]], "dark"))
    back = part("TippingBody", None, None, [0, pivot[1], pivot[0]], joint=True, children=body)
    root = part("Truck", None, None, children=parts + [hoist, back])

    rig = Rig("Truck", root)
    rig.collider("Truck", [0, 0.85, -0.3], [1.1, 0.4, 6.5])
    rig.collider("Truck", [0, 1.95, cz], [cw, 2.1, cd])
    body_colliders(rig, "TippingBody", L, Wb, h, h)
    rig.collider("TippingBody", [0, h / 2, 0.05], [Wb, h, 0.1], name="BodyTailgate", tag="DumperBack")
    rig.at("TippingBody")["tag"] = "DumperBack"
    cylinder_rig(rig, "Hoist", "TippingBody", [0, anchor[1], anchor[0]], "../TippingBody", closed, st)
    dust(rig, "Truck", (-tx, tx), rz - R - 0.3)
    exhaust(rig, "Truck", [1.0, 2.92, cz - cd / 2 - 0.05])
    beacon(rig, "Truck", [0.75, 2.99, cz + 0.55])
    falling_material(rig, "TippingBody", [0, 0.2, -0.1])
    rig.point("Truck", "BackLowerLimit", [0, pivot[1], pivot[0]])
    rig.point("Truck", "BackUpperLimit", [0, pivot[1], pivot[0]], [tip, 0, 0])
    rig.point("Truck", "DriverSeat", [-0.55, 2.05, cz])
    rig.point("Truck", "CabCamera", [-0.55, 2.6, cz + 0.2], [8, 0, 0])
    rig.point("Truck", "Exit", [-1.9, 0, cz])
    rig.point("Truck", "Entrance", [-1.6, 1.2, cz], tag="Entrance",
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.4, 1.6]}])
    comps = car(9000, wheels, R, 0.3, 60, 1.8, 45, 3.6, steer=32, reverse=12, brake=8)
    comps.append({"type": "VehicleCameraConfig", "distance": 12, "height": 5})
    write(rig, "Tipper truck: cab over the front axle, twin rear wheels and the tipping body TippingBody (tagged "
               "DumperBack) hinged at the back, raised by a telescopic front hoist; BackLowerLimit and "
               "BackUpperLimit are its lowered and fully tipped poses.",
          root_tag="Truck", root_components=comps, first_children=[indicator()])


if __name__ == "__main__":
    dump_truck()
    truck()
