#!/usr/bin/env python3
"""Writes content/assets/fighter/fighter.json: the fighter's skeleton, silhouette and animations.

Poses are authored in skeleton space (x forward, y up, feet on y = 0): hip position, torso and
head angles, ankle and wrist targets (solved with two-bone IK) and blade directions. The script
turns them into bone rotation keys relative to the setup pose.
"""
import json
import math
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "fighter", "fighter.json")

CATEGORIES = ["Fist", "Dagger", "Sword1h", "Sword2h", "Spear", "Axe"]
TWO_HANDED = {"Sword2h", "Spear"}
DUAL = {"Dagger"}
ONE_HANDED = {"Sword1h", "Axe"}

FRONT = "#161616"
BACK = "#2e2e2e"

# name, parent, x along parent, setup world angle, length, ragdoll width
BONES = [
    ("root", None, 0, 0, 0, 0.1),
    ("hips", "root", 0, 90, 0.12, 0.26),
    ("torso", "hips", 0.1, 90, 0.4, 0.28),
    ("neck", "torso", 0.4, 90, 0.06, 0.08),
    ("head", "neck", 0.06, 90, 0.28, 0.24),
    ("hat", "head", 0.25, 0, 0, 0.1),
    ("belt", "hips", 0.1, 0, 0, 0.1),
    ("upperArmB", "torso", 0.37, -90, 0.30, 0.1),
    ("lowerArmB", "upperArmB", 0.30, -90, 0.27, 0.085),
    ("handB", "lowerArmB", 0.27, -90, 0.09, 0.09),
    ("weapon2", "handB", 0.05, 0, 0, 0.1),
    ("thighB", "hips", 0, -90, 0.44, 0.14),
    ("shinB", "thighB", 0.44, -90, 0.42, 0.11),
    ("footB", "shinB", 0.42, 0, 0.17, 0.07),
    ("thighF", "hips", 0, -90, 0.44, 0.14),
    ("shinF", "thighF", 0.44, -90, 0.42, 0.11),
    ("footF", "shinF", 0.42, 0, 0.17, 0.07),
    ("upperArmF", "torso", 0.37, -90, 0.30, 0.1),
    ("lowerArmF", "upperArmF", 0.30, -90, 0.27, 0.085),
    ("handF", "lowerArmF", 0.27, -90, 0.09, 0.09),
    ("weapon1", "handF", 0.05, 0, 0, 0.1),
    ("weapon2h", "handF", 0.05, 0, 0, 0.1),
]
BONE = {b[0]: b for b in BONES}
SETUP_WORLD = {b[0]: b[3] for b in BONES}
HIP0 = (0.0, 0.92)
L_THIGH, L_SHIN, L_UPPER, L_LOWER = 0.44, 0.42, 0.30, 0.27


def d2r(a):
    return a * math.pi / 180


def direction(a):
    return (math.cos(d2r(a)), math.sin(d2r(a)))


def add(p, q, s=1.0):
    return (p[0] + q[0] * s, p[1] + q[1] * s)


def ik(base, target, l1, l2, bend):
    """Angles of a two-bone chain from base towards target; bend +1 turns the joint counterclockwise."""
    dx, dy = target[0] - base[0], target[1] - base[1]
    d = max(1e-4, min(math.hypot(dx, dy), (l1 + l2) * 0.999))
    aim = math.degrees(math.atan2(dy, dx))
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    a = math.degrees(math.acos(max(-1, min(1, cos_a))))
    first = aim + bend * a
    joint = add(base, direction(first), l1)
    second = math.degrees(math.atan2(target[1] - joint[1], target[0] - joint[0]))
    return first, second


# ---------------------------------------------------------------- poses
def pose(**kw):
    p = dict(hip=HIP0, torso=90, head=90, footF=((0.12, 0.06), 0), footB=((-0.12, 0.06), 0),
             handF=(0.08, 0.9), handB=(-0.05, 0.9), bladeF=None, bladeB=None,
             elbowF=-1, elbowB=-1, kneeF=1, kneeB=1)
    p.update(kw)
    return p


def solve(p):
    """World angles of every bone and the hip offset for a pose."""
    w = {"root": 0}
    hip = p["hip"]
    w["hips"] = 90 + (p["torso"] - 90) * 0.5
    w["torso"] = p["torso"]
    w["neck"] = (p["torso"] + p["head"]) / 2
    w["head"] = p["head"]
    chest = add(hip, direction(w["hips"]), 0.1)
    shoulder = add(chest, direction(w["torso"]), 0.37)
    for s in "FB":
        ankle, foot_angle = p["foot" + s]
        w["thigh" + s], w["shin" + s] = ik(hip, ankle, L_THIGH, L_SHIN, p["knee" + s])
        w["foot" + s] = foot_angle
        w["upperArm" + s], w["lowerArm" + s] = ik(shoulder, p["hand" + s], L_UPPER, L_LOWER, p["elbow" + s])
        blade = p["blade" + s]
        w["hand" + s] = w["lowerArm" + s] if blade is None else blade - 90
    for name in ("hat", "belt"):
        w[name] = w[BONE[name][1]] + (SETUP_WORLD[name] - SETUP_WORLD[BONE[name][1]])
    for name in ("weapon1", "weapon2", "weapon2h"):
        w[name] = w[BONE[name][1]] + 90
    return w, (hip[0] - HIP0[0], hip[1] - HIP0[1])


def local(world, name):
    parent = BONE[name][1]
    return world[name] - (world[parent] if parent else 0)


SETUP_LOCAL = {}
for _b in BONES:
    SETUP_LOCAL[_b[0]] = _b[3] - (SETUP_WORLD[_b[1]] if _b[1] else 0)
# Grips turn the blade out of the fist: perpendicular to the hand.
for _g in ("weapon1", "weapon2", "weapon2h"):
    SETUP_LOCAL[_g] = 90


def wrap(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


EASE = "easeInOut"
SNAP = [0.15, 0.85, 0.35, 1.0]  # fast out of the wind-up, settling into the blow


def animation(keys, duration=None, events=None):
    """keys: list of (time, pose, curve into the next key)."""
    rot = {b[0]: [] for b in BONES if b[1] and b[0] not in ("weapon1", "weapon2", "weapon2h")}
    trans = []
    for t, p, curve in keys:
        w, off = solve(p)
        for name in rot:
            a = wrap(local(w, name) - SETUP_LOCAL[name])
            if rot[name]:
                prev = rot[name][-1]["angle"]
                a = prev + wrap(a - prev)
            rot[name].append({"time": round(t, 4), "angle": round(a, 2), "curve": curve})
        trans.append({"time": round(t, 4), "x": round(off[0], 4), "y": round(off[1], 4), "curve": curve})
    bones = {name: {"rotate": k} for name, k in rot.items()}
    bones["hips"]["translate"] = trans
    out = {"duration": round(duration if duration is not None else keys[-1][0], 4), "bones": bones}
    if events:
        out["events"] = events
    return out


def ev(t, name, i=None, f=None):
    e = {"time": round(t, 4), "name": name}
    if i is not None:
        e["int"] = i
    if f is not None:
        e["float"] = f
    return e


# ---------------------------------------------------------------- stances per category
def guard(cat):
    stance = dict(hip=(0.0, 0.86), torso=86, head=88, footF=((0.26, 0.06), 0), footB=((-0.24, 0.06), 0))
    if cat == "Fist":
        return pose(**stance, handF=(0.3, 1.38), handB=(0.18, 1.3), elbowF=-1, elbowB=-1)
    if cat == "Dagger":
        return pose(**stance, handF=(0.32, 1.2), handB=(0.2, 1.12), bladeF=20, bladeB=35)
    if cat in ONE_HANDED:
        return pose(**stance, handF=(0.3, 1.15), handB=(0.12, 1.25), bladeF=55)
    if cat == "Sword2h":
        return two_hands(pose(**stance), (0.3, 1.14), 55, 0.11)
    return two_hands(pose(**dict(stance, hip=(0.0, 0.84))), (0.36, 1.1), 8, 0.24)  # Spear


def with_(base, **kw):
    p = dict(base)
    p.update(kw)
    return p


def two_hands(p, grip, blade, gap=None):
    """Front hand on the grip, back hand lower on the handle (both hands on the weapon)."""
    gap = gap if gap is not None else 0.11
    back = add(grip, direction(blade), -gap)
    return with_(p, handF=grip, handB=back, bladeF=blade, bladeB=blade)


def arm(p, cat, grip, blade, back_hand=None, back_blade=None, lunge=0.0, torso=None, hip_y=None):
    """A pose with the striking arm(s) placed for the category's grip."""
    q = dict(p)
    hip = (p["hip"][0] + lunge, hip_y if hip_y is not None else p["hip"][1])
    q["hip"] = hip
    q["footF"] = ((p["footF"][0][0] + lunge * 1.3, 0.06), 0)
    if torso is not None:
        q["torso"] = torso
        q["head"] = 90 - (90 - torso) * 0.4
    if cat in TWO_HANDED:
        return two_hands(q, grip, blade, 0.24 if cat == "Spear" else 0.11)
    q["handF"] = grip
    q["bladeF"] = None if cat == "Fist" else blade
    if back_hand is not None:
        q["handB"] = back_hand
        q["bladeB"] = back_blade if cat == "Dagger" else None
    return q


def kick(p, high=0.95, reach=0.78):
    return with_(p, hip=(p["hip"][0] + 0.05, 0.9), torso=104, head=96, footF=((reach, high), 25), kneeF=1,
                 footB=((-0.12, 0.06), 0))


# (wind-up, blow) for attack variants 0..3 of each category
def attacks(cat):
    g = guard(cat)
    A = []
    if cat == "Fist":
        A.append((arm(g, cat, (0.16, 1.3), 0, torso=88), arm(g, cat, (0.64, 1.38), 0, lunge=0.06, torso=80)))
        A.append((arm(g, cat, (0.28, 1.36), 0, back_hand=(-0.18, 1.25), torso=92),
                  with_(arm(g, cat, (0.2, 1.3), 0, back_hand=(0.5, 1.42), lunge=0.1, torso=78), elbowB=1)))
        A.append((arm(g, cat, (0.2, 1.0), 0, hip_y=0.8, torso=84),
                  arm(g, cat, (0.36, 1.74), 0, hip_y=0.95, torso=96, lunge=0.05)))
        A.append((with_(g, hip=(0.0, 0.88), torso=96, footF=((0.32, 0.35), 10)), kick(g)))
    elif cat == "Dagger":
        A.append((arm(g, cat, (0.12, 1.22), 0, back_hand=(0.22, 1.15), back_blade=40),
                  arm(g, cat, (0.66, 1.3), -5, back_hand=(0.2, 1.12), back_blade=40, lunge=0.1, torso=80)))
        A.append((arm(g, cat, (0.3, 1.18), 20, back_hand=(-0.12, 1.5), back_blade=130, torso=92),
                  arm(g, cat, (0.22, 1.14), 20, back_hand=(0.55, 1.08), back_blade=-40, lunge=0.1, torso=78)))
        A.append((arm(g, cat, (0.22, 0.95), -60, back_hand=(0.1, 0.92), back_blade=-60, hip_y=0.8),
                  arm(g, cat, (0.42, 1.6), 70, back_hand=(0.32, 1.56), back_blade=80, hip_y=0.94, torso=95)))
        A.append((arm(g, cat, (0.1, 1.1), 0, back_hand=(0.15, 1.3), back_blade=60, hip_y=0.8),
                  arm(g, cat, (0.72, 0.95), -15, back_hand=(0.1, 1.3), back_blade=60, lunge=0.2, hip_y=0.72,
                      torso=72)))
    elif cat in ("Sword1h", "Axe"):
        axe = cat == "Axe"
        A.append((arm(g, cat, (-0.05, 1.42), 165, torso=94),
                  arm(g, cat, (0.56, 1.28), -5, lunge=0.1, torso=80)))
        A.append((arm(g, cat, (0.02, 1.78), 115, torso=96),
                  arm(g, cat, (0.5, 1.12), -40 if axe else -30, lunge=0.12, hip_y=0.8, torso=76)))
        A.append((arm(g, cat, (0.22, 0.92), -70, hip_y=0.8, torso=84),
                  arm(g, cat, (0.4, 1.68), 80, hip_y=0.94, torso=96, lunge=0.04)))
        if axe:
            A.append((with_(g, hip=(0.0, 0.88), torso=96, footF=((0.32, 0.35), 10)), kick(g)))
        else:
            A.append((arm(g, cat, (0.1, 1.25), 0, torso=90, hip_y=0.82),
                      arm(g, cat, (0.74, 1.28), 0, lunge=0.22, hip_y=0.76, torso=74)))
    elif cat == "Sword2h":
        A.append((arm(g, cat, (0.08, 1.72), 120, torso=96),
                  arm(g, cat, (0.5, 1.18), -25, lunge=0.12, hip_y=0.8, torso=76)))
        A.append((arm(g, cat, (-0.08, 1.36), 170, torso=94),
                  arm(g, cat, (0.52, 1.3), 5, lunge=0.1, torso=80)))
        A.append((arm(g, cat, (0.2, 0.95), -70, hip_y=0.8),
                  arm(g, cat, (0.36, 1.62), 75, hip_y=0.94, torso=96)))
        A.append((arm(g, cat, (0.14, 1.22), 0, hip_y=0.82),
                  arm(g, cat, (0.66, 1.26), 0, lunge=0.22, hip_y=0.76, torso=74)))
    else:  # Spear
        A.append((arm(g, cat, (0.12, 1.18), 0), arm(g, cat, (0.62, 1.24), 0, lunge=0.1, torso=80)))
        A.append((arm(g, cat, (0.14, 1.2), 15), arm(g, cat, (0.58, 1.5), 22, lunge=0.08, torso=84)))
        A.append((arm(g, cat, (0.1, 1.1), -10, hip_y=0.8), arm(g, cat, (0.56, 0.98), -28, lunge=0.1, hip_y=0.74,
                                                             torso=76)))
        A.append((arm(g, cat, (0.0, 1.2), 0, hip_y=0.8), arm(g, cat, (0.8, 1.22), 0, lunge=0.28, hip_y=0.72,
                                                            torso=72)))
    return A


ATTACK_WINDUP, ATTACK_HIT, ATTACK_HOLD, ATTACK_END = 0.06, 0.13, 0.22, 0.36


def attack_animation(cat, k):
    g = guard(cat)
    windup, blow = attacks(cat)[k]
    keys = [(0, g, EASE), (ATTACK_WINDUP, windup, SNAP), (ATTACK_HIT, blow, EASE), (ATTACK_HOLD, blow, EASE),
            (ATTACK_END, g, EASE)]
    return animation(keys, events=[ev(ATTACK_HIT, "Hit")])


def idle_animation(cat):
    g = guard(cat)
    inhale = with_(g, hip=(g["hip"][0], g["hip"][1] - 0.02), torso=g["torso"] + 1.5, head=g["head"] + 1,
                   handF=add(g["handF"], (0, 0.02)), handB=add(g["handB"], (0, 0.02)))
    return animation([(0, g, EASE), (0.8, inhale, EASE), (1.6, g, EASE)])


# Finishing move: trails on, four blows (Speed 1.0), the final blow (Fatality 0), the end (Fatality 2).
FATALITY_BLOWS = [0.35, 0.6, 0.85, 1.1]
FATALITY_FINAL, FATALITY_END = 1.4, 1.9


def fatality_animation(cat):
    g = guard(cat)
    A = attacks(cat)
    keys = [(0, g, EASE), (0.15, with_(g, hip=(g["hip"][0], g["hip"][1] - 0.04)), EASE)]
    for i, t in enumerate(FATALITY_BLOWS):
        windup, blow = A[i % 3]
        keys += [(t - 0.1, windup, SNAP), (t, blow, EASE)]
    windup, blow = A[3]
    keys += [(FATALITY_FINAL - 0.16, windup, SNAP), (FATALITY_FINAL, blow, EASE), (FATALITY_FINAL + 0.15, blow, EASE),
             (FATALITY_END, g, EASE)]
    events = [ev(0.15, "Fatality", i=1)] + [ev(t, "Speed", f=1.0) for t in FATALITY_BLOWS] + [
        ev(FATALITY_FINAL, "Fatality", i=0), ev(FATALITY_END, "Fatality", i=2)]
    return animation(keys, events=events)


def fatality_got_hit_animation(cat):
    g = guard("Fist")
    keys = [(0, g, EASE)]
    x = 0.0
    for i, t in enumerate(FATALITY_BLOWS):
        x -= 0.05
        settle = with_(g, hip=(x, 0.84), torso=94, head=92, handF=(x + 0.25, 1.32), handB=(x + 0.12, 1.25),
                       footF=((x + 0.24, 0.06), 0), footB=((x - 0.24, 0.06), 0))
        lean = 110 if i % 2 == 0 else 102
        hit = with_(settle, hip=(x - 0.04, 0.86), torso=lean, head=lean + 15,
                    handF=(x + 0.1, 1.5 if i % 2 else 1.2), handB=(x - 0.05, 1.45), elbowF=1)
        keys += [(t - 0.1, settle, EASE), (t + 0.04, hit, EASE)]
    x -= 0.1
    thrown = pose(hip=(x - 0.12, 0.9), torso=125, head=150, handF=(x + 0.05, 1.65), handB=(x - 0.3, 1.55),
                  footF=((x + 0.3, 0.3), 30), footB=((x - 0.2, 0.06), 0), elbowF=1, elbowB=1)
    kneel = pose(hip=(x - 0.3, 0.45), torso=115, head=135, handF=(x - 0.1, 0.6), handB=(x - 0.55, 0.3),
                 footF=((x + 0.1, 0.06), 0), footB=((x - 0.75, 0.06), -60), kneeB=1)
    down = pose(hip=(x - 0.45, 0.16), torso=172, head=178, handF=(x - 0.7, 0.3), handB=(x - 1.0, 0.06),
                footF=((x + 0.3, 0.06), 90), footB=((x + 0.2, 0.15), 80), elbowF=1, elbowB=1)
    keys += [(FATALITY_FINAL - 0.12, keys[-1][1], EASE), (FATALITY_FINAL + 0.05, thrown, EASE),
             (FATALITY_FINAL + 0.25, kneel, EASE), (FATALITY_END - 0.1, down, EASE), (FATALITY_END, down, EASE)]
    return animation(keys)


def run_animation(cat):
    fist = cat == "Fist"
    g = guard(cat)
    torso = 76

    def frame(phase):
        # phase 0: front foot reaching forward; legs mirror every half cycle.
        c = math.cos(phase * 2 * math.pi)
        s = math.sin(phase * 2 * math.pi)
        def foot(c_, s_):
            return ((0.32 * c_, 0.06 + max(0.0, -s_) * 0.28 + (0.1 if c_ < 0 else 0) * (-c_)), 20 * max(0, -c_))
        hip = (0.06, 0.88 + 0.05 * abs(s))
        f_front, f_back = foot(c, s), foot(-c, -s)
        base = dict(hip=hip, torso=torso, head=84, footF=f_front, footB=f_back)
        if fist:
            hands = dict(handF=(0.1 - 0.25 * c, 1.1 + 0.12 * max(0, -c)), handB=(0.1 + 0.25 * c, 1.1 + 0.12 * max(0, c)),
                         elbowF=1, elbowB=1)
        elif cat in TWO_HANDED:
            q = two_hands(pose(**base), (0.32, 1.05 + 0.03 * s), 40 if cat == "Sword2h" else 5,
                          0.24 if cat == "Spear" else 0.11)
            return q
        else:
            hands = dict(handF=(0.25 + 0.06 * c, 1.0 + 0.03 * s), handB=(0.05 + 0.25 * c, 1.05 + 0.1 * max(0, c)),
                         bladeF=g["bladeF"], bladeB=g["bladeB"], elbowB=1)
        return pose(**base, **hands)

    keys = [(i * 0.125, frame(i / 4), EASE if i % 2 else "linear") for i in range(5)]
    return animation(keys, duration=0.5)


def block_animation(k):
    g = guard("Fist")
    if k == 0:  # high block: forearms across the face, weight back
        b = with_(g, hip=(-0.08, 0.84), torso=98, head=94, handF=(0.26, 1.72), handB=(0.2, 1.6), elbowF=1, elbowB=1)
    else:  # middle block: crouched, front forearm upright before the body
        b = with_(g, hip=(-0.06, 0.76), torso=84, head=86, handF=(0.32, 1.42), handB=(0.16, 1.1),
                  footF=((0.3, 0.06), 0), footB=((-0.3, 0.06), 0))
    return animation([(0, g, EASE), (0.07, b, EASE), (0.3, b, EASE), (0.45, g, EASE)])


def catching_box_animation():
    stand = pose(hip=(0, 0.91), torso=90, head=92, handF=(0.1, 0.92), handB=(-0.02, 0.9))
    look = with_(stand, head=120, handF=(0.2, 1.3), handB=(0.12, 1.25))
    reach = with_(stand, hip=(0, 0.92), torso=95, head=125, handF=(0.12, 1.95), handB=(-0.02, 1.92))
    catch = with_(reach, hip=(0, 0.84), torso=92, head=110, handF=(0.14, 1.82), handB=(0.0, 1.8))
    hold = with_(stand, hip=(0, 0.88), head=96, handF=(0.3, 1.3), handB=(0.18, 1.32), elbowF=-1, elbowB=-1)
    keys = [(0, stand, EASE), (0.25, look, EASE), (0.55, reach, EASE), (0.62, catch, EASE), (0.95, hold, EASE),
            (1.2, hold, EASE)]
    return animation(keys, events=[ev(0.6, "Cought")])


def unarmed_idle_animation():
    a = pose(hip=(0, 0.91), torso=90, head=90, handF=(0.07, 0.9), handB=(-0.06, 0.88), footF=((0.1, 0.06), 0),
             footB=((-0.1, 0.06), 0), elbowF=1, elbowB=1)
    b = with_(a, hip=(0, 0.895), torso=91.5, head=91.5, handF=(0.075, 0.885), handB=(-0.055, 0.868))
    return animation([(0, a, EASE), (1.0, b, EASE), (2.0, a, EASE)])


# ---------------------------------------------------------------- silhouette
def hull(points):
    pts = sorted(set(points))
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def blob(circles, n=14):
    pts = []
    for cx, cy, r in circles:
        for i in range(n):
            a = 2 * math.pi * i / n
            pts.append((round(cx + r * math.cos(a), 4), round(cy + r * math.sin(a), 4)))
    return [[x, y] for x, y in hull(pts)]


def ellipse(cx, cy, rx, ry, n=20):
    return [[round(cx + rx * math.cos(2 * math.pi * i / n), 4), round(cy + ry * math.sin(2 * math.pi * i / n), 4)]
            for i in range(n)]


SHAPES = {
    "hips": blob([(0.0, 0, 0.12), (0.08, 0, 0.13)]),
    "torso": blob([(0.0, 0, 0.12), (0.22, 0.0, 0.14), (0.34, 0.0, 0.15)]),
    "neck": blob([(0.0, 0, 0.05), (0.08, 0, 0.05)]),
    "head": ellipse(0.13, 0.01, 0.13, 0.11),
    "upperArm": blob([(0, 0, 0.065), (0.3, 0, 0.05)]),
    "lowerArm": blob([(0, 0, 0.05), (0.27, 0, 0.04)]),
    "hand": blob([(0.03, 0, 0.05), (0.07, 0, 0.04)]),
    "thigh": blob([(0, 0, 0.095), (0.44, 0, 0.065)]),
    "shin": blob([(0, 0, 0.065), (0.42, 0, 0.045)]),
    "foot": blob([(-0.01, -0.02, 0.04), (0.14, -0.035, 0.025), (0.05, 0.0, 0.04)]),
}
DRAW_ORDER = [
    ("upperArmB", "upperArm", BACK), ("lowerArmB", "lowerArm", BACK), ("handB", "hand", BACK),
    ("thighB", "thigh", BACK), ("shinB", "shin", BACK), ("footB", "foot", BACK),
    ("hips", "hips", FRONT), ("torso", "torso", FRONT), ("neck", "neck", FRONT), ("head", "head", FRONT),
    ("thighF", "thigh", FRONT), ("shinF", "shin", FRONT), ("footF", "foot", FRONT),
    ("upperArmF", "upperArm", FRONT), ("lowerArmF", "lowerArm", FRONT), ("handF", "hand", FRONT),
]


def skeleton():
    bones = []
    for name, parent, x, world, length, width in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if name == "hips":
            b["x"], b["y"] = HIP0
        elif x:
            b["x"] = x
        rot = SETUP_LOCAL[name]
        if rot:
            b["rotation"] = rot
        if length:
            b["length"] = length
            b["width"] = width
        bones.append(b)
    slots = [{"name": bone, "bone": bone, "attachment": bone, "color": color} for bone, _, color in DRAW_ORDER]
    skin = {bone: {bone: {"polygon": SHAPES[shape]}} for bone, shape, _ in DRAW_ORDER}
    anims = {}
    for cat in CATEGORIES:
        anims[cat + "Idle"] = idle_animation(cat)
        for k in range(4):
            anims[cat + "Attack" + str(k)] = attack_animation(cat, k)
        anims[cat + "Fatality"] = fatality_animation(cat)
        anims[cat + "FatalityGotHit"] = fatality_got_hit_animation(cat)
    anims["Run"] = run_animation("Sword1h")
    anims["FistRun"] = run_animation("Fist")
    anims["Block0"] = block_animation(0)
    anims["Block1"] = block_animation(1)
    anims["CatchingBox"] = catching_box_animation()
    anims["UnarmedIdle"] = unarmed_idle_animation()
    return {"name": "fighter", "bones": bones, "slots": slots, "skins": {"default": skin}, "animations": anims}


def main():
    data = skeleton()
    text = json.dumps(data, indent=1, sort_keys=False)
    path = sys.argv[1] if len(sys.argv) > 1 else OUT
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w") as f:
        f.write(text + "\n")
    print("wrote", path, len(data["animations"]), "animations")


if __name__ == "__main__":
    main()
