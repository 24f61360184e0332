import math
from lib import *
from excavator import undercarriage, cab
from driver import figure


def points(rig, root, seat, cam, exit_, entrance, driver=False):
    rig.point(root, "DriverSeat", seat, children=[figure()] if driver else None)
    rig.point(root, "CabCamera", cam, [8, 0, 0])
    rig.point(root, "Exit", exit_)
    rig.point(root, "Entrance", entrance, tag="Entrance",
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.4, 1.6]}])


def scroller(gauge, spl, spr, radius, belts=True):
    c = {"type": "TrackScroller", "gauge": gauge, "leftWheels": spl, "rightWheels": spr, "wheelRadius": radius}
    if belts:
        c["left"] = {"ref": "TrackL", "component": "MeshRenderer"}
        c["right"] = {"ref": "TrackR", "component": "MeshRenderer"}
    return c


def louvres(prefix, x, y0, z, n, length, mat="dark"):
    return [box("%s%d" % (prefix, i), [0.02, 0.05, length], [x, y0 + i * 0.07, z], mat) for i in range(n)]


def moldboard(prefix, width, bottom_zy, height, bow, mat, edge_mat="dark", segments=7):
    """A curved blade, concave to the front, from its cutting edge at `bottom_zy` up `height`.
    Returns the parts and the plate's profile points (z, y), bottom to top."""
    pts = []
    for i in range(segments + 1):
        t = i / segments
        pts.append((bottom_zy[0] - bow * 0.8 * math.sin(math.pi * t) + bow * 0.6 * t * t, bottom_zy[1] + height * t))
    out = [beam("%sPlate%d" % (prefix, i), pts[i], pts[i + 1], width, 0.06, 0, mat, bevel=0.0) for i in range(segments)]
    out.append(beam(prefix + "Edge", (pts[0][0] + 0.02, pts[0][1] - 0.02), (pts[0][0] + 0.04, pts[0][1] + 0.14),
                    width + 0.02, 0.07, 0, edge_mat, bevel=0.0))
    ends = [(z, y) for z, y in pts] + [(pts[-1][0] - 0.35, pts[-1][1]), (pts[0][0] - 0.3, pts[0][1] + 0.1)]
    for i, sx in enumerate((-1, 1)):
        out.append(side(prefix + "End%d" % i, ends, 0.06, [sx * (width / 2 + 0.03), 0, 0], mat))
    out.append(stripes(prefix + "Stripes", [width * 0.9, 0.14, 0.02], [0, pts[-2][1], pts[-2][0] + 0.05]))
    return out, pts


def rock_breaker():
    gauge, tlen, trad, shoe, thick = 1.8, 2.6, 0.3, 0.45, 0.06
    under, wheels, spl, spr = undercarriage(None, gauge, tlen, trad, shoe, thick, 4, 0.13)
    p = under
    p.append(box("CarBody", [gauge - shoe * 0.6, 0.4, 1.5], [0, 0.55, 0], "frame", bevel=0.04))
    p.append(box("Deck", [2.0, 0.22, 2.9], [0, 0.85, -0.15], "orange", bevel=0.04))
    p.append(box("EngineHouse", [1.9, 0.95, 1.2], [0, 1.43, -0.95], "orange", bevel=0.08))
    p += louvres("Louvre", 0.955, 1.15, -0.95, 7, 0.9)
    p += louvres("LouvreL", -0.955, 1.15, -0.95, 7, 0.9)
    p.append(box("EngineLid", [1.7, 0.1, 1.05], [0, 1.93, -0.95], "orange", bevel=0.03))
    p.append(stripes("RearStripes", [1.8, 0.2, 0.02], [0, 1.05, -1.6]))
    p.append(cyl("Exhaust", 0.05, 0.5, [0.6, 2.15, -1.2], "dark", seg=10))
    p.append(box("Compressor", [0.7, 0.7, 1.0], [0.6, 1.3, 0.35], "orange", bevel=0.05))
    p.append(stripes("CompressorStripes", [0.02, 0.16, 0.9], [0.955, 1.1, 0.35]))
    p += cab("Cab", 0.85, 1.1, 1.5, [-0.52, 0.96, 0.4], mat="orange")
    p.append(box("CabLamp", [0.14, 0.1, 0.05], [-0.52, 2.4, 0.98], "lamp"))
    for i, x in enumerate((-0.7, 0.7)):
        p.append(box("TailLamp%d" % i, [0.12, 0.08, 0.03], [x, 1.2, -1.57], "tail"))
    # boom from the deck up to the mast's cradle
    bx = 0.45
    p.append(beam("Boom", (0.75, 1.15), (2.15, 2.05), 0.32, 0.36, bx, "orange"))
    p.append(box("BoomFoot", [0.4, 0.4, 0.4], [bx, 1.1, 0.7], "dark", bevel=0.03))
    p.append(beam("BoomBrace", (0.9, 0.98), (2.1, 1.55), 0.2, 0.2, bx, "dark"))
    p.append(box("Cradle", [0.45, 0.5, 0.35], [bx, 2.0, 2.3], "dark", bevel=0.03))
    # mast (feed beam) standing in front
    mz = 2.55
    p.append(box("Mast", [0.26, 3.3, 0.22], [bx, 1.95, mz], "orange", bevel=0.02))
    p.append(box("MastRailL", [0.04, 3.2, 0.05], [bx - 0.1, 1.95, mz + 0.13], "steel"))
    p.append(box("MastRailR", [0.04, 3.2, 0.05], [bx + 0.1, 1.95, mz + 0.13], "steel"))
    p.append(cyl("Sheave", 0.12, 0.1, [bx, 3.6, mz], "dark", "x", seg=14))
    p.append(box("Centraliser", [0.4, 0.14, 0.4], [bx, 0.55, mz + 0.2], "dark"))
    p.append(stripes("MastStripes", [0.27, 0.5, 0.02], [bx, 0.9, mz - 0.115]))
    p.append(box("Hammer", [0.36, 0.7, 0.36], [bx, 3.05, mz + 0.22], "orange", bevel=0.04))
    p.append(cyl("HammerHose", 0.04, 1.3, [bx + 0.15, 2.35, mz - 0.05], "rubber", seg=8))
    # the drill: turns about its own forward axis, which points down
    flights = []
    for i in range(18):
        flights.append(box("Flight%d" % i, [0.3, 0.03, 0.05], [0, 0, 0.2 + i * 0.1], "steel", [0, 0, i * 40]))
    drill = part("drill", None, None, [bx, 2.7, mz + 0.22], [90, 0, 0], joint=True, children=[
        cyl("DrillRod", 0.05, 2.1, [0, 0, 1.05], "steel", "z", seg=12),
        cyl("DrillCollar", 0.09, 0.15, [0, 0, 0.05], "dark", "z", seg=12)] + flights + [
        cone("DrillBit", 0.15, 0.02, 0.3, [0, 0, 2.25], "dark", axis="z", seg=14)])
    root = part("RockBreaker", None, None, children=p + [drill])
    rig = Rig("RockBreaker", root)
    rig.collider("RockBreaker", [-gauge / 2, thick + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("RockBreaker", [gauge / 2, thick + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("RockBreaker", [0, 1.3, -0.15], [2.0, 1.1, 2.9])
    rig.collider("RockBreaker", [-0.52, 1.7, 0.4], [0.85, 1.5, 1.1])
    rig.beam_collider("RockBreaker", "MastCollider", (mz, 0.35), (mz, 3.6), 0.3, 0.3, bx)
    rig.component("drill", {"type": "CapsuleCollider", "center": [0, 0, 1.25], "radius": 0.16, "height": 2.5,
                            "direction": 2})
    dust(rig, "RockBreaker", (-gauge / 2, gauge / 2), -tlen / 2 - trad - 0.1)
    exhaust(rig, "RockBreaker", [0.6, 2.41, -1.2])
    beacon(rig, "RockBreaker", [-0.52, 2.46, 0.2])
    points(rig, "RockBreaker", [-0.52, 1.5, 0.3], [-0.52, 2.15, 0.5], [-1.6, 0, 0.5], [-1.4, 1.2, 0.4])
    comps = car(9000, wheels, 0.13 + thick, 0.2, 90, 2.2, 6, 2.5, tracked=True, turn=30, reverse=4, brake=6, angular=1.5)
    comps.append({"type": "VehicleCameraConfig", "distance": 10, "height": 5})
    comps.append(scroller(gauge, spl, spr, trad))
    write(rig, "Tracked rock drill: carrier with cab, compressor and engine house, a boom holding the mast in front; "
               "the drill (object \"drill\", capsule collider) hangs from the hammer and turns about its own forward "
               "axis, which points down.",
          root_tag=None, root_components=comps, first_children=[indicator()])


def blader():
    gauge, tlen, trad, shoe, thick = 2.0, 2.8, 0.34, 0.55, 0.07
    under, wheels, spl, spr = undercarriage(None, gauge, tlen, trad, shoe, thick, 6, 0.14)
    p = under
    p.append(box("MainFrame", [1.2, 0.5, 3.2], [0, 0.75, 0], "frame", bevel=0.04))
    p.append(box("Hood", [1.3, 1.0, 1.9], [0, 1.5, 0.55], "paint", bevel=0.1))
    p.append(box("HoodTop", [1.1, 0.08, 1.7], [0, 2.02, 0.55], "paint", bevel=0.03))
    p += louvres("Louvre", 0.655, 1.2, 0.55, 7, 1.4)
    p += louvres("LouvreL", -0.655, 1.2, 0.55, 7, 1.4)
    p.append(box("Grille", [1.1, 0.8, 0.05], [0, 1.5, 1.51], "dark"))
    for i in range(5):
        p.append(box("GrilleBar%d" % i, [1.05, 0.04, 0.03], [0, 1.2 + i * 0.14, 1.54], "steel"))
    p.append(cyl("Exhaust", 0.06, 0.7, [0.35, 2.3, 0.9], "dark", seg=10))
    p.append(box("PreCleaner", [0.2, 0.25, 0.2], [-0.35, 2.15, 0.9], "dark"))
    for i, sx in enumerate((-1, 1)):
        p.append(box("Fender%d" % i, [0.62, 0.06, 2.9], [sx * gauge / 2, 0.95 + thick, -0.05], "paint"))
        p.append(stripes("FenderStripes%d" % i, [0.02, 0.1, 2.6], [sx * (gauge / 2 + 0.3), 0.95 + thick, -0.05]))
        p.append(box("Headlamp%d" % i, [0.16, 0.12, 0.05], [sx * 0.45, 1.95, 1.5], "lamp"))
    p += cab("Cab", 1.35, 1.35, 1.6, [0, 1.0, -0.75])
    p.append(box("CabLampF", [0.16, 0.1, 0.05], [-0.45, 2.55, -0.05], "lamp"))
    p.append(box("FuelTank", [1.5, 0.55, 0.45], [0, 1.3, -1.55], "paint", bevel=0.05))
    p.append(stripes("RearStripes", [1.4, 0.16, 0.02], [0, 1.3, -1.78]))
    for i, x in enumerate((-0.6, 0.6)):
        p.append(box("TailLamp%d" % i, [0.12, 0.08, 0.03], [x, 1.5, -1.78], "tail"))
    # blade: pushed on two arms pivoting at the track frames, lifted by x
    pivot = (-0.1, 0.45)  # (z, y)
    arms = []
    for i, sx in enumerate((-1, 1)):
        arms.append(beam("PushArm%d" % i, (0, 0), (2.15, -0.05), 0.14, 0.22, sx * (gauge / 2 + 0.14), "paint"))
        arms.append(cyl("Trunnion%d" % i, 0.1, 0.2, [sx * (gauge / 2 + 0.14), 0, 0], "dark", "x", seg=12))
    mb, pts = moldboard("Blade", 3.3, (2.55, -0.38), 1.15, 0.25, "paint")
    arms.append(box("BladeBack", [2.4, 0.5, 0.12], [0, 0.0, 2.25], "dark"))
    # the rotary cutter on the blade's face: it turns about its own up axis, which points forward
    teeth = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        teeth.append(cone("CutterTooth%d" % i, 0.06, 0.0, 0.16, [math.cos(a) * 0.42, 0.13, math.sin(a) * 0.42], "steel",
                          axis="y", seg=8))
    cutter = part("Cutter", None, None, [0, 0.2, pts[3][0] + 0.15], [90, 0, 0], joint=True, children=[
        cyl("CutterDisc", 0.5, 0.1, [0, 0, 0], "dark", seg=28),
        cyl("CutterHub", 0.16, 0.22, [0, 0.05, 0], "orange", seg=14),
        cyl("CutterRing", 0.5, 0.06, [0, 0.06, 0], "orange", inner=0.36, seg=28)] + teeth)
    blade_anchor = (2.15, 0.7)
    blade = part("Blade", None, None, [0, pivot[1], pivot[0]], joint=True, children=arms + mb + [cutter])
    cyls = []
    base = (0.6, 2.1)  # root space, on the hood's sides
    dmin, dmax = reach(base, pivot, blade_anchor, -15, 8)
    for i, sx in enumerate((-1, 1)):
        p.append(box("LiftMount%d" % i, [0.16, 0.25, 0.3], [sx * 0.72, 2.0, 0.6], "dark"))
    for i, sx in enumerate((-1, 1)):
        b, _ = hydraulic("LiftCylinder%d" % i, base, (pivot[0] + blade_anchor[0], pivot[1] + blade_anchor[1]),
                         sx * 0.78, dmin, dmax, 0.08)
        cyls.append(b)
    root = part("Blader", None, None, children=p + cyls + [blade])
    rig = Rig("Blader", root)
    rig.collider("Blader", [-gauge / 2, thick + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("Blader", [gauge / 2, thick + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("Blader", [0, 1.35, 0.55], [1.3, 1.2, 1.9])
    rig.collider("Blader", [0, 1.8, -0.75], [1.35, 1.6, 1.35])
    rig.collider("Blade", [0, 0.3, 2.45], [3.3, 0.95, 0.35], name="BladeCollider")
    for i, sx in enumerate((-1, 1)):
        cylinder_rig(rig, "LiftCylinder%d" % i, "Blade", [sx * 0.78, blade_anchor[1], blade_anchor[0]], "../Blade")
    rig.point("Blader", "BladeRaised", [0, pivot[1], pivot[0]], [-12, 0, 0])
    rig.point("Blader", "BladeLowered", [0, pivot[1], pivot[0]], [4, 0, 0])
    dust(rig, "Blader", (-gauge / 2, gauge / 2), -tlen / 2 - trad - 0.1)
    exhaust(rig, "Blader", [0.35, 2.66, 0.9])
    beacon(rig, "Blader", [0.45, 2.6, -0.9])
    points(rig, "Blader", [0, 1.55, -0.85], [0, 2.2, -0.6], [-1.8, 0, -0.6], [-1.5, 1.2, -0.7])
    comps = car(12000, wheels, 0.14 + thick, 0.2, 90, 2.4, 7, 2.5, tracked=True, turn=30, reverse=5, brake=6, angular=1.5)
    comps.append({"type": "VehicleCameraConfig", "distance": 11, "height": 5})
    comps.append(scroller(gauge, spl, spr, trad))
    write(rig, "Tracked dozer with a blade on push arms (Blade: lifted about x; BladeRaised and BladeLowered are its "
               "ends) and a rotary rock cutter on the blade's face (Cutter: turns about its own up axis, which "
               "points forward).",
          root_tag=None, root_components=comps, first_children=[indicator()])


def road_roller():
    R, W = 0.72, 0.55
    dz, dr, dw = 1.45, 0.78, 2.1
    p, wheels = [], []
    for nm, x in (("WheelRL", -0.95), ("WheelRR", 0.95)):
        p.append(wheel(nm, R, W, [x, R, -1.35], rim="paint"))
    drum_kids = [cyl("DrumShell", dr, dw, [0, 0, 0], "drum", "x", seg=36),
                 cyl("DrumRimL", dr * 0.9, 0.08, [-dw / 2 - 0.01, 0, 0], "paint", "x", seg=36),
                 cyl("DrumRimR", dr * 0.9, 0.08, [dw / 2 + 0.01, 0, 0], "paint", "x", seg=36),
                 cyl("DrumHub", 0.2, dw + 0.1, [0, 0, 0], "steel", "x", seg=14)]
    for i in range(8):
        a = 2 * math.pi * i / 8
        drum_kids.append(box("DrumBolt%d" % i, [dw + 0.08, 0.06, 0.06], [0, math.cos(a) * 0.45, math.sin(a) * 0.45], "dark"))
    drum = part("Drum", None, None, [0, dr, dz], joint=True, children=drum_kids)
    # front frame round the drum
    p.append(box("DrumFrameTop", [dw + 0.4, 0.22, 0.5], [0, dr * 2 + 0.12, dz - 0.15], "paint", bevel=0.04))
    for i, sx in enumerate((-1, 1)):
        x = sx * (dw / 2 + 0.14)
        p.append(side("DrumFrameSide%d" % i, [(dz - 0.85, 0.55), (dz + 0.35, 0.55), (dz + 0.35, 1.0), (dz + 0.1, dr * 2 + 0.22),
                                              (dz - 0.85, dr * 2 + 0.22)], 0.1, [x, 0, 0], "paint"))
        p.append(stripes("DrumStripes%d" % i, [0.02, 0.35, 0.9], [x + sx * 0.06, 1.25, dz - 0.3]))
        p.append(box("Headlamp%d" % i, [0.16, 0.12, 0.05], [sx * 0.9, 1.85, dz + 0.12], "lamp"))
    p.append(box("Scraper", [dw, 0.08, 0.12], [0, 0.45, dz + dr + 0.05], "dark"))
    p.append(box("Yoke", [1.0, 0.5, 1.2], [0, 1.2, dz - 1.0], "paint", bevel=0.05))
    p.append(box("Hitch", [0.5, 0.45, 0.45], [0, 1.0, 0.0], "dark", bevel=0.03))
    p.append(stripes("HitchStripes", [0.52, 0.2, 0.46], [0, 1.0, 0.0]))
    # rear frame: platform, cab, engine hood between the tyres
    p.append(box("RearFrame", [1.2, 0.5, 2.4], [0, 0.95, -1.2], "dark"))
    p.append(box("Platform", [2.1, 0.14, 1.3], [0, 1.5, -0.25], "paint", bevel=0.03))
    p += cab("Cab", 1.4, 1.2, 1.6, [0, 1.57, -0.3])
    p.append(box("Hood", [1.25, 1.0, 1.8], [0, 1.65, -1.85], "paint", bevel=0.1))
    p += louvres("Louvre", 0.63, 1.35, -1.85, 7, 1.3)
    p += louvres("LouvreL", -0.63, 1.35, -1.85, 7, 1.3)
    p.append(box("RearGrille", [1.0, 0.6, 0.04], [0, 1.6, -2.76], "dark"))
    p.append(cyl("Exhaust", 0.05, 0.5, [0.35, 2.35, -1.5], "dark", seg=10))
    for i, sx in enumerate((-1, 1)):
        p.append(box("Fender%d" % i, [0.65, 0.06, 1.6], [sx * 0.95, R * 2 + 0.08, -1.35], "paint"))
        p.append(box("TailLamp%d" % i, [0.14, 0.1, 0.03], [sx * 0.45, 1.9, -2.76], "tail"))
    p.append(stripes("RearStripes", [1.2, 0.2, 0.02], [0, 1.25, -2.76]))
    root = part("RoadRoller", None, None, children=p + [drum])
    rig = Rig("RoadRoller", root)
    rig.collider("RoadRoller", [0, dr + 0.15, dz], [dw + 0.4, dr * 2 - 0.2, dr * 2])
    rig.collider("RoadRoller", [0, 1.45, -1.3], [1.9, 1.3, 2.9])
    rig.collider("RoadRoller", [0, 2.4, -0.3], [1.4, 1.6, 1.2])
    for nm, x in (("DrumWheelL", -dw / 2 + 0.2), ("DrumWheelR", dw / 2 - 0.2)):
        rig.point("RoadRoller", nm, [x, R, dz])  # wheels of the tyres' radius under the drum's rim
    dust(rig, "RoadRoller", (-0.95, 0.95), -1.35 - R - 0.3)
    exhaust(rig, "RoadRoller", [0.35, 2.61, -1.5])
    beacon(rig, "RoadRoller", [0.45, 3.17, -0.5])
    points(rig, "RoadRoller", [0, 2.1, -0.4], [0, 2.7, -0.15], [-1.6, 0, -0.4], [-1.3, 1.2, -0.4], driver=True)
    comps = car(10000, ["DrumWheelL", "DrumWheelR", "WheelRL", "WheelRR"], R, 0.25, 60, 2.0, 12, 2.5, steer=28,
                reverse=8, brake=6, angular=1.5)
    comps[1]["comment"] = "the drum rides on two wheels at its ends; the Drum itself turns with the machine's travel"
    comps.append({"type": "VehicleCameraConfig", "distance": 11, "height": 5, "driverFigure": "DriverSeat/Driver"})
    comps.append(scroller(1.0, ["Drum"], [], dr, belts=False))
    write(rig, "Single-drum road roller: the smooth drum (Drum, turned by the machine's travel) in a front frame, "
               "the cab and engine on the rear frame over two tyres.",
          root_tag="RoadRoller", root_components=comps, first_children=[indicator()])


def leveler_ripper():
    R, W = 0.75, 0.58
    fz, rz, tx = 1.35, -1.35, 1.05
    p, wheels = [], []
    for nm, x, z in (("WheelFL", -tx, fz), ("WheelFR", tx, fz), ("WheelRL", -tx, rz), ("WheelRR", tx, rz)):
        p.append(wheel(nm, R, W, [x, R, z], rim="paint"))
        wheels.append(nm)
    p.append(box("Frame", [1.1, 0.55, 4.6], [0, 1.0, 0], "dark", bevel=0.04))
    p.append(cyl("FrontAxle", 0.13, 1.7, [0, R, fz], "dark", "x", seg=12))
    p.append(cyl("RearAxle", 0.13, 1.7, [0, R, rz], "dark", "x", seg=12))
    p.append(box("FrontBody", [1.5, 0.75, 1.1], [0, 1.55, 1.55], "paint", bevel=0.07))
    p.append(stripes("FrontStripes", [1.4, 0.18, 0.02], [0, 1.45, 2.11]))
    p.append(box("Hood", [1.55, 1.05, 1.9], [0, 1.8, -1.25], "paint", bevel=0.1))
    p += louvres("Louvre", 0.78, 1.45, -1.25, 8, 1.4)
    p += louvres("LouvreL", -0.78, 1.45, -1.25, 8, 1.4)
    p.append(box("RearGrille", [1.3, 0.7, 0.04], [0, 1.8, -2.21], "dark"))
    p.append(cyl("Exhaust", 0.06, 0.6, [0.4, 2.6, -0.8], "dark", seg=10))
    p += cab("Cab", 1.35, 1.35, 1.6, [0, 1.3, 0.3])
    for i, sx in enumerate((-1, 1)):
        p.append(box("FenderF%d" % i, [0.7, 0.06, 1.5], [sx * tx, R * 2 + 0.1, fz], "paint"))
        p.append(box("FenderR%d" % i, [0.7, 0.06, 1.5], [sx * tx, R * 2 + 0.1, rz], "paint"))
        p.append(box("Headlamp%d" % i, [0.16, 0.12, 0.05], [sx * 0.55, 1.8, 2.11], "lamp"))
        p.append(box("TailLamp%d" % i, [0.14, 0.1, 0.03], [sx * 0.55, 2.15, -2.21], "tail"))
        p.append(box("CabLamp%d" % i, [0.14, 0.1, 0.05], [sx * 0.45, 2.86, 0.99], "lamp"))
    # leveling blade at the front
    lpivot = (1.95, 0.95)
    arms = []
    for i, sx in enumerate((-1, 1)):
        arms.append(beam("BladeArm%d" % i, (0, 0), (1.2, -0.2), 0.14, 0.2, sx * 0.45, "paint"))
    mb, pts = moldboard("Blade", 3.0, (1.45, -0.8), 1.1, 0.22, "paint")
    arms.append(box("BladeBack", [2.2, 0.45, 0.1], [0, -0.3, 1.2], "dark"))
    arms.append(cyl("BladePivotPin", 0.1, 1.1, [0, 0, 0], "dark", "x", seg=12))
    blade_anchor = (1.15, 0.2)
    lev = part("LevelerPivot", None, None, [0, lpivot[1], lpivot[0]], joint=True, children=arms + mb)
    # ripper at the back
    rpivot = (-2.3, 1.0)
    rp = [box("RipperBeam", [1.8, 0.22, 0.25], [0, -0.1, -0.95], "paint", bevel=0.03),
          beam("RipperArmL", (0, 0), (-0.95, -0.1), 0.14, 0.2, -0.5, "paint"),
          beam("RipperArmR", (0, 0), (-0.95, -0.1), 0.14, 0.2, 0.5, "paint"),
          cyl("RipperPin", 0.09, 1.2, [0, 0, 0], "dark", "x", seg=12)]
    for i, x in enumerate((-0.65, 0.0, 0.65)):
        rp.append(side("Shank%d" % i, [(-0.85, 0.0), (-1.05, 0.0), (-1.05, -0.55), (-0.95, -0.78), (-0.82, -0.9),
                                       (-0.8, -0.72), (-0.85, -0.5)], 0.08, [x, 0, 0], "dark"))
        rp.append(beam("Tooth%d" % i, (-0.9, -0.82), (-0.7, -0.93), 0.1, 0.08, x, "wear", bevel=0.0))
    rip_anchor = (-0.9, 0.05)
    rip = part("RipperPivot", None, None, [0, rpivot[1], rpivot[0]], joint=True, children=rp)
    cyls = []
    lbase = (1.95, 1.65)
    dmin, dmax = reach(lbase, lpivot, blade_anchor, 0, 10)
    for i, sx in enumerate((-1, 1)):
        b, _ = hydraulic("BladeCylinder%d" % i, lbase, (lpivot[0] + blade_anchor[0], lpivot[1] + blade_anchor[1]),
                         sx * 0.62, dmin, dmax, 0.07)
        cyls.append(b)
    rbase = (-2.0, 1.9)
    dmin, dmax = reach(rbase, rpivot, rip_anchor, -25, 0)
    for i, sx in enumerate((-1, 1)):
        b, _ = hydraulic("RipperCylinder%d" % i, rbase, (rpivot[0] + rip_anchor[0], rpivot[1] + rip_anchor[1]),
                         sx * 0.5, dmin, dmax, 0.07)
        cyls.append(b)
    p.append(box("RipperMount", [1.2, 0.3, 0.35], [0, 1.85, -2.05], "dark"))
    root = part("LevelerRipper", None, None, children=p + cyls + [lev, rip])
    rig = Rig("LevelerRipper", root)
    rig.collider("LevelerRipper", [0, 1.0, 0], [1.1, 0.55, 4.6])
    rig.collider("LevelerRipper", [0, 1.75, -1.25], [1.55, 1.05, 1.9])
    rig.collider("LevelerRipper", [0, 1.55, 1.55], [1.5, 0.75, 1.1])
    rig.collider("LevelerRipper", [0, 2.1, 0.3], [1.35, 1.6, 1.35])
    rig.collider("LevelerPivot", [0, -0.15, 1.5], [3.0, 0.8, 0.35], name="BladeCollider")
    rig.collider("RipperPivot", [0, -0.3, -0.95], [1.8, 0.5, 0.3], name="RipperCollider")
    for i, sx in enumerate((-1, 1)):
        cylinder_rig(rig, "BladeCylinder%d" % i, "LevelerPivot", [sx * 0.62, blade_anchor[1], blade_anchor[0]],
                     "../LevelerPivot")
        cylinder_rig(rig, "RipperCylinder%d" % i, "RipperPivot", [sx * 0.5, rip_anchor[1], rip_anchor[0]],
                     "../RipperPivot")
    rig.point("LevelerRipper", "LevelerLimit", [0, lpivot[1], lpivot[0]])
    rig.point("LevelerRipper", "LevelerLower", [0, lpivot[1], lpivot[0]], [9, 0, 0])
    rig.point("LevelerRipper", "RipperLimit", [0, rpivot[1], rpivot[0]])
    rig.point("LevelerRipper", "LowerLimit", [0, rpivot[1], rpivot[0]], [-22, 0, 0])
    dust(rig, "LevelerRipper", (-tx, tx), rz - R - 0.3)
    exhaust(rig, "LevelerRipper", [0.4, 2.91, -0.8])
    beacon(rig, "LevelerRipper", [0.45, 2.9, 0.1])
    points(rig, "LevelerRipper", [0, 1.85, 0.2], [0, 2.5, 0.45], [-1.9, 0, 0.3], [-1.5, 1.2, 0.3])
    comps = car(14000, wheels, R, 0.3, 45, 2.0, 14, 2.8, steer=30, reverse=8, brake=7, angular=1.5)
    comps.append({"type": "VehicleCameraConfig", "distance": 12, "height": 5})
    write(rig, "Wheeled leveler/ripper: the leveling blade at the front (LevelerPivot: raised at LevelerLimit, "
               "lowered at LevelerLower) and a three-shank ripper at the back (RipperPivot: raised at RipperLimit, "
               "lowered at LowerLimit), all turned about x.",
          root_tag=None, root_components=comps, first_children=[indicator()])


if __name__ == "__main__":
    rock_breaker()
    blader()
    road_roller()
    leveler_ripper()
