#!/usr/bin/env python3
"""Synthesizes the motion clips of the mother, the child and the villagers.

Every clip is 100 frames per second. A clip is made by moving the character's
root along a path (straight, an arc, speeding up or slowing down), planting
the feet on the ground on a gait schedule (heel strike, foot flat, toe-off,
swing), solving each leg for its planted foot with the hip joints where the
played skeleton has them, and swinging the arms against the legs. Bones are
written as whole-body (world) rotations from the rest pose, heading included.

    tools/motionclips/motionclips.py [--speed 1.8 (both walkers)] [--out content/assets/animation]

The walking speeds are read from the game scene's generator (the mother's
CharacterMovement, the child's CHILD_SPEED) unless given; each villager
walks at the speed the generator gives them. Writes "<Body><Clip>.moclip" files.
"""
import argparse
import math
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "humanoid"))
from body import (BODIES, ENCOUNTER_BODIES, PARENT, VILLAGER_BODIES, add, aim, cross, dot, length, lerp, mul, normalize, qaxis, qmul, qnorm, qrot,  # noqa: E402
                  sub)

FPS = 100
UP = (0.0, 1.0, 0.0)
X = (1.0, 0.0, 0.0)
Z = (0.0, 0.0, 1.0)

# Clip arrays in file order, and the skeleton bone each is taken from.
TRACKS = [("Root", None), ("Hips", "Hips"), ("LeftUpLeg", "LeftUpperLeg"), ("LeftLeg", "LeftLowerLeg"),
          ("LeftFoot", "LeftFoot"), ("RightUpLeg", "RightUpperLeg"), ("RightLeg", "RightLowerLeg"),
          ("RightFoot", "RightFoot"), ("Spine", "Spine"), ("Spine1", "Chest"), ("Spine2", "UpperChest"),
          ("LeftShoulder", "LeftShoulder"), ("LeftArm", "LeftUpperArm"), ("LeftForeArm", "LeftLowerArm"),
          ("LeftHand", "LeftHand"), ("Neck", "Neck"), ("Head", "Head"), ("RightShoulder", "RightShoulder"),
          ("RightArm", "RightUpperArm"), ("RightForeArm", "RightLowerArm"), ("RightHand", "RightHand")]


def smooth(t):
    t = min(max(t, 0.0), 1.0)
    return t * t * (3 - 2 * t)


def yaw(degrees):
    return qaxis(degrees, UP)


class Gait:
    """Cadence and foot roll of one body at the walking speed."""

    def __init__(self, body, speed, step=0.68, stance=0.5):
        self.body = body
        self.speed = speed
        # Short quick steps: the played hips keep their height, so the stride is
        # what straight legs reach from there with the heel and toe rolling.
        leg = body.hip - body.ankle
        self.cycle_frames = max(30, int(round(200 * step * leg / speed)))
        self.cycle = self.cycle_frames / FPS           # seconds per two steps
        self.stance = stance                            # fraction of the cycle a foot is down
        self.heel_pitch = 22.0                         # toe raised at heel strike, degrees
        self.toe_pitch = 42.0                          # heel raised at toe-off, degrees
        self.heel_phase = 0.16                         # part of the stance rolling over the heel
        self.toe_phase = 0.42                          # part of the stance rolling over the toes
        self.clearance = 0.075 * body.height / 1.68    # swing foot lift, metres
        self.arm_swing = 17.0                          # degrees each way at full speed
        self.chest_twist = 5.0                         # degrees each way at full speed


class Plant:
    """A foot on the ground from t_on to t_off, flat at ankle `flat`."""

    def __init__(self, t_on, t_off, flat, heading, heel_first, toe_last):
        self.t_on, self.t_off = t_on, t_off
        self.flat, self.heading = flat, heading
        self.heel_first, self.toe_last = heel_first, toe_last


class Motion:
    """A root path: position and heading (degrees) as functions of time."""

    def __init__(self, duration, root, heading, speed_scale):
        self.duration = duration
        self.root = root
        self.heading = heading
        self.speed_scale = speed_scale  # 0..1, how much of the walking style shows


class ClipMaker:
    def __init__(self, body, gait):
        self.body = body
        self.gait = gait
        j = body.joints
        self.heel_offset = (0.0, -body.ankle, -body.heel)
        toes = sub(j["LeftToes"], j["LeftFoot"])
        self.ball_offset = (0.0, toes[1] - 0.018, toes[2])
        self.max_reach = 0.0

    # --- feet ---
    def side(self, foot):
        return -1.0 if foot == "Left" else 1.0

    def lateral(self, foot):
        return abs(self.body.joints[foot + "Foot"][0]) * self.side(foot)

    def foot_on_plant(self, plant, t):
        """Ankle position and foot rotation of a planted foot at time t."""
        g = self.gait
        turn = yaw(plant.heading)
        span = max(plant.t_off - plant.t_on, 1e-6)
        u = (t - plant.t_on) / span
        if plant.heel_first and u < g.heel_phase:
            k = 1 - u / g.heel_phase
            pitch = -g.heel_pitch * k * k
            pivot = add(plant.flat, qrot(turn, self.heel_offset))
            rot = qmul(turn, qaxis(pitch, X))
            return sub(pivot, qrot(rot, self.heel_offset)), rot
        if plant.toe_last and u > 1 - g.toe_phase:
            k = (u - (1 - g.toe_phase)) / g.toe_phase
            pitch = g.toe_pitch * k ** 1.6
            pivot = add(plant.flat, qrot(turn, self.ball_offset))
            rot = qmul(turn, qaxis(pitch, X))
            return sub(pivot, qrot(rot, self.ball_offset)), rot
        return plant.flat, turn

    def foot(self, plants, t):
        """Ankle, rotation and whether the foot is on the ground."""
        for p in plants:
            if p.t_on <= t <= p.t_off:
                a, r = self.foot_on_plant(p, t)
                return a, r, True
        for p, q in zip(plants, plants[1:]):
            if p.t_off < t < q.t_on:
                u = (t - p.t_off) / (q.t_on - p.t_off)
                a0, _ = self.foot_on_plant(p, p.t_off)
                a1, _ = self.foot_on_plant(q, q.t_on)
                # The foot rises off the ground before it travels, and travels
                # before it comes down, so it neither scuffs nor skids.
                k = min(max((u - 0.08) / 0.84, 0.0), 1.0)
                s = 0.5 - 0.5 * math.cos(math.pi * k)
                a = lerp(a0, a1, s)
                a = (a[0], a[1] + self.gait.clearance * math.sin(math.pi * u) ** 0.9, a[2])
                pitch = lerp((self.gait.toe_pitch, 0, 0), (-self.gait.heel_pitch, 0, 0), smooth(u * 1.15))[0]
                pitch += 12 * math.sin(math.pi * u)  # the foot hangs a little at mid-swing
                heading = p.heading + (q.heading - p.heading) * s
                return a, qmul(yaw(heading), qaxis(pitch, X)), False
        raise ValueError("no foot schedule at %.3f" % t)

    # --- the whole body ---
    def leg(self, foot, hip_world, ankle, foot_rot, heading, out):
        j = self.body.joints
        up_leg, low_leg = foot + "UpperLeg", foot + "LowerLeg"
        a = self.body.length(up_leg, low_leg)
        b = self.body.length(low_leg, foot + "Foot")
        to = sub(ankle, hip_world)
        d = length(to)
        self.max_reach = max(self.max_reach, d / (a + b))
        d = min(d, (a + b) * 0.9995)
        direction = normalize(to)
        cos_a = (a * a + d * d - b * b) / (2 * a * d)
        sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
        pole = qrot(foot_rot, Z)  # knees bend the way the foot points
        pv = normalize(sub(pole, mul(direction, dot(pole, direction))))
        knee = add(hip_world, add(mul(direction, a * cos_a), mul(pv, a * sin_a)))
        side = normalize(cross(pv, direction))
        rest_thigh = sub(j[low_leg], j[up_leg])
        rest_shin = sub(j[foot + "Foot"], j[low_leg])
        out[up_leg] = aim(rest_thigh, X, sub(knee, hip_world), side)
        out[low_leg] = aim(rest_shin, X, sub(ankle, knee), side)
        out[foot + "Foot"] = foot_rot
        return knee

    def pose(self, motion, t, left, right, style):
        """World rotations and joint positions of every bone at time t."""
        body, g = self.body, self.gait
        j = body.joints
        root = motion.root(t)
        h = motion.heading(t)
        turn_rate = (motion.heading(t + 0.01) - motion.heading(t - 0.01)) / 0.02  # degrees per second
        speed = length(sub(motion.root(t + 0.01), motion.root(t - 0.01))) / 0.02
        heading = yaw(h)
        rot = {}
        rot["Hips"] = heading
        rot["Spine"] = heading

        def place(bone):
            return add(root, qrot(heading, j[bone]))

        positions = {}
        for foot, plants in (("Left", left), ("Right", right)):
            ankle, foot_rot, _ = self.foot(plants, t)
            hip_world = place(foot + "UpperLeg")
            knee = self.leg(foot, hip_world, ankle, foot_rot, heading, rot)
            positions[foot + "UpperLeg"] = hip_world
            positions[foot + "LowerLeg"] = knee
            positions[foot + "Foot"] = ankle

        # Upper body: lean into turns and with speed, counter-twist the chest
        # against the pelvis, breathe.
        phase = style["phase"](t)
        s = style["amount"](t)
        lean_in = math.degrees(math.atan2(speed * math.radians(turn_rate), 9.81))
        breath = math.sin(2 * math.pi * t / style["breath"])
        chest_local = qmul(qaxis(style["chest_yaw"](t) - g.chest_twist * s * math.cos(2 * math.pi * phase), UP),
                           qmul(qaxis(-lean_in * 0.8 + style["chest_roll"](t), Z),
                                qaxis(3.0 * s + 1.0 * breath + style["chest_pitch"](t), X)))
        rot["Chest"] = qmul(heading, chest_local)
        rot["UpperChest"] = qmul(rot["Chest"], qaxis(0.6 * breath, X))
        head_turn = style["look"](t) + 0.25 * turn_rate * 0.3
        neck_local = qmul(qaxis(head_turn * 0.4 + g.chest_twist * s * math.cos(2 * math.pi * phase) * 0.6, UP),
                          qaxis(-2.0 * s - style["chest_pitch"](t) * 0.5, X))
        rot["Neck"] = qmul(rot["UpperChest"], neck_local)
        rot["Head"] = qmul(rot["Neck"], qmul(qaxis(head_turn * 0.6, UP),
                                             qmul(qaxis(lean_in * 0.5 - style["chest_roll"](t), Z),
                                                  qaxis(style["nod"](t), X))))
        # Arms swing against the legs: the left arm is back when the left foot strikes.
        # A talking gesture lifts the right forearm forward, the elbow bent, and turns the hand open.
        lift, open_hand = style["gesture"](t) if "gesture" in style else (0.0, 0.0)
        for arm, sign in (("Left", 1.0), ("Right", -1.0)):
            swing_phase = phase if arm == "Left" else phase + 0.5
            swing = -g.arm_swing * s * math.cos(2 * math.pi * swing_phase) + style["arm_sway"](t) * sign
            gesture = lift if arm == "Right" else 0.0
            swing += gesture
            shoulder = qmul(rot["UpperChest"], qaxis(-sign * 0.8 * breath, Z))
            rot[arm + "Shoulder"] = shoulder
            abduct = -sign * (6.0 + 2.0 * s)
            upper = qmul(rot["UpperChest"], qmul(qaxis(abduct, Z), qaxis(-swing, X)))
            rot[arm + "UpperArm"] = upper
            bend = 14.0 + 10.0 * s + max(0.0, swing) * 0.9 + gesture * 1.1
            rot[arm + "LowerArm"] = qmul(upper, qaxis(-bend, X))
            palm = open_hand if arm == "Right" else 0.0
            rot[arm + "Hand"] = qmul(rot[arm + "LowerArm"], qmul(qaxis(sign * 6.0, Z), qaxis(-palm, UP)))
        rot = {k: qnorm(v) for k, v in rot.items()}

        # Joint positions of the played skeleton (forward kinematics from the hips).
        positions["Hips"] = place("Hips")
        for bone in ("Spine", "Chest", "UpperChest", "Neck", "Head", "LeftShoulder", "LeftUpperArm",
                     "LeftLowerArm", "LeftHand", "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand"):
            parent = PARENT[bone]
            positions[bone] = add(positions[parent], qrot(rot[parent], sub(j[bone], j[parent])))
        return root, h, rot, positions

    def make(self, motion, left, right, style):
        frames = int(round(motion.duration * FPS)) + 1
        g = self.gait
        out = []
        strikes = set()
        for plants in (left, right):
            for p in plants:
                if p.heel_first:
                    strikes.add(int(round(p.t_on * FPS)))
        for f in range(frames):
            t = f / FPS
            root, h, rot, pos = self.pose(motion, t, left, right, style)
            out.append((t, root, h, rot, pos))
        records = []
        strike_frames = sorted(s for s in strikes if 0 <= s < frames)
        for f, (t, root, h, rot, pos) in enumerate(out):
            nxt = out[min(f + 1, frames - 1)][1]
            prv = out[max(f - 1, 0)][1]
            vel = mul(sub(nxt, prv), FPS / (2 if 0 < f < frames - 1 else 1))
            flat = (vel[0], vel[2])
            n = math.hypot(*flat)
            flat = (flat[0] / n, flat[1] / n) if n > 0.05 else (0.0, 0.0)
            later = [s for s in strike_frames if s > f]
            cooldown = (later[0] - f) / FPS if later else 0.0
            records.append({
                "t": t, "root": root, "heading": h, "rot": rot, "pos": pos, "vel": vel, "flat": flat,
                "footstep": f in strikes, "cooldown": cooldown,
                # The recording's pelvis bobs and tilts; the played hips keep the heading only.
                "hips_pos": add(pos["Hips"], (0, 0.012 * g.body.height / 1.68 * style["amount"](t) *
                                              math.cos(4 * math.pi * style["phase"](t)), 0)),
                "hips_rot": qnorm(qmul(yaw(h), qmul(qaxis(2.5 * style["amount"](t) * math.sin(
                    2 * math.pi * style["phase"](t)), Z), qaxis(2.0 * style["amount"](t), X)))),
            })
        return records


def write_clip(path, records):
    def bone(p, q):
        return struct.pack("<7f", p[0], p[1], p[2], q[1], q[2], q[3], q[0])

    def pose(r):
        return b"".join(bone(r["pos"][b], r["rot"][b]) for b in ("LeftFoot", "RightFoot", "LeftHand", "RightHand"))

    n = len(records)
    data = [b"QFMOCLIP", struct.pack("<I", 1), struct.pack("<I", n)]
    data.append(struct.pack("<%df" % n, *[r["t"] for r in records]))
    data.append(pose(records[0]))
    data.append(struct.pack("<I", n))
    for f, r in enumerate(records):
        h = r["heading"]
        fwd = (math.sin(math.radians(h)), 0.0, math.cos(math.radians(h)))
        hq = yaw(h)
        data.append(struct.pack("<iIf", f, 1 if r["footstep"] else 0, r["cooldown"]))
        data.append(struct.pack("<3f4f3f3f", *r["root"], hq[1], hq[2], hq[3], hq[0], *r["vel"], *fwd))
        data.append(pose(r))
        data.append(struct.pack("<2f", *r["flat"]))
    for name, bone_name in TRACKS:
        data.append(struct.pack("<I", n))
        for r in records:
            if bone_name is None:
                data.append(bone(r["root"], yaw(r["heading"])))
            elif bone_name == "Hips":
                data.append(bone(r["hips_pos"], r["hips_rot"]))
            else:
                data.append(bone(r["pos"][bone_name], r["rot"][bone_name]))
    with open(path, "wb") as f:
        f.write(b"".join(data))


# --- the clips ---

def walking_plants(maker, motion, foot, first_strike, t_end, start_standing=None, stop_standing=None):
    """Plants of one foot on the gait schedule, optionally standing before or after."""
    g = maker.gait
    plants = []
    t = first_strike
    while t > -2 * g.cycle:
        t -= g.cycle
    while t < t_end + 2 * g.cycle:
        t_on, t_off = t, t + g.stance * g.cycle
        mid = (t_on + t_off) / 2
        heel, toe = True, True
        if start_standing is not None and t_on < start_standing:
            t += g.cycle
            continue
        if stop_standing is not None and t_on > stop_standing:
            break
        plants.append(Plant(t_on, t_off, None, None, heel, toe))
        plants[-1].mid = mid
        t += g.cycle
    return plants


def place_plants(maker, motion, foot, plants):
    for p in plants:
        mid = min(max(p.mid, 0.0), motion.duration)
        h = motion.heading(mid)
        at = add(motion.root(mid), qrot(yaw(h), (maker.lateral(foot), maker.body.ankle, 0.0)))
        p.flat, p.heading = at, h


def steady(speed, radius, direction):
    """A straight line (radius None) or an arc turning left (-1) or right (+1)."""
    if radius is None:
        return (lambda t: (0.0, 0.0, speed * t)), (lambda t: 0.0)
    w = speed / radius * direction  # radians per second
    r = speed / w

    def root(t):
        return (r * (1 - math.cos(w * t)), 0.0, r * math.sin(w * t))

    return root, (lambda t: math.degrees(w * t))


def walk_style(gait, scale=lambda t: 1.0):
    return {"phase": lambda t: t / gait.cycle, "amount": scale, "breath": 2.2,
            "chest_yaw": lambda t: 0.0, "chest_roll": lambda t: 0.0, "chest_pitch": lambda t: 0.0,
            "look": lambda t: 0.0, "nod": lambda t: 0.0, "arm_sway": lambda t: 0.0}


def make_walk(maker, radius=None, direction=0, cycles=3):
    g = maker.gait
    root, heading = steady(g.speed, radius, direction)
    motion = Motion(cycles * g.cycle, root, heading, 1.0)
    plants = {}
    for foot, offset in (("Left", 0.0), ("Right", 0.5 * g.cycle)):
        plants[foot] = walking_plants(maker, motion, foot, offset, motion.duration)
        place_plants_unclamped(maker, motion, foot, plants[foot])
    return maker.make(motion, plants["Left"], plants["Right"], walk_style(g))


def place_plants_unclamped(maker, motion, foot, plants):
    for p in plants:
        h = motion.heading(p.mid)
        p.flat = add(motion.root(p.mid), qrot(yaw(h), (maker.lateral(foot), maker.body.ankle, 0.0)))
        p.heading = h


def ramp_motion(speed, duration, t0, t1, rising):
    """Straight ahead, the speed easing from 0 to `speed` (or back) between t0 and t1."""
    steps = 2000
    dt = duration / steps
    table = [0.0]
    for i in range(steps):
        t = (i + 0.5) * dt
        k = smooth((t - t0) / (t1 - t0))
        v = speed * (k if rising else 1 - k)
        table.append(table[-1] + v * dt)

    def distance(t):
        x = min(max(t / dt, 0.0), steps)
        i = min(int(x), steps - 1)
        return table[i] + (table[i + 1] - table[i]) * (x - i)

    return distance


def make_start(maker):
    g = maker.gait
    duration = 1.5
    lift = 0.12  # the right foot leaves first
    ramp_end = lift + 1.1 * g.cycle
    dist = ramp_motion(g.speed, duration + 2 * g.cycle, lift * 0.5, ramp_end, True)
    motion = Motion(duration, lambda t: (0.0, 0.0, dist(t)), lambda t: 0.0, 1.0)
    swing = (1 - g.stance) * g.cycle
    first_right = lift + swing
    plants = {}
    for foot, strike in (("Right", first_right), ("Left", first_right + 0.5 * g.cycle)):
        walk = walking_plants(maker, motion, foot, strike, duration, start_standing=strike - 1e-6)
        place_plants_unclamped(maker, motion, foot, walk)
        stand_off = walk[0].t_on - swing
        stand = Plant(-10.0, stand_off, add((maker.lateral(foot), 0.0, 0.0), (0, maker.body.ankle, 0)), 0.0,
                      False, True)
        plants[foot] = [stand] + walk
    amount = lambda t: smooth((t - lift * 0.5) / (ramp_end - lift * 0.5))
    style = walk_style(g, amount)
    style["phase"] = lambda t: (t - (first_right + 0.5 * g.cycle)) / g.cycle
    return maker.make(motion, plants["Left"], plants["Right"], style)


def make_stop(maker):
    g = maker.gait
    duration = 1.6
    swing = (1 - g.stance) * g.cycle
    last_right = 0.5 * g.cycle + g.cycle          # the right foot's last strike
    last_left = last_right + 0.5 * g.cycle        # the left comes alongside it
    ramp_start = last_right - 0.6 * g.cycle
    ramp_end = last_left + 0.15
    dist = ramp_motion(g.speed, duration + 2 * g.cycle, ramp_start, ramp_end, False)
    end = dist(duration)
    motion = Motion(duration, lambda t: (0.0, 0.0, dist(t)), lambda t: 0.0, 1.0)
    plants = {}
    for foot, last in (("Right", last_right), ("Left", last_left)):
        walk = walking_plants(maker, motion, foot, last, duration, stop_standing=last + 1e-6)
        place_plants_unclamped(maker, motion, foot, walk)
        final = walk[-1]
        final.t_off, final.toe_last = duration + 10.0, False
        final.flat = (maker.lateral(foot), maker.body.ankle, end + (0.04 if foot == "Right" else 0.0))
        final.heading = 0.0
        plants[foot] = walk
    amount = lambda t: 1 - smooth((t - ramp_start) / (ramp_end - ramp_start))
    style = walk_style(g, amount)
    return maker.make(motion, plants["Left"], plants["Right"], style)


def make_idle(maker, seconds=5.0, gesture=None):
    g = maker.gait
    j = maker.body.joints
    motion = Motion(seconds, lambda t: (0.0, 0.0, 0.0), lambda t: 0.0, 0.0)
    # Weight from one leg to the other: the relaxed leg's heel rises a little.
    shift = lambda t: math.sin(2 * math.pi * t / seconds)

    def planted(foot):
        return [Plant(-10.0, seconds + 10.0, j[foot + "Foot"], 0.0, False, False)]

    plants = {"Left": planted("Left"), "Right": planted("Right")}
    base_foot = maker.foot

    def relaxed_foot(plants_, t):
        ankle, rot, down = base_foot(plants_, t)
        foot = "Left" if plants_ is plants["Left"] else "Right"
        w = shift(t) * (1 if foot == "Left" else -1)  # positive: this leg relaxes
        lift = max(0.0, w) * 7.0
        pivot = add(ankle, maker.ball_offset)
        r = qaxis(lift, X)
        return sub(pivot, qrot(r, maker.ball_offset)), r, down

    maker.foot = relaxed_foot
    look = lambda t: 32 * math.sin(2 * math.pi * t / seconds * 2) * smooth(t / 1.0) * smooth((seconds - t) / 1.0)
    style = {"phase": lambda t: 0.0, "amount": lambda t: 0.0, "breath": seconds / 2,
             "chest_yaw": lambda t: 0.25 * look(t), "chest_roll": lambda t: 2.2 * shift(t),
             "chest_pitch": lambda t: 0.0, "look": look,
             "nod": lambda t: 4 * math.sin(2 * math.pi * t / seconds * 3),
             "arm_sway": lambda t: 2.0 * math.sin(2 * math.pi * t / seconds * 2)}
    if gesture:
        style["gesture"] = gesture
    records = maker.make(motion, plants["Left"], plants["Right"], style)
    maker.foot = base_foot
    return records


def make_talk(maker, seconds=6.0):
    """Standing and talking: the idle's weight shifts and looks, and twice the right hand comes up to explain."""
    bumps = ((0.8, 2.6), (3.4, 5.2))

    def envelope(t):
        for start, end in bumps:
            if start <= t <= end:
                return math.sin(math.pi * (t - start) / (end - start)) ** 2
        return 0.0
    return make_idle(maker, seconds, gesture=lambda t: (38.0 * envelope(t), 55.0 * envelope(t)))


def scene_speed(root):
    text = open(os.path.join(root, "content", "assets", "game", "build_scene.py")).read()
    m = re.search(r'"MovementSpeed": constant\(([0-9.]+)\)', text)
    if not m:
        raise SystemExit("the game scene's MovementSpeed was not found")
    return float(m.group(1))


def child_speed(root):
    text = open(os.path.join(root, "content", "assets", "game", "build_scene.py")).read()
    m = re.search(r'^CHILD_SPEED = ([0-9.]+)', text, re.M)
    if not m:
        raise SystemExit("the game scene's CHILD_SPEED was not found")
    return float(m.group(1))


STRANGER_SPEED = 1.3  # m/s, the strangers' walk


def villager_speeds(root):
    """Each villager's walking speed, from the generator's table of villagers."""
    text = open(os.path.join(root, "content", "assets", "game", "build_scene.py")).read()
    speeds = dict((name, float(v)) for name, v in re.findall(r'\("(\w+)", ([0-9.]+), [\[(]', text))
    missing = [b.name for b in VILLAGER_BODIES if b.name not in speeds]
    if missing:
        raise SystemExit("no walking speed for %s in the game scene's villagers" % ", ".join(missing))
    return speeds


def report(body, speed, gait, maker):
    print("%s: %.2f m/s, %d frames a cycle (%.2f steps/s, %.2f m steps), legs reach %.3f of their length"
          % (body.name, speed, gait.cycle_frames, 2 / gait.cycle, speed * gait.cycle / 2, maker.max_reach))


def main():
    repo = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--speed", type=float, default=None)
    ap.add_argument("--out", default=os.path.join(repo, "content", "assets", "animation"))
    args = ap.parse_args()
    speeds = {"Mother": args.speed or scene_speed(repo), "Child": args.speed or child_speed(repo)}
    os.makedirs(args.out, exist_ok=True)
    for body in BODIES:
        speed = speeds[body.name]
        gait = Gait(body, speed)
        maker = ClipMaker(body, gait)
        clips = {"Idle": make_idle(maker), "Walk": make_walk(maker), "WalkStart": make_start(maker),
                 "WalkStop": make_stop(maker)}
        for radius in (2, 4, 8):
            clips["TurnLeft%d" % radius] = make_walk(maker, radius, -1)
            clips["TurnRight%d" % radius] = make_walk(maker, radius, 1)
        for name, records in clips.items():
            write_clip(os.path.join(args.out, body.name + name + ".moclip"), records)
        report(body, speed, gait, maker)
    # The villagers stand and walk: one clip each, at their own pace.
    for body in VILLAGER_BODIES:
        own = villager_speeds(repo)[body.name]
        gait = Gait(body, own)
        maker = ClipMaker(body, gait)
        for name, records in (("Idle", make_idle(maker)), ("Walk", make_walk(maker))):
            write_clip(os.path.join(args.out, body.name + name + ".moclip"), records)
        report(body, own, gait, maker)
    # The strangers met on the road stand where they are placed; their walk is an unhurried one.
    for body in ENCOUNTER_BODIES:
        gait = Gait(body, STRANGER_SPEED)
        maker = ClipMaker(body, gait)
        for name, records in (("Idle", make_idle(maker)), ("Talk", make_talk(maker)), ("Walk", make_walk(maker))):
            write_clip(os.path.join(args.out, body.name + name + ".moclip"), records)
        report(body, STRANGER_SPEED, gait, maker)


if __name__ == "__main__":
    main()
