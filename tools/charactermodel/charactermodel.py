#!/usr/bin/env python3
"""Builds the skinned models of the mother, the child and the villagers.

Each figure is made of lofted tubes (legs, torso, coat, sleeves, neck) and
ellipsoids (head, hair, hands, eyes, nose), every vertex weighted to up to
four bones of the standard humanoid rig in its rest pose (tools/humanoid).
Colours are vertex colours (linear RGB). Writes "<Body>.skinmesh":

    "QFSKIN01"  u32 version (1)
    u32 bones, per bone: u8 name length, name, rest joint 3 f32
    u32 vertices, per vertex: position 3 f32, normal 3 f32, colour 4 f32,
        bone indices 4 u8, weights 4 f32
    u32 indices, u32 each; three per triangle, clockwise seen from outside

    tools/charactermodel/charactermodel.py [--out content/assets/characters]
"""
import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "humanoid"))
from body import (BONES, BONE_INDEX, CARTER, CHILD, FARMER, HERBWIFE, MOTHER, PILGRIM, TINKER, add, cross, dot, lerp, mul,  # noqa: E402
                  normalize, sub)


class Mesh:
    def __init__(self):
        self.vertices = []  # (position, normal, colour, {bone: weight})
        self.indices = []

    def vertex(self, p, n, color, weights):
        self.vertices.append((p, normalize(n), color, weights))
        return len(self.vertices) - 1

    def triangle(self, a, b, c):
        pa, pb, pc = (self.vertices[i][0] for i in (a, b, c))
        outward = add(add(self.vertices[a][1], self.vertices[b][1]), self.vertices[c][1])
        # Fronts are clockwise seen from outside: cross(b - a, c - a) points out.
        if dot(cross(sub(pb, pa), sub(pc, pa)), outward) < 0:
            b, c = c, b
        self.indices += [a, b, c]


def blend(*pairs):
    out = {}
    for bone, w in pairs:
        if w > 1e-4:
            out[bone] = out.get(bone, 0.0) + w
    return out


def ring_frame(direction):
    z = normalize(direction)
    ref = (0.0, 0.0, 1.0) if abs(z[2]) < 0.8 else (0.0, 1.0, 0.0)
    x = normalize(cross(ref, z))
    y = cross(z, x)
    return x, y


def tube(mesh, rings, segments=14, cap_start=False, cap_end=False, weight_fn=None):
    """rings: (centre, radius across, radius front-back, weights, colour). The
    ring planes face along the path; `weight_fn(ring, angle)` may vary weights
    around a ring (skirts)."""
    rows = []
    for i, (c, rx, rz, weights, color) in enumerate(rings):
        prev = rings[max(i - 1, 0)][0]
        nxt = rings[min(i + 1, len(rings) - 1)][0]
        x, y = ring_frame(sub(nxt, prev))
        # Across is the figure's x, front-back its z, whatever the path's lean.
        if abs(x[0]) < abs(y[0]):
            x, y = y, x
        if x[0] < 0:
            x = mul(x, -1)
        if dot(y, (0, 0, 1)) < 0 and abs(y[2]) > 0.3:
            y = mul(y, -1)
        row = []
        for s in range(segments):
            a = 2 * math.pi * s / segments
            ca, sa = math.cos(a), math.sin(a)
            offset = add(mul(x, rx * ca), mul(y, rz * sa))
            normal = add(mul(x, ca / max(rx, 1e-4)), mul(y, sa / max(rz, 1e-4)))
            w = weight_fn(i, ca, sa) if weight_fn else weights
            row.append(mesh.vertex(add(c, offset), normal, color, w))
        rows.append(row)
    for r0, r1 in zip(rows, rows[1:]):
        for s in range(segments):
            a, b = r0[s], r0[(s + 1) % segments]
            c, d = r1[s], r1[(s + 1) % segments]
            mesh.triangle(a, b, c)
            mesh.triangle(b, d, c)
    for cap, row, sign in ((cap_start, rows[0], -1), (cap_end, rows[-1], 1)):
        if not cap:
            continue
        c, _, _, weights, color = rings[0] if sign < 0 else rings[-1]
        other = rings[1][0] if sign < 0 else rings[-2][0]
        centre = mesh.vertex(c, sub(c, other), color, weights)
        for s in range(segments):
            mesh.triangle(centre, row[s], row[(s + 1) % segments])


def ellipsoid(mesh, centre, radii, weights, color, rows=10, cols=16, keep=None):
    """An ellipsoid; `keep(u, v)` (u up, v around, 0..1) may leave out patches."""
    grid = {}
    for i in range(rows + 1):
        phi = math.pi * i / rows
        for j in range(cols):
            th = 2 * math.pi * j / cols
            d = (math.sin(phi) * math.sin(th), math.cos(phi), math.sin(phi) * math.cos(th))
            p = add(centre, (d[0] * radii[0], d[1] * radii[1], d[2] * radii[2]))
            n = (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
            grid[i, j] = (p, n)
    index = {}

    def vid(i, j):
        key = (i, j % cols)
        if key not in index:
            p, n = grid[key]
            index[key] = mesh.vertex(p, n, color, weights)
        return index[key]

    for i in range(rows):
        for j in range(cols):
            if keep and not keep((i + 0.5) / rows, (j + 0.5) / cols):
                continue
            a, b, c, d = vid(i, j), vid(i, j + 1), vid(i + 1, j), vid(i + 1, j + 1)
            if i > 0:
                mesh.triangle(a, b, c)
            if i < rows - 1:
                mesh.triangle(b, d, c)


def polyline(points, t):
    """Point at fraction t along a polyline."""
    lengths = [math.dist(a, b) for a, b in zip(points, points[1:])]
    total = sum(lengths)
    d = t * total
    for (a, b), l in zip(zip(points, points[1:]), lengths):
        if d <= l or l == lengths[-1]:
            return lerp(a, b, min(d / l, 1.0) if l else 0.0)
        d -= l
    return points[-1]


class Look:
    """The clothes and colours of one figure."""

    def __init__(self, **k):
        self.__dict__.update(k)


def build(body, look):
    m = Mesh()
    j = body.joints
    s = body.height / 1.68  # size relative to the mother
    for side, sx in (("Left", -1), ("Right", 1)):
        hip, knee, ankle = j[side + "UpperLeg"], j[side + "LowerLeg"], j[side + "Foot"]
        toes = j[side + "Toes"]
        up, low, foot = side + "UpperLeg", side + "LowerLeg", side + "Foot"
        leg = [add(hip, (0, 0.05 * s, 0)), hip, knee, ankle]
        rings = []
        profile = [  # fraction along the leg, radius, front-back, weights
            (0.0, 0.06, 0.065, blend(("Hips", 0.6), (up, 0.4))),
            (0.12, 0.072, 0.076, blend(("Hips", 0.2), (up, 0.8))),
            (0.3, 0.07, 0.072, blend((up, 1))),
            (0.44, 0.056, 0.058, blend((up, 0.75), (low, 0.25))),
            (0.52, 0.052, 0.056, blend((up, 0.5), (low, 0.5))),
            (0.6, 0.052, 0.056, blend((up, 0.2), (low, 0.8))),
            (0.72, 0.056, 0.06, blend((low, 1))),
            (0.9, 0.042, 0.044, blend((low, 1))),
            (1.0, 0.038, 0.04, blend((low, 0.6), (foot, 0.4))),
        ]
        for t, r, rz, w in profile:
            rings.append((polyline(leg, t), r * s * look.leg_width, rz * s * look.leg_width, w, look.trousers))
        tube(m, rings, 12)
        # the shoe: heel to toe, a rounded box
        heel_z, toe_z = ankle[2] - body.heel - 0.01 * s, toes[2] + 0.05 * s
        shoe = []
        for k in range(7):
            u = k / 6
            z = heel_z + (toe_z - heel_z) * u
            x = lerp(ankle, toes, u)[0] + sx * 0.004
            height = (0.085 - 0.05 * u ** 1.3) * s if u > 0.05 else 0.06 * s
            width = (0.036 + 0.012 * math.sin(math.pi * min(u * 1.3, 1))) * s
            w = blend((foot, 1 - max(0.0, u - 0.6) * 1.5), (side + "Toes", max(0.0, u - 0.6) * 1.5))
            shoe.append(((x, height * 0.5 - 0.004, z), width, height * 0.55, w, look.shoes))
        tube(m, shoe, 12, cap_start=True, cap_end=True)
        sole = [((p[0], 0.008, p[2]), r * 1.06, 0.012 * s, w, look.sole) for p, r, _, w, _ in shoe]
        tube(m, sole, 12, cap_start=True, cap_end=True)

    # torso, from the crotch to the neck, in the top's colour
    hips, spine, chest, upper, neck = (j[b] for b in ("Hips", "Spine", "Chest", "UpperChest", "Neck"))
    crotch = (0, j["LeftUpperLeg"][1] - 0.02 * s, 0)
    torso = [
        (crotch, 0.10, 0.07, blend(("Hips", 1)), look.top),
        ((0, hips[1], 0), look.hip_width, 0.095, blend(("Hips", 1)), look.top),
        (spine, look.waist_width, 0.082, blend(("Hips", 0.3), ("Spine", 0.7)), look.top),
        (chest, look.waist_width * 1.06, 0.09, blend(("Spine", 0.3), ("Chest", 0.7)), look.top),
        (add(lerp(chest, upper, 0.6), (0, 0, 0.008 * s)), look.chest_width, look.bust, blend(("Chest", 0.6), ("UpperChest", 0.4)), look.top),
        (add(upper, (0, 0.06 * s, 0)), look.chest_width * 1.0, 0.085, blend(("UpperChest", 1)), look.top),
        (add(lerp(upper, neck, 0.75), (0, 0, -0.006)), look.shoulder_round, 0.072,
         blend(("UpperChest", 0.8), ("Neck", 0.2)), look.top),
        (add(lerp(upper, neck, 0.95), (0, 0, -0.006)), look.shoulder_round * 0.6, 0.06,
         blend(("UpperChest", 0.6), ("Neck", 0.4)), look.top),
        (add(neck, (0, 0.01 * s, 0)), 0.045 * s, 0.045 * s, blend(("UpperChest", 0.3), ("Neck", 0.7)), look.top),
    ]
    torso = [(c, rx * (s if rx > 0.03 else 1), rz * s, w, col) for c, rx, rz, w, col in torso]
    tube(m, torso, 16, cap_start=True)
    # the hem: a coat or jacket flaring over the legs, following them as they swing
    hem_top = spine[1] - 0.02 * s
    hem_rings = []
    for k, (y, rx, rz) in enumerate(look.hem):
        hem_rings.append(((0, y * s if y < 2 else hem_top, 0.004), rx * s, rz * s, None, look.coat))

    def hem_weights(i, ca, sa):
        down = i / (len(hem_rings) - 1)
        side = "Left" if ca < 0 else "Right"
        leg_w = min(0.85, down * 1.1) * abs(ca) ** 0.7
        return blend(("Hips", 1 - leg_w), (side + "UpperLeg", leg_w))

    tube(m, hem_rings, 20, weight_fn=hem_weights)
    if look.belt:
        tube(m, [((0, spine[1] + 0.01 * s, 0.0), (look.waist_width + 0.012) * s, 0.092 * s, blend(("Spine", 1)), look.belt),
                 ((0, spine[1] + 0.045 * s, 0.0), (look.waist_width * 1.03 + 0.012) * s, 0.094 * s, blend(("Spine", 0.5), ("Chest", 0.5)), look.belt)], 16)

    # arms in sleeves, hands
    for side, sx in (("Left", -1), ("Right", 1)):
        sh, ua, la, hand = (j[side + b] for b in ("Shoulder", "UpperArm", "LowerArm", "Hand"))
        arm = [ua, la, hand]
        U, L, H = side + "UpperArm", side + "LowerArm", side + "Hand"
        profile = [
            (0.0, 0.05, 0.05, blend(("UpperChest", 0.5), (U, 0.5))),
            (0.08, 0.05, 0.052, blend(("UpperChest", 0.2), (U, 0.8))),
            (0.3, 0.042, 0.044, blend((U, 1))),
            (0.48, 0.036, 0.038, blend((U, 0.6), (L, 0.4))),
            (0.56, 0.035, 0.037, blend((U, 0.3), (L, 0.7))),
            (0.8, 0.033, 0.034, blend((L, 1))),
            (0.97, 0.036, 0.036, blend((L, 1))),
        ]
        rings = [(polyline(arm, t), r * s * look.arm_width, rz * s * look.arm_width, w, look.sleeve)
                 for t, r, rz, w in profile]
        tube(m, rings, 10)
        # a rounded shoulder over the top of the sleeve
        ellipsoid(m, add(ua, (sx * 0.002 * s, -0.018 * s, -0.004 * s)), (0.05 * s * look.arm_width, 0.046 * s, 0.052 * s),
                  blend(("UpperChest", 0.5), (U, 0.5)), look.sleeve, 8, 12)
        wrist = polyline(arm, 0.95)
        tube(m, [(wrist, 0.024 * s, 0.022 * s, blend((L, 0.5), (H, 0.5)), look.skin),
                 (add(hand, (0, 0.01 * s, 0)), 0.024 * s, 0.021 * s, blend((H, 1)), look.skin)], 8)
        palm = add(hand, (sx * 0.004 * s, -0.045 * s * look.hand, 0.006 * s))
        ellipsoid(m, palm, (0.022 * s, 0.05 * s * look.hand, 0.036 * s), blend((H, 1)), look.skin, 7, 10)
        ellipsoid(m, add(hand, (0.0, -0.03 * s * look.hand, 0.03 * s)), (0.011 * s, 0.026 * s, 0.011 * s),
                  blend((H, 1)), look.skin, 5, 8)

    # neck, head and face
    head = j["Head"]
    tube(m, [(add(neck, (0, -0.02 * s, 0)), 0.036 * s, 0.036 * s, blend(("Neck", 1)), look.skin),
             (add(head, (0, 0.02, 0)), 0.034 * s * look.neck, 0.036 * s * look.neck, blend(("Neck", 0.3), ("Head", 0.7)), look.skin)], 10)
    r = body.head_size
    hc = add(head, (0, r * 0.92, 0.012))
    ellipsoid(m, hc, (r * 0.8, r, r * 0.9), blend(("Head", 1)), look.skin, 12, 18)
    # jaw and chin, a little forward and narrower
    ellipsoid(m, add(hc, (0, -r * 0.45, r * 0.22)), (r * 0.56, r * 0.42, r * 0.58), blend(("Head", 1)), look.skin, 8, 12)
    ellipsoid(m, add(hc, (0, -r * 0.08, r * 0.9)), (r * 0.09, r * 0.14 * look.nose, r * 0.12), blend(("Head", 1)),
              look.skin_dark, 5, 8)
    for ex in (-1, 1):
        eye = add(hc, (ex * r * 0.33, r * 0.1, r * 0.8))
        ellipsoid(m, eye, (r * 0.12 * look.eyes, r * 0.08 * look.eyes, r * 0.06), blend(("Head", 1)), (0.85, 0.82, 0.78), 5, 8)
        ellipsoid(m, add(eye, (0, 0, r * 0.045)), (r * 0.065 * look.eyes, r * 0.065 * look.eyes, r * 0.03), blend(("Head", 1)),
                  (0.04, 0.03, 0.025), 4, 8)
        ellipsoid(m, add(eye, (0, r * 0.17, -r * 0.01)), (r * 0.15, r * 0.03, r * 0.05), blend(("Head", 1)), look.hair, 3, 6)
        ellipsoid(m, add(hc, (ex * r * 0.8, -r * 0.05, -r * 0.02)), (r * 0.1, r * 0.2, r * 0.13), blend(("Head", 1)),
                  look.skin, 5, 8)
    ellipsoid(m, add(hc, (0, -r * 0.42, r * 0.78)), (r * 0.22, r * 0.05, r * 0.06), blend(("Head", 1)), look.lips, 4, 8)
    # hair: a shell over the crown and back, open over the face
    hair_c = add(hc, (0, r * 0.08, -r * 0.06))

    def hair_keep(u, v):
        facing = math.cos(2 * math.pi * v)  # 1 at the front
        return not (facing > 0.25 and u > look.fringe)

    ellipsoid(m, hair_c, (r * 0.9, r * 1.02, r * 1.0), blend(("Head", 1)), look.hair, 12, 18, keep=hair_keep)
    look.hair_extra(m, body, hc, r, s)
    return m


def mother_hair(m, body, hc, r, s):
    # gathered into a low bun, with a fall of hair to the nape
    ellipsoid(m, add(hc, (0, -r * 0.4, -r * 1.02)), (r * 0.45, r * 0.42, r * 0.4), blend(("Head", 1)),
              MOTHER_LOOK.hair, 8, 12)
    tube(m, [(add(hc, (0, r * 0.2, -r * 0.55)), r * 0.8, r * 0.45, blend(("Head", 1)), MOTHER_LOOK.hair),
             (add(hc, (0, -r * 0.55, -r * 0.72)), r * 0.72, r * 0.4, blend(("Head", 0.8), ("Neck", 0.2)), MOTHER_LOOK.hair),
             (add(hc, (0, -r * 1.05, -r * 0.62)), r * 0.55, r * 0.3, blend(("Head", 0.4), ("Neck", 0.6)), MOTHER_LOOK.hair)],
         12, cap_end=True)
    # a scarf at the neck
    neck = body.joints["Neck"]
    ring = []
    for k in range(13):
        a = 2 * math.pi * k / 12
        ring.append((add(neck, (math.sin(a) * 0.07 * s, -0.015 * s + 0.01 * math.cos(a), math.cos(a) * 0.065 * s)),
                     0.03 * s, 0.026 * s, blend(("UpperChest", 0.6), ("Neck", 0.4)), MOTHER_LOOK.scarf))
    tube(m, ring, 8)
    tube(m, [(add(neck, (0.03 * s, -0.03 * s, 0.07 * s)), 0.03 * s, 0.012 * s, blend(("UpperChest", 1)), MOTHER_LOOK.scarf),
             (add(neck, (0.045 * s, -0.2 * s, 0.1 * s)), 0.034 * s, 0.012 * s, blend(("UpperChest", 0.5), ("Chest", 0.5)), MOTHER_LOOK.scarf)],
         8, cap_end=True)


def child_hair(m, body, hc, r, s):
    # a knitted cap with a bobble
    def cap_keep(u, v):
        return u < 0.42

    ellipsoid(m, add(hc, (0, r * 0.14, -r * 0.02)), (r * 0.95, r * 1.0, r * 1.02), blend(("Head", 1)),
              CHILD_LOOK.cap, 12, 18, keep=cap_keep)
    tube(m, [(add(hc, (0, r * 0.5, -r * 0.02)), r * 0.98, r * 1.04, blend(("Head", 1)), CHILD_LOOK.cap_band),
             (add(hc, (0, r * 0.32, -r * 0.02)), r * 0.99, r * 1.05, blend(("Head", 1)), CHILD_LOOK.cap_band)], 18)
    ellipsoid(m, add(hc, (0, r * 1.2, -r * 0.05)), (r * 0.24, r * 0.22, r * 0.24), blend(("Head", 1)),
              CHILD_LOOK.cap_band, 6, 8)


MOTHER_LOOK = Look(
    skin=(0.62, 0.40, 0.29), skin_dark=(0.56, 0.34, 0.24), lips=(0.45, 0.18, 0.15), hair=(0.09, 0.05, 0.03),
    top=(0.42, 0.11, 0.065), coat=(0.42, 0.11, 0.065), sleeve=(0.42, 0.11, 0.065), belt=(0.1, 0.06, 0.035),
    scarf=(0.75, 0.52, 0.12), trousers=(0.10, 0.10, 0.11), shoes=(0.12, 0.065, 0.035), sole=(0.05, 0.04, 0.03),
    hip_width=0.165, waist_width=0.125, chest_width=0.15, bust=0.105, shoulder_round=0.13, leg_width=1.0,
    arm_width=1.0, hand=1.0, neck=1.0, nose=1.0, eyes=1.0, fringe=0.3,
    # the coat's skirt: (height, across, front-back); a height of 9 is the waist
    hem=[(9, 0.135, 0.095), (0.86, 0.185, 0.13), (0.7, 0.215, 0.16), (0.55, 0.235, 0.18), (0.47, 0.245, 0.19)],
    hair_extra=mother_hair)

CHILD_LOOK = Look(
    skin=(0.70, 0.46, 0.34), skin_dark=(0.64, 0.40, 0.29), lips=(0.55, 0.25, 0.2), hair=(0.32, 0.17, 0.06),
    top=(0.78, 0.50, 0.06), coat=(0.78, 0.50, 0.06), sleeve=(0.78, 0.50, 0.06), belt=None,
    trousers=(0.09, 0.16, 0.34), shoes=(0.50, 0.07, 0.04), sole=(0.85, 0.82, 0.76), cap=(0.12, 0.32, 0.18),
    cap_band=(0.85, 0.82, 0.74),
    hip_width=0.19, waist_width=0.18, chest_width=0.17, bust=0.14, shoulder_round=0.14, leg_width=1.08,
    arm_width=1.3, hand=0.85, neck=1.1, nose=0.8, eyes=1.25, fringe=0.35,
    hem=[(9, 0.19, 0.145), (0.6, 0.21, 0.165), (0.555, 0.222, 0.172)],
    hair_extra=child_hair)


def disc(m, centre, radius, thickness, weights, color, segments=20):
    """A flat round slab lying level: a hat's brim."""
    tube(m, [(centre, radius, radius, weights, color),
             (add(centre, (0, thickness, 0)), radius, radius, weights, color)], segments, cap_start=True, cap_end=True)


def farmer_extra(m, body, hc, r, s):
    look = FARMER_LOOK
    head = blend(("Head", 1))
    # a short beard along the jaw
    ellipsoid(m, add(hc, (0, -r * 0.47, r * 0.2)), (r * 0.62, r * 0.5, r * 0.66), head, look.beard, 8, 12,
              keep=lambda u, v: u > 0.5 and math.cos(2 * math.pi * v) > -0.2)
    # a wide-brimmed straw hat with a dark band
    brim = add(hc, (0, r * 0.42, -r * 0.04))
    disc(m, brim, r * 2.0, 0.02, head, look.hat)
    tube(m, [(add(brim, (0, 0.01, 0)), r * 0.98, r * 1.05, head, look.hat_band),
             (add(brim, (0, r * 0.28, 0)), r * 0.95, r * 1.02, head, look.hat_band),
             (add(brim, (0, r * 0.3, 0)), r * 0.94, r * 1.0, head, look.hat),
             (add(brim, (0, r * 0.95, 0)), r * 0.84, r * 0.9, head, look.hat)], 18, cap_end=True)


def carter_extra(m, body, hc, r, s, look=None):
    look = look or CARTER_LOOK
    head = blend(("Head", 1))
    # a flat cap with a short peak, and a kerchief knotted at the throat
    ellipsoid(m, add(hc, (0, r * 0.55, r * 0.02)), (r * 1.0, r * 0.52, r * 1.1), head, look.cap, 10, 16,
              keep=lambda u, v: u < 0.55)
    ellipsoid(m, add(hc, (0, r * 0.5, r * 0.92)), (r * 0.78, r * 0.07, r * 0.42), head, look.cap, 4, 12)
    neck = body.joints["Neck"]
    ring = []
    for k in range(13):
        a = 2 * math.pi * k / 12
        ring.append((add(neck, (math.sin(a) * 0.06 * s, -0.01 * s + 0.008 * math.cos(a), math.cos(a) * 0.058 * s)),
                     0.022 * s, 0.02 * s, blend(("UpperChest", 0.6), ("Neck", 0.4)), look.kerchief))
    tube(m, ring, 8)
    ellipsoid(m, add(neck, (0, -0.05 * s, 0.075 * s)), (0.035 * s, 0.045 * s, 0.015 * s), blend(("UpperChest", 1)),
              look.kerchief, 5, 8)


def herbwife_extra(m, body, hc, r, s, look=None):
    look = look or HERBWIFE_LOOK
    head = blend(("Head", 1))
    # grey hair gathered in a bun on the crown
    ellipsoid(m, add(hc, (0, r * 0.75, -r * 0.55)), (r * 0.42, r * 0.38, r * 0.4), head, look.hair, 8, 12)
    # a knitted shawl over the shoulders, flaring over the upper arms, with a fringed edge
    j = body.joints
    neck, upper, chest = j["Neck"], j["UpperChest"], j["Chest"]
    half = body.shoulder_width / 2
    wrap = blend(("UpperChest", 1))
    arm_y = j["LeftUpperArm"][1]
    tube(m, [(add(neck, (0, -0.005, -0.005)), 0.058, 0.06, blend(("UpperChest", 0.5), ("Neck", 0.5)), look.shawl),
             (add(neck, (0, -0.04, -0.012)), half * 0.7, 0.095, wrap, look.shawl),
             ((0, arm_y + 0.01, upper[2]), half + 0.045, 0.13, wrap, look.shawl),
             ((0, arm_y - 0.08, upper[2] + 0.005), half + 0.085, 0.165, wrap, look.shawl),
             ((0, arm_y - 0.13, upper[2] + 0.005), half + 0.1, 0.18, wrap, look.shawl)], 22)
    tube(m, [((0, arm_y - 0.125, upper[2] + 0.005), half + 0.103, 0.183, wrap, look.shawl_edge),
             ((0, arm_y - 0.16, upper[2] + 0.005), half + 0.108, 0.188, wrap, look.shawl_edge)], 22)


FARMER_LOOK = Look(
    skin=(0.58, 0.36, 0.25), skin_dark=(0.52, 0.31, 0.21), lips=(0.42, 0.2, 0.16), hair=(0.2, 0.13, 0.08),
    beard=(0.24, 0.16, 0.1), hat=(0.66, 0.52, 0.27), hat_band=(0.18, 0.1, 0.06),
    top=(0.22, 0.27, 0.33), coat=(0.22, 0.27, 0.33), sleeve=(0.22, 0.27, 0.33), belt=(0.16, 0.1, 0.05),
    trousers=(0.26, 0.19, 0.10), shoes=(0.16, 0.1, 0.05), sole=(0.06, 0.05, 0.04),
    hip_width=0.17, waist_width=0.155, chest_width=0.2, bust=0.115, shoulder_round=0.175, leg_width=1.1,
    arm_width=1.06, hand=1.08, neck=1.25, nose=1.2, eyes=0.9, fringe=0.22,
    hem=[(9, 0.155, 0.105), (0.9, 0.178, 0.122), (0.82, 0.186, 0.128)],
    hair_extra=farmer_extra)

CARTER_LOOK = Look(
    skin=(0.66, 0.44, 0.32), skin_dark=(0.6, 0.38, 0.27), lips=(0.48, 0.22, 0.18), hair=(0.12, 0.08, 0.05),
    cap=(0.27, 0.29, 0.26), kerchief=(0.62, 0.15, 0.1),
    top=(0.22, 0.14, 0.08), coat=(0.22, 0.14, 0.08), sleeve=(0.74, 0.68, 0.54), belt=None,
    trousers=(0.24, 0.25, 0.28), shoes=(0.1, 0.07, 0.05), sole=(0.05, 0.04, 0.03),
    hip_width=0.18, waist_width=0.165, chest_width=0.195, bust=0.12, shoulder_round=0.17, leg_width=1.15,
    arm_width=1.15, hand=1.05, neck=1.25, nose=1.1, eyes=0.95, fringe=0.24,
    hem=[(9, 0.165, 0.112), (0.93, 0.178, 0.122), (0.88, 0.18, 0.124)],
    hair_extra=carter_extra)

HERBWIFE_LOOK = Look(
    skin=(0.6, 0.42, 0.33), skin_dark=(0.54, 0.36, 0.28), lips=(0.42, 0.22, 0.2), hair=(0.62, 0.6, 0.56),
    shawl=(0.36, 0.15, 0.2), shawl_edge=(0.48, 0.3, 0.14),
    top=(0.5, 0.44, 0.34), coat=(0.16, 0.24, 0.15), sleeve=(0.5, 0.44, 0.34), belt=(0.3, 0.2, 0.12),
    trousers=(0.16, 0.24, 0.15), shoes=(0.14, 0.09, 0.06), sole=(0.05, 0.04, 0.03),
    hip_width=0.175, waist_width=0.14, chest_width=0.15, bust=0.11, shoulder_round=0.13, leg_width=0.95,
    arm_width=1.0, hand=0.95, neck=0.95, nose=1.15, eyes=0.9, fringe=0.3,
    # an ankle-length skirt, full at the hem
    hem=[(9, 0.15, 0.105), (0.86, 0.2, 0.15), (0.62, 0.235, 0.185), (0.38, 0.26, 0.21), (0.13, 0.275, 0.225)],
    hair_extra=herbwife_extra)

# the tinker: a cap and kerchief like the carter's, in road-worn green and blue, a patched long coat
TINKER_LOOK = Look(
    skin=(0.62, 0.41, 0.3), skin_dark=(0.56, 0.35, 0.25), lips=(0.45, 0.21, 0.17), hair=(0.3, 0.22, 0.14),
    cap=(0.2, 0.3, 0.2), kerchief=(0.16, 0.3, 0.52),
    top=(0.42, 0.34, 0.22), coat=(0.42, 0.34, 0.22), sleeve=(0.42, 0.34, 0.22), belt=(0.12, 0.08, 0.05),
    trousers=(0.2, 0.2, 0.18), shoes=(0.12, 0.08, 0.05), sole=(0.05, 0.04, 0.03),
    hip_width=0.17, waist_width=0.15, chest_width=0.18, bust=0.11, shoulder_round=0.16, leg_width=1.0,
    arm_width=1.0, hand=1.0, neck=1.1, nose=1.25, eyes=0.95, fringe=0.26,
    hem=[(9, 0.155, 0.108), (0.8, 0.19, 0.13), (0.55, 0.2, 0.14)],
    hair_extra=lambda m, body, hc, r, s: carter_extra(m, body, hc, r, s, TINKER_LOOK))

# the pilgrim: dark hair in a bun, a blue-grey shawl over a long travelling dress
PILGRIM_LOOK = Look(
    skin=(0.7, 0.5, 0.4), skin_dark=(0.64, 0.44, 0.34), lips=(0.5, 0.24, 0.22), hair=(0.18, 0.11, 0.07),
    shawl=(0.3, 0.36, 0.46), shawl_edge=(0.7, 0.62, 0.46),
    top=(0.66, 0.6, 0.5), coat=(0.34, 0.2, 0.16), sleeve=(0.66, 0.6, 0.5), belt=(0.22, 0.14, 0.08),
    trousers=(0.34, 0.2, 0.16), shoes=(0.14, 0.09, 0.06), sole=(0.05, 0.04, 0.03),
    hip_width=0.17, waist_width=0.135, chest_width=0.15, bust=0.115, shoulder_round=0.13, leg_width=0.95,
    arm_width=0.95, hand=0.95, neck=0.95, nose=1.05, eyes=1.0, fringe=0.3,
    hem=[(9, 0.15, 0.105), (0.86, 0.2, 0.15), (0.62, 0.23, 0.18), (0.38, 0.255, 0.205), (0.13, 0.27, 0.22)],
    hair_extra=lambda m, body, hc, r, s: herbwife_extra(m, body, hc, r, s, PILGRIM_LOOK))

FIGURES = ((MOTHER, MOTHER_LOOK), (CHILD, CHILD_LOOK), (FARMER, FARMER_LOOK), (CARTER, CARTER_LOOK),
           (HERBWIFE, HERBWIFE_LOOK), (TINKER, TINKER_LOOK), (PILGRIM, PILGRIM_LOOK))


def write(path, body, mesh):
    out = [b"QFSKIN01", struct.pack("<I", 1), struct.pack("<I", len(BONES))]
    for name, _ in BONES:
        raw = name.encode()
        out.append(struct.pack("<B", len(raw)) + raw + struct.pack("<3f", *body.joints[name]))
    out.append(struct.pack("<I", len(mesh.vertices)))
    for p, n, c, weights in mesh.vertices:
        top = sorted(weights.items(), key=lambda kv: -kv[1])[:4]
        total = sum(w for _, w in top)
        idx = [BONE_INDEX[b] for b, _ in top] + [0] * (4 - len(top))
        ws = [w / total for _, w in top] + [0.0] * (4 - len(top))
        out.append(struct.pack("<3f3f4f4B4f", *p, *n, c[0], c[1], c[2], 1.0, *idx, *ws))
    out.append(struct.pack("<I", len(mesh.indices)))
    out.append(struct.pack("<%dI" % len(mesh.indices), *mesh.indices))
    with open(path, "wb") as f:
        f.write(b"".join(out))


def main():
    repo = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(repo, "content", "assets", "characters"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for body, look in FIGURES:
        mesh = build(body, look)
        write(os.path.join(args.out, body.name + ".skinmesh"), body, mesh)
        print("%s: %d vertices, %d triangles" % (body.name, len(mesh.vertices), len(mesh.indices) // 3))


if __name__ == "__main__":
    main()
