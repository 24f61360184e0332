import math
from lib import *
from driver import figure


def undercarriage(rig, gauge, length, radius, shoe, thick, rollers, roller_r, prefix=""):
    """Two tracks with sprockets (rear), idlers (front), bottom rollers (the ray wheels) and carrier
    rollers. Returns (parts, wheel names, sprocket names left, right)."""
    parts, wheels, spl, spr = [], [], [], []
    cy = thick + radius  # track loop centre height
    hl = length / 2
    for side_name, sx in (("L", -1), ("R", 1)):
        x = sx * gauge / 2
        parts.append(part("Track" + side_name, None, None, [x, cy, 0], joint=True, children=[
            track("Track%sBelt" % side_name, length, radius, shoe, thick, [0, 0, 0])]))
        # track frame between the wheels
        parts.append(box("TrackFrame" + side_name, [shoe * 0.55, radius * 1.1, length - radius * 0.9],
                         [x, cy, 0], "frame", bevel=0.04))
        parts.append(box("TrackGuard" + side_name, [shoe * 0.2, radius * 0.5, length * 0.7],
                         [x + sx * shoe * 0.3, cy - radius * 0.05, 0], "frame", bevel=0.02))
        for end, z, nm in ((1, -hl, "Sprocket"), (0, hl, "Idler")):
            n = nm + side_name
            kids = [cyl(n + "Disc", radius * 0.96, shoe * 0.55, [0, 0, 0], "frame", "x", seg=24),
                    cyl(n + "Hub", radius * 0.45, shoe * 0.75, [0, 0, 0], "steel", "x", seg=12)]
            if nm == "Sprocket":
                for i in range(10):
                    a = 2 * math.pi * i / 10
                    kids.append(box(n + "Tooth%d" % i, [shoe * 0.3, radius * 0.16, radius * 0.18],
                                    [0, math.cos(a) * radius * 0.98, math.sin(a) * radius * 0.98], "frame",
                                    [-math.degrees(a), 0, 0]))
            else:
                for i in range(6):
                    a = 2 * math.pi * i / 6
                    kids.append(cyl(n + "Bolt%d" % i, 0.025, shoe * 0.8,
                                    [0, math.cos(a) * radius * 0.6, math.sin(a) * radius * 0.6], "steel", "x", seg=6))
            parts.append(part(prefix + n, None, None, [x, cy, z], joint=True, children=kids))
            (spl if sx < 0 else spr).append(prefix + n)
        for i in range(rollers):
            z = -hl + radius * 0.9 + (length - radius * 1.8) * i / (rollers - 1)
            n = "Roller%s%d" % (side_name, i + 1)
            parts.append(part(n, None, None, [x, thick + roller_r, z], joint=True, children=[
                cyl(n + "Wheel", roller_r, shoe * 0.6, [0, 0, 0], "frame", "x", seg=16),
                cyl(n + "Flange", roller_r * 1.15, shoe * 0.12, [0, 0, 0], "frame", "x", seg=16)]))
            wheels.append(n)
        for i, z in enumerate((-hl * 0.35, hl * 0.35)):
            parts.append(cyl("Carrier%s%d" % (side_name, i), 0.07, shoe * 0.45, [x, cy + radius - 0.07, z],
                             "frame", "x", seg=10))
    return parts, wheels, spl, spr


def cab(prefix, w, d, h, pos, glass_from=0.55, mat="paint"):
    """An operator's cab: lower shell, corner posts, glass all round, roof. pos: floor centre."""
    x, y, z = pos
    p = []
    p.append(box(prefix + "Lower", [w, glass_from, d], [x, y + glass_from / 2, z], mat, bevel=0.03))
    gh = h - glass_from - 0.1
    gy = y + glass_from + gh / 2
    post = 0.07
    for i, (px, pz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        p.append(box(prefix + "Post%d" % i, [post, gh, post], [x + px * (w / 2 - post / 2), gy, z + pz * (d / 2 - post / 2)],
                     "dark"))
    p.append(box(prefix + "GlassF", [w - 2 * post, gh, 0.03], [x, gy, z + d / 2 - 0.03], "glass"))
    p.append(box(prefix + "GlassB", [w - 2 * post, gh, 0.03], [x, gy, z - d / 2 + 0.03], "glass"))
    p.append(box(prefix + "GlassL", [0.03, gh, d - 2 * post], [x - w / 2 + 0.03, gy, z], "glass"))
    p.append(box(prefix + "GlassR", [0.03, gh, d - 2 * post], [x + w / 2 - 0.03, gy, z], "glass"))
    p.append(box(prefix + "Rail", [w + 0.02, 0.06, d + 0.02], [x, y + glass_from + 0.03, z], "dark"))
    p.append(box(prefix + "Roof", [w + 0.06, 0.12, d + 0.08], [x, y + h - 0.05, z], mat, bevel=0.04))
    p.append(box(prefix + "Seat", [0.5, 0.12, 0.5], [x, y + 0.5, z - 0.1], "seat", bevel=0.03))
    p.append(box(prefix + "SeatBack", [0.5, 0.6, 0.1], [x, y + 0.8, z - 0.36], "seat", [-10, 0, 0], bevel=0.03))
    return p


def build():
    # ---------------------------------------------------------------- lower body
    gauge, tlen, trad, shoe, thick = 2.0, 3.0, 0.34, 0.55, 0.07
    under, wheels, spl, spr = undercarriage(None, gauge, tlen, trad, shoe, thick, 5, 0.15)
    under += [
        box("CarBody", [gauge - shoe * 0.6, 0.45, 1.6], [0, 0.62, 0], "frame", bevel=0.05),
        box("CrossBeam", [gauge - shoe * 0.5, 0.3, 0.5], [0, 0.52, 0], "frame", bevel=0.03),
        cyl("SwingRing", 0.78, 0.16, [0, 0.92, 0], "dark", seg=32),
        cyl("SwingGear", 0.7, 0.1, [0, 1.01, 0], "steel", seg=32),
    ]

    # ---------------------------------------------------------------- upper body (ExcBase space)
    up = []
    up.append(box("Deck", [2.3, 0.28, 3.1], [0, 0.14, -0.2], "paint", bevel=0.04))
    up.append(box("DeckEdge", [2.34, 0.06, 3.14], [0, 0.03, -0.2], "dark"))
    # counterweight: a curved block across the back
    cwp = [(1.15, -1.3), (-1.15, -1.3)] + [(-math.cos(math.pi * i / 12) * 1.15, -1.45 - math.sin(math.pi * i / 12) * 0.42)
                                          for i in range(13)]
    up.append(plan("Counterweight", cwp, 0.82, [0, 0.28 + 0.41, 0], "paint", bevel=0.05))
    up.append(plan("CounterweightBase", cwp, 0.1, [0, 0.25, 0], "dark"))
    up.append(stripes("CwStripe", [0.9, 0.22, 0.03], [0, 0.62, -1.875]))
    # engine cover and hood
    up.append(box("EngineCover", [2.2, 0.6, 1.05], [0, 0.28 + 0.3, -0.78], "paint", bevel=0.08))
    up.append(box("HoodTop", [1.9, 0.12, 0.9], [0.05, 0.94, -0.78], "paint", bevel=0.05))
    for i in range(6):
        up.append(box("Louvre%d" % i, [0.02, 0.06, 0.7], [1.105, 0.42 + i * 0.07, -0.8], "dark"))
        up.append(box("LouvreL%d" % i, [0.02, 0.06, 0.7], [-1.105, 0.42 + i * 0.07, -0.8], "dark"))
    up.append(cyl("Exhaust", 0.055, 0.45, [0.55, 1.15, -0.55], "dark", seg=10))
    up.append(cyl("ExhaustCap", 0.07, 0.05, [0.55, 1.39, -0.55], "steel", seg=10))
    up.append(box("AirIntake", [0.25, 0.25, 0.25], [-0.35, 1.05, -0.95], "dark", bevel=0.03))
    # tanks and tool box on the right front
    up.append(box("Tank", [0.5, 0.7, 0.95], [0.85, 0.28 + 0.35, 0.33], "paint", bevel=0.06))
    up.append(box("TankStripe", [0.51, 0.12, 0.96], [0.85, 0.62, 0.33], "dark"))
    up.append(cyl("TankCap", 0.07, 0.06, [0.9, 1.0, 0.2], "dark", seg=10))
    for i, z in enumerate((-0.15, 0.81)):
        up.append(stripes("TankWarn%d" % i, [0.51, 0.16, 0.02], [0.85, 0.4, z]))
    # handrails on the right deck
    for i, z in enumerate((-0.1, 0.9)):
        up.append(cyl("RailPost%d" % i, 0.02, 0.35, [1.07, 1.13, z], "dark", seg=6))
    up.append(cyl("RailBar", 0.02, 1.05, [1.07, 1.3, 0.4], "dark", "z", seg=6))
    # boom foot brackets
    for i, x in enumerate((-0.05, 0.55)):
        up.append(side("BoomFoot%d" % i, [(0.7, 0.28), (1.3, 0.28), (1.3, 0.5), (1.15, 0.95), (0.85, 0.95), (0.7, 0.6)],
                       0.08, [x, 0, 0], "paint"))
    # cab on the left front
    cab_x, cab_w, cab_d, cab_h = -0.7, 0.9, 1.45, 1.65
    up += cab("Cab", cab_w, cab_d, cab_h, [cab_x, 0.28, 0.72])
    up.append(box("Step", [0.3, 0.05, 0.4], [-1.2, 0.05, 0.8], "dark"))
    # lamps and beacon
    up.append(box("LampBoomL", [0.12, 0.1, 0.06], [cab_x - 0.3, 0.28 + cab_h + 0.05, 0.72 + cab_d / 2 + 0.02], "lamp"))
    up.append(box("LampBoomR", [0.12, 0.1, 0.06], [cab_x + 0.3, 0.28 + cab_h + 0.05, 0.72 + cab_d / 2 + 0.02], "lamp"))
    up.append(box("LampDeck", [0.16, 0.12, 0.06], [0.68, 1.08, 0.97], "lamp"))
    up.append(box("TailLampL", [0.14, 0.07, 0.03], [-0.75, 1.0, -1.79], "tail"))
    up.append(box("TailLampR", [0.14, 0.07, 0.03], [0.75, 1.0, -1.79], "tail"))
    up.append(box("Mirror", [0.03, 0.22, 0.14], [cab_x - 0.53, 1.75, 1.5], "dark"))
    up.append(box("MirrorArm", [0.1, 0.02, 0.02], [cab_x - 0.48, 1.75, 1.5], "dark"))
    up.append(part("SteeringWheel", None, None, [cab_x, 0.95, 1.15], [-55, 0, 0], joint=True, children=[
        cyl("SteeringRim", 0.17, 0.03, [0, 0, 0], "seat", inner=0.14, seg=20),
        box("SteeringSpoke", [0.3, 0.02, 0.03], [0, 0, 0], "seat"),
        cyl("SteeringHub", 0.04, 0.05, [0, 0, 0], "seat", seg=10)]))
    up.append(box("SteeringColumn", [0.06, 0.5, 0.06], [cab_x, 0.7, 1.22], "dark", [-20, 0, 0]))

    # ---------------------------------------------------------------- boom (FullArm space: pivot at origin)
    boom_pivot = [0.25, 0.78, 1.08]  # ExcBase space
    e1, l1 = math.radians(55), 2.6
    e2, l2 = math.radians(-28), 2.25
    knee = (math.cos(e1) * l1, math.sin(e1) * l1)  # (z, y)
    tip = (knee[0] + math.cos(e2) * l2, knee[1] + math.sin(e2) * l2)

    def offset(p, e, d):  # point p (z,y) moved d along the up-normal of direction e
        return (p[0] - math.sin(e) * d, p[1] + math.cos(e) * d)

    em = (e1 + e2) / 2
    boom_top = [offset((0, 0), e1, 0.26), offset(knee, em, 0.36), offset(tip, e2, 0.22)]
    boom_bot = [offset((0, 0), e1, -0.26), offset(knee, em, -0.30), offset(tip, e2, -0.22)]
    boom = [
        side("BoomBody", [(-0.25, 0.0)] + boom_bot + [(tip[0] + 0.2, tip[1])] + list(reversed(boom_top)),
             0.52, [0, 0, 0], "paint", bevel=0.03),
        cyl("BoomFootPin", 0.13, 0.78, [0, 0, 0], "dark", "x", seg=14),
        cyl("BoomTipPin", 0.12, 0.62, [0, tip[1], tip[0]], "dark", "x", seg=14),
        cyl("BoomKneeBoss", 0.1, 0.6, [0, knee[1] + 0.05, knee[0]], "dark", "x", seg=12),
        box("BoomLamp", [0.12, 0.1, 0.08], [-0.3, knee[1] - 0.05, knee[0] - 0.2], "lamp"),
        box("BoomLampMount", [0.1, 0.06, 0.1], [-0.27, knee[1] - 0.1, knee[0] - 0.2], "dark"),
    ]
    # hydraulic hoses along the boom's back, from its foot to the stick cylinder and on to the tip
    for i, hx in enumerate((-0.13, 0.13)):
        hose = [offset((0.15, 0.0), e1, 0.3), offset(knee, em, 0.4), offset(tip, e2, 0.27)]
        for k in range(2):
            boom.append(beam("Hose%d_%d" % (i, k), hose[k], hose[k + 1], 0.05, 0.05, hx, "rubber", bevel=0.0))
    boom.append(stripes("BoomStripe", [0.53, 0.22, 0.5], [0, knee[1] + 0.02, knee[0]], [math.degrees(-em), 0, 0]))

    # ---------------------------------------------------------------- stick (ExcavatorArm space)
    es, ls = math.radians(-58), 2.2
    stick_tip = (math.cos(es) * ls, math.sin(es) * ls)
    tail = (-0.35, 0.95)
    stick_pts = [tail, (0.22, 0.22), offset(stick_tip, es, 0.15), (stick_tip[0] + 0.12, stick_tip[1] - 0.08),
                 (stick_tip[0] - 0.1, stick_tip[1] - 0.05), offset(stick_tip, es, -0.15), (-0.2, -0.2), (-0.5, 0.6)]
    stick = [
        side("StickBody", stick_pts, 0.4, [0, 0, 0], "paint", bevel=0.025),
        cyl("StickPin", 0.1, 0.5, [0, 0, 0], "dark", "x", seg=12),
        cyl("StickTailPin", 0.09, 0.5, [0, tail[1], tail[0]], "dark", "x", seg=12),
        cyl("StickTipPin", 0.09, 0.58, [0, stick_tip[1], stick_tip[0]], "dark", "x", seg=12),
    ]

    # ---------------------------------------------------------------- bucket (ExcavatorHand space)
    c, R = (0.12, -0.5), 0.48
    shell = []
    prev = None
    arc = []
    for i in range(9):
        a = math.radians(105 + (270 - 105) * i / 8)
        arc.append((c[0] + math.cos(a) * R, c[1] + math.sin(a) * R))
    lip = (0.78, -0.9)
    for i in range(len(arc) - 1):
        shell.append(beam("BucketShell%d" % i, arc[i], arc[i + 1], 0.92, 0.04, 0, "paint", bevel=0.0))
    shell.append(beam("BucketFloor", arc[-1], lip, 0.92, 0.05, 0, "wear", bevel=0.0))
    shell.append(beam("BucketTop", (arc[0][0] - 0.05, arc[0][1] + 0.02), (0.32, -0.06), 0.92, 0.05, 0, "paint"))
    shell.append(beam("BucketEdge", (lip[0] - 0.05, lip[1] + 0.01), (lip[0] + 0.05, lip[1] + 0.01), 0.94, 0.06, 0, "wear"))
    side_pts = arc + [lip, (0.56, -0.32), (0.32, -0.06)]
    for i, x in enumerate((-0.47, 0.47)):
        shell.append(side("BucketSide%d" % i, side_pts, 0.035, [x, 0, 0], "paint"))
    for i in range(5):
        x = -0.36 + 0.18 * i
        shell.append(beam("Tooth%d" % i, (lip[0] - 0.05, lip[1] + 0.02), (lip[0] + 0.16, lip[1] + 0.05), 0.09, 0.07, x, "dark"))
    shell.append(box("BucketEarL", [0.05, 0.22, 0.36], [-0.16, -0.02, 0.1], "dark"))
    shell.append(box("BucketEarR", [0.05, 0.22, 0.36], [0.16, -0.02, 0.1], "dark"))
    shell.append(cyl("BucketPin", 0.07, 0.42, [0, 0, 0], "steel", "x", seg=10))
    link_pin = (0.34, 0.02)
    shell.append(cyl("BucketLinkPin", 0.07, 0.42, [0, link_pin[1], link_pin[0]], "steel", "x", seg=10))
    # the bucket hangs opened a little at rest, clear of the ground
    tilt = -25.0
    def turn(p, deg=tilt):
        a = math.radians(deg)
        return (p[0] * math.cos(a) + p[1] * math.sin(a), -p[0] * math.sin(a) + p[1] * math.cos(a))
    link_pin = turn(link_pin)
    bucket_group = part("Bucket", None, None, None, [tilt, 0, 0], children=shell)

    # ---------------------------------------------------------------- hook attachment (ExcavatorHook space)
    hook = [
        box("HookBracket", [0.34, 0.3, 0.28], [0, -0.12, 0.05], "paint", bevel=0.03),
        cyl("HookPin", 0.07, 0.46, [0, 0, 0], "steel", "x", seg=10),
    ]
    for i in range(4):
        hook.append(cyl("HookLink%d" % i, 0.07, 0.025, [0, -0.33 - i * 0.12, 0.05], "steel",
                        rot=[90, 90 * (i % 2), 0], inner=0.045, seg=12))
    hook.append(box("HookBlock", [0.18, 0.24, 0.12], [0, -0.88, 0.05], "orange", bevel=0.03))
    hc, ro, ri = (0.075, -0.22), 0.105, 0.055
    hook_pts = [(0.02, 0.0), (-0.03, 0.0)]
    hook_pts += [(hc[0] + ro * math.cos(math.radians(a)), hc[1] + ro * math.sin(math.radians(a))) for a in range(180, 391, 15)]
    hook_pts += [(hc[0] + ri * math.cos(math.radians(a)), hc[1] + ri * math.sin(math.radians(a))) for a in range(390, 179, -15)]
    hook.append(side("HookBody", [(z + 0.02, y - 0.98) for z, y in hook_pts], 0.05, [0, 0, 0], "dark"))

    # ---------------------------------------------------------------- cylinders
    # boom cylinders: base on the upper frame, rod on the boom's belly
    b_base = (1.35 - boom_pivot[2], 0.3 - boom_pivot[1])  # ExcBase pin, relative to the boom pivot
    b_anchor = offset((math.cos(e1) * 1.45, math.sin(e1) * 1.45), e1, -0.28)
    def dist_range(base, anchor, lo, hi):
        ds = []
        for k in range(41):
            a = math.radians(lo + (hi - lo) * k / 40)
            # anchor turned about the pivot by a (positive x lowers: y falls for forward points)
            z = anchor[0] * math.cos(a) + anchor[1] * math.sin(a)
            y = -anchor[0] * math.sin(a) + anchor[1] * math.cos(a)
            ds.append(math.hypot(z - base[0], y - base[1]))
        return min(ds), max(ds)
    boom_range = (-35, 40)  # the boom's travel, x degrees
    dmin, dmax = dist_range(b_base, b_anchor, *boom_range)
    boom_cyls = []
    for i, x in enumerate((-0.40, 0.40)):
        barrel, _ = hydraulic("BoomCylinder%d" % i, (b_base[0] + boom_pivot[2], b_base[1] + boom_pivot[1]),
                              (b_anchor[0] + boom_pivot[2], b_anchor[1] + boom_pivot[1]), x + boom_pivot[0], dmin, dmax, 0.1)
        boom_cyls.append(barrel)
    # stick cylinder: on top of the boom to the stick's tail
    s_base = offset((math.cos(e1) * 2.25, math.sin(e1) * 2.25), e1, 0.52)
    s_anchor_arm = tail
    # distances as the stick turns about the boom tip
    def dist_range_child(base, pivot, anchor, lo, hi):
        ds = []
        for k in range(41):
            a = math.radians(lo + (hi - lo) * k / 40)
            z = anchor[0] * math.cos(a) + anchor[1] * math.sin(a)
            y = -anchor[0] * math.sin(a) + anchor[1] * math.cos(a)
            ds.append(math.hypot(pivot[0] + z - base[0], pivot[1] + y - base[1]))
        return min(ds), max(ds)
    stick_range = (-40, 45)
    dmin, dmax = dist_range_child(s_base, tip, tail, *stick_range)
    stick_cyl, _ = hydraulic("StickCylinder", s_base, (tip[0] + tail[0], tip[1] + tail[1]), 0, dmin, dmax, 0.09)
    boom.append(box("StickCylMount", [0.3, 0.2, 0.3], [0, s_base[1] - 0.12, s_base[0]], "paint", [math.degrees(-e1), 0, 0]))
    # bucket cylinder: on the stick's outer face to the bucket's link pin
    k_base = offset((math.cos(es) * 0.55, math.sin(es) * 0.55), es, -0.3)
    k_base = (0.45, 0.12)
    hand_range = (-80, 80)
    dmin, dmax = dist_range_child(k_base, stick_tip, link_pin, *hand_range)
    bucket_cyl, _ = hydraulic("BucketCylinder", k_base, (stick_tip[0] + link_pin[0], stick_tip[1] + link_pin[1]), 0,
                              dmin, dmax, 0.08)

    stick.append(beam("BucketCylMount", (0.2, 0.2), (0.47, 0.12), 0.3, 0.16, 0, "paint"))
    hand = part("ExcavatorHand", None, None, [0, stick_tip[1], stick_tip[0]], joint=True, children=[bucket_group])
    hook_j = part("ExcavatorHook", None, None, [0, stick_tip[1], stick_tip[0]], joint=True, children=hook)
    arm = part("ExcavatorArm", None, None, [0, tip[1], tip[0]], joint=True,
               children=stick + [bucket_cyl, hand, hook_j])
    full = part("FullArm", None, None, boom_pivot, joint=True, children=boom + [stick_cyl, arm])
    base = part("ExcBase", None, None, [0, 1.06, 0], joint=True, children=up + boom_cyls + [full])
    root = part("Excavator", None, None, children=under + [base])

    rig = Rig("Excavator", root)
    # ---------------------------------------------------------------- physics
    rig.collider("Excavator", [-gauge / 2, 0.07 + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("Excavator", [gauge / 2, 0.07 + trad + 0.05, 0], [shoe, trad * 2 - 0.05, tlen + trad * 1.6])
    rig.collider("Excavator", [0, 0.75, 0], [gauge - shoe, 0.5, 1.6])
    rig.collider("ExcBase", [0, 0.55, -0.3], [2.3, 1.0, 3.0])
    rig.collider("ExcBase", [cab_x, 0.28 + cab_h / 2 + 0.3, 0.72], [cab_w, cab_h - 0.6, cab_d])
    rig.beam_collider("FullArm", "BoomCollider1", (0, 0), knee, 0.52, 0.55)
    rig.beam_collider("FullArm", "BoomCollider2", knee, tip, 0.52, 0.5)
    rig.beam_collider("ExcavatorArm", "StickCollider", (tail[0] + 0.1, tail[1] - 0.1), stick_tip, 0.4, 0.34)
    bc = turn((0.24, -0.5))
    rig.collider("ExcavatorHand", [0, bc[1], bc[0]], [0.95, 0.8, 0.75], name="BucketCollider", rot=[tilt - 15, 0, 0])
    rig.collider("ExcavatorHook", [0, -1.0, 0.1], [0.3, 0.4, 0.3], name="HookCollider")
    rig.at("ExcavatorHook")["active"] = False
    rig.at("ExcavatorHook")["tag"] = "Hook"
    # ---------------------------------------------------------------- cylinders follow their pins
    for i in range(2):
        n = "BoomCylinder%d" % i
        rig.point("FullArm", n + "Target", [b_anchor[0] * 0 + (boom_cyls[i]["position"][0] - boom_pivot[0]),
                                             b_anchor[1], b_anchor[0]])
        rig.component(n, {"type": "HydraulicCylinder", "target": "../FullArm/%sTarget" % n, "rod": n + "Rod"})
    rig.point("ExcavatorArm", "StickCylinderTarget", [0, tail[1], tail[0]])
    rig.component("StickCylinder", {"type": "HydraulicCylinder", "target": "../ExcavatorArm/StickCylinderTarget",
                                    "rod": "StickCylinderRod"})
    rig.point("ExcavatorHand", "BucketCylinderTarget", [0, link_pin[1], link_pin[0]])
    rig.component("BucketCylinder", {"type": "HydraulicCylinder", "target": "../ExcavatorHand/BucketCylinderTarget",
                                     "rod": "BucketCylinderRod"})
    # ---------------------------------------------------------------- effects
    dust(rig, "Excavator", (-gauge / 2, gauge / 2), -tlen / 2 - trad - 0.1)
    exhaust(rig, "ExcBase", [0.55, 1.44, -0.55])
    beacon(rig, "ExcBase", [cab_x + 0.25, 0.28 + cab_h + 0.01, 0.5])
    lip_zy, open_zy = turn((0.8, -0.82)), turn((1.0, 0.0))
    falling_material(rig, "ExcavatorHand", [0, lip_zy[1], lip_zy[0]], (0, open_zy[1], open_zy[0]), tip_angle=110)
    # ---------------------------------------------------------------- points
    rig.point("ExcBase", "DriverSeat", [cab_x, 0.28 + 0.56, 0.62], children=[figure()])
    rig.point("ExcBase", "CabCamera", [cab_x, 0.28 + 1.3, 0.8], [8, 0, 0])
    rig.point("Excavator", "Exit", [-2.0, 0.0, 0.8])
    rig.point("Excavator", "Entrance", [-1.5, 1.2, 0.8], tag="Entrance",
              components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.4, 1.6]}])
    root_components = [
        {"type": "Rigidbody", "mass": 14000, "drag": 0.05, "angularDrag": 1.5},
        {"type": "CarController", "maxSpeed": 7, "maxReverseSpeed": 4, "acceleration": 2.5,
         "brakeDeceleration": 6, "tracked": True, "turnRate": 32,
         "wheels": wheels, "wheelRadius": 0.15 + 0.07, "suspensionLength": 0.2, "suspensionStiffness": 90,
         "grip": 2.2},
        {"type": "VehicleCameraConfig", "distance": 11, "height": 5, "driverFigure": "ExcBase/DriverSeat/Driver"},
        {"type": "TrackScroller", "left": {"ref": "TrackL", "component": "MeshRenderer"},
         "right": {"ref": "TrackR", "component": "MeshRenderer"}, "gauge": gauge,
         "leftWheels": spl, "rightWheels": spr, "wheelRadius": trad},
    ]
    rig.component("Excavator", {"type": "SteeringWheelRotation", "steerWheel": "ExcBase/SteeringWheel", "RB": "."})
    write(rig, "Tracked excavator: undercarriage with sprockets, idlers and rollers; upper body ExcBase (swing, y), "
               "boom FullArm, stick ExcavatorArm and bucket ExcavatorHand (x), the hook attachment ExcavatorHook "
               "(hidden); hydraulic cylinders follow their pins. The rig is built for these arm stops (local x, read "
               "back in [0, 360)): FullArm 325 to 40, ExcavatorArm 320 to 45, ExcavatorHand 280 to 80.",
          root_tag="Excavator", root_components=root_components, first_children=[indicator()])


if __name__ == "__main__":
    build()
