#!/usr/bin/env python3
"""Writes content/assets/fighter/fighter.json: the fighter's skeleton, silhouette and animations.

Poses are authored in skeleton space (x forward, y up, feet on y = 0): hip position, torso and
head angles, ankle and wrist targets (solved with two-bone IK) and blade directions. The script
turns them into bone rotation keys relative to the setup pose.

Attacks are a stance (body and legs) plus the weapon hand placed from the shoulder: an angle, a
fraction of the arm's length and the blade's direction. Each has a wind-up, the blow at full
extension (the data test checks its reach) and a follow-through along the same arc. Timings and
events are the game's and must not move.
"""
import json
import math
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "fighter", "fighter.json")

CATEGORIES = ["Fist", "Dagger", "Sword1h", "Sword2h", "Spear", "Axe"]
TWO_HANDED = {"Sword2h", "Spear"}
DUAL = {"Dagger"}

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


def with_(base, **kw):
    p = dict(base)
    p.update(kw)
    return p


def hips_angle(p):
    return 90 + (p["torso"] - 90) * 0.5


def shoulder(p):
    chest = add(p["hip"], direction(hips_angle(p)), 0.1)
    return add(chest, direction(p["torso"]), 0.37)


def reach(p, angle, ext):
    """The wrist at `ext` of the arm's length from the shoulder, in direction `angle`."""
    return add(shoulder(p), direction(angle), (L_UPPER + L_LOWER) * ext)


def solve(p):
    """World angles of every bone and the hip offset for a pose."""
    w = {"root": 0}
    hip = p["hip"]
    w["hips"] = hips_angle(p)
    w["torso"] = p["torso"]
    w["neck"] = (p["torso"] + p["head"]) / 2
    w["head"] = p["head"]
    top = shoulder(p)
    for s in "FB":
        ankle, foot_angle = p["foot" + s]
        w["thigh" + s], w["shin" + s] = ik(hip, ankle, L_THIGH, L_SHIN, p["knee" + s])
        w["foot" + s] = foot_angle
        w["upperArm" + s], w["lowerArm" + s] = ik(top, p["hand" + s], L_UPPER, L_LOWER, p["elbow" + s])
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
WHIP = [0.55, 0.0, 0.9, 0.6]    # slow out of the blow, then quickly back to guard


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


# ---------------------------------------------------------------- stances and grips
def feet(front, back, front_angle=0, back_angle=0):
    return dict(footF=(front, front_angle), footB=(back, back_angle))


# Body and legs; the arms are placed relative to the shoulder afterwards.
STANCES = {
    "guard": dict(hip=(0.0, 0.86), torso=84, head=88, **feet((0.28, 0.06), (-0.26, 0.06))),
    "coil": dict(hip=(-0.06, 0.85), torso=98, head=92, **feet((0.26, 0.06), (-0.34, 0.06))),
    "lunge": dict(hip=(0.16, 0.76), torso=70, head=80, **feet((0.62, 0.06), (-0.34, 0.06), 0, -25)),
    # A lunge whose hips stay over the spot: close blows land on the enemy's front, not inside him.
    "step": dict(hip=(-0.04, 0.78), torso=68, head=78, **feet((0.42, 0.06), (-0.5, 0.06), 0, -25)),
    "crouch": dict(hip=(-0.02, 0.7), torso=82, head=86, **feet((0.34, 0.06), (-0.36, 0.06))),
    "sweep": dict(hip=(0.1, 0.56), torso=68, head=78, **feet((0.62, 0.06), (-0.5, 0.06), 0, -50)),
    "leap": dict(hip=(0.06, 1.08), torso=78, head=84, **feet((0.36, 0.56), (-0.22, 0.5), 10, -40)),
}
SPEAR_GAP, SWORD2H_GAP = 0.24, 0.11
NO_BLADE = {"Fist"}


def body(name, **kw):
    return with_(pose(**STANCES[name]), **kw)


def grip(p, cat, main, off=None):
    """Places the weapon hand(s): `main` and `off` are (angle from the shoulder, extension, blade
    direction); two-handed weapons put the back hand on the handle behind the front one."""
    angle, ext, blade = main
    hand = reach(p, angle, ext)
    if cat in TWO_HANDED:
        gap = SPEAR_GAP if cat == "Spear" else SWORD2H_GAP
        return with_(p, handF=hand, handB=add(hand, direction(blade), -gap), bladeF=blade, bladeB=blade)
    q = with_(p, handF=hand, bladeF=None if cat in NO_BLADE else blade)
    if off is not None:
        o_angle, o_ext, o_blade = off
        q = with_(q, handB=reach(p, o_angle, o_ext), bladeB=o_blade if cat in DUAL else None)
    return q


def held(cat, stance, main, off=None, **kw):
    return grip(body(stance, **kw), cat, main, off)


# The off hand's guard at the chin, and flung back for balance.
CHIN, FLUNG = (25, 0.38, None), (200, 0.85, None)

GUARDS = {
    "Fist": ((18, 0.45, None), (32, 0.32, None)),
    "Dagger": ((0, 0.62, 25), (20, 0.42, 45)),
    "Sword1h": ((-20, 0.62, 50), CHIN),
    "Axe": ((30, 0.4, 80), (10, 0.5, None)),
    "Sword2h": ((-45, 0.62, 60), None),
    "Spear": ((-30, 0.7, 6), None),
}


def guard(cat):
    main, off = GUARDS[cat]
    return held(cat, "guard", main, off, hip=(0.0, 0.84) if cat == "Spear" else (0.0, 0.86))


def kick(stance, foot, angle, **kw):
    """A leg strike: the front ankle at `foot`, the fists kept up."""
    p = body(stance, **kw)
    p["footF"] = (foot, angle)
    return grip(p, "Fist", GUARDS["Fist"][0], GUARDS["Fist"][1])


# (wind-up, blow, follow-through) for attack variants 0..3 of each category. Angles are from the
# shoulder (0 straight ahead), extensions a fraction of the arm, blades the weapon's direction.
def attacks(cat):
    def H(*a, **kw):
        return held(cat, *a, **kw)

    if cat == "Fist":
        return [
            # straight punch with the front hand
            (H("coil", (20, 0.3, None), CHIN), H("step", (4, 1.1, None), (30, 0.3, None)),
             H("step", (6, 0.9, None), CHIN, torso=74)),
            # cross with the back hand, the body turned in
            (H("coil", (30, 0.35, None), (170, 0.3, None)),
             with_(H("step", (40, 0.3, None), (0, 1.1, None), torso=64), elbowB=-1),
             H("step", (35, 0.32, None), (4, 0.85, None), torso=70)),
            # high kick, the body leaning away
            (kick("coil", (0.22, 0.62), 20, hip=(-0.06, 0.9)),
             with_(kick("coil", (0.7, 1.38), 35, hip=(-0.08, 0.94), torso=122, head=108),
                   handB=(-0.45, 1.2), footB=((-0.14, 0.06), -15)),
             kick("coil", (0.52, 1.02), 20, hip=(-0.06, 0.92), torso=110)),
            # flying side kick, the back leg tucked
            (kick("crouch", (0.3, 0.06), 0),
             with_(kick("leap", (0.92, 1.06), 80, torso=112, head=100), footB=((-0.08, 0.6), -30), handB=(-0.4, 1.35)),
             kick("leap", (0.5, 0.5), 20, hip=(0.1, 0.98), torso=96)),
        ]
    if cat == "Dagger":
        return [
            # double stab: front, then back
            (H("coil", (-40, 0.35, 0), (-30, 0.35, 0)), H("step", (2, 1.08, 0), (-20, 0.45, 10)),
             H("step", (30, 0.4, 30), (-4, 1.08, -4))),
            # high back-hand stab, then a low front one
            (H("coil", (-30, 0.4, 10), (160, 0.4, 150)), H("step", (-20, 0.45, 10), (14, 1.08, 4), torso=66),
             H("step", (-16, 1.08, -14), (40, 0.4, 40))),
            # both blades up from the hip into the body
            (H("crouch", (-80, 0.6, -60), (-95, 0.6, -70)), H("step", (22, 1.05, 16), (8, 0.95, 8), torso=76),
             H("step", (55, 1.0, 60), (40, 0.9, 50), torso=84)),
            # icepick stabs from above
            (H("coil", (120, 0.95, 130), (150, 0.8, 150)), H("step", (-14, 1.08, -28), (-30, 0.95, -40)),
             H("step", (-45, 1.0, -70), (-55, 0.95, -80), torso=66)),
        ]
    if cat == "Sword1h":
        return [
            # overhead cut, down the line
            (H("coil", (110, 0.95, 150), (10, 0.5, None)), H("lunge", (2, 1.08, -22), FLUNG),
             H("lunge", (-50, 1.0, -95), FLUNG, torso=66)),
            # rising cut from low behind
            (H("crouch", (-120, 0.95, -150), CHIN), H("lunge", (16, 1.08, 22), FLUNG, torso=74),
             H("lunge", (60, 1.0, 95), FLUNG, torso=82)),
            # fencer's lunge
            (H("coil", (0, 0.4, 4), (150, 0.9, None)), H("lunge", (0, 1.1, 0), (150, 0.95, None), torso=66),
             H("lunge", (2, 1.0, 2), (150, 0.95, None), torso=68)),
            # low sweep at the legs
            (H("coil", (130, 0.9, 120), CHIN), H("sweep", (-30, 1.08, -12), FLUNG),
             H("sweep", (-40, 1.0, -60), FLUNG, torso=72)),
        ]
    if cat == "Axe":
        return [
            # overhead chop
            (H("coil", (115, 0.9, 140), (20, 0.6, None)), H("lunge", (-2, 1.08, -45), FLUNG),
             H("lunge", (-55, 1.0, -90), FLUNG, torso=64)),
            # leaping chop, both feet off the roof
            (H("crouch", (120, 0.95, 125), (40, 0.5, None)), H("leap", (-6, 1.08, -40), FLUNG, torso=72),
             H("lunge", (-60, 1.0, -95), FLUNG, torso=66)),
            # rising swing
            (H("crouch", (-120, 0.95, -150), CHIN), H("lunge", (18, 1.08, 28), FLUNG, torso=74),
             H("lunge", (65, 1.0, 100), FLUNG, torso=84)),
            # low hack
            (H("coil", (130, 0.9, 120), CHIN), H("sweep", (-28, 1.08, -20), FLUNG),
             H("sweep", (-45, 1.0, -70), FLUNG, torso=72)),
        ]
    if cat == "Sword2h":
        return [
            # overhead cleave
            (H("coil", (105, 0.9, 140)), H("lunge", (-4, 0.98, -20)), H("lunge", (-50, 0.95, -70), torso=64)),
            # rising arc from low behind
            (H("crouch", (-115, 0.9, -140)), H("lunge", (12, 0.98, 25), torso=74), H("lunge", (70, 0.9, 105), torso=84)),
            # two-handed thrust
            (H("coil", (-50, 0.45, 0)), H("lunge", (0, 1.0, 0), torso=64), H("lunge", (2, 0.9, 2), torso=68)),
            # leaping cleave
            (H("crouch", (110, 0.9, 130)), H("leap", (-20, 0.98, -30), torso=72), H("lunge", (-55, 0.95, -75), torso=64)),
        ]
    # Spear
    return [
        # straight thrust
        (H("coil", (-60, 0.4, 2)), H("lunge", (0, 1.0, 0), torso=64), H("lunge", (0, 0.85, 0), torso=68)),
        # overhand thrust from above the shoulder
        (H("coil", (70, 0.5, -5)), H("lunge", (14, 1.0, -10), torso=68), H("lunge", (8, 0.85, -16), torso=70)),
        # low thrust from a crouch
        (H("crouch", (-70, 0.5, 10)), H("sweep", (-22, 1.0, 8)), H("sweep", (-22, 0.85, 4))),
        # overhead slam
        (H("coil", (95, 0.8, 100)), H("lunge", (-6, 1.0, -14), torso=66), H("lunge", (-40, 0.95, -45), torso=64)),
    ]


ATTACK_WINDUP, ATTACK_HIT, ATTACK_FOLLOW, ATTACK_END = 0.06, 0.13, 0.22, 0.36


def attack_animation(cat, k):
    g = guard(cat)
    windup, blow, follow = attacks(cat)[k]
    keys = [(0, g, EASE), (ATTACK_WINDUP, windup, SNAP), (ATTACK_HIT, blow, EASE), (ATTACK_FOLLOW, follow, WHIP),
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
FINISHER = {"Fist": 2}  # the attack the final blow repeats, bigger; the first attack by default


def fatality_animation(cat):
    g = guard(cat)
    A = attacks(cat)
    keys = [(0, g, EASE), (0.15, with_(g, hip=(g["hip"][0], g["hip"][1] - 0.04)), EASE)]
    for i, t in enumerate(FATALITY_BLOWS):
        windup, blow, follow = A[i]
        keys += [(t - 0.1, windup, SNAP), (t, blow, EASE), (t + 0.07, follow, EASE)]
    windup, blow, follow = A[FINISHER.get(cat, 0)]
    keys += [(FATALITY_FINAL - 0.16, windup, SNAP), (FATALITY_FINAL, blow, EASE), (FATALITY_FINAL + 0.12, follow, EASE),
             (FATALITY_FINAL + 0.3, follow, EASE), (FATALITY_END, g, EASE)]
    events = [ev(0.15, "Fatality", i=1)] + [ev(t, "Speed", f=1.0) for t in FATALITY_BLOWS] + [
        ev(FATALITY_FINAL, "Fatality", i=0), ev(FATALITY_END, "Fatality", i=2)]
    return animation(keys, events=events)


def fatality_got_hit_animation():
    """The victim's side: each blow snaps the head back or folds him over, a step further back;
    the final blow throws him down."""
    keys = [(0, guard("Fist"), EASE)]
    x = 0.0
    for i, t in enumerate(FATALITY_BLOWS):
        x -= 0.08
        stagger = pose(hip=(x, 0.84), torso=96, head=94, handF=(x + 0.24, 1.34), handB=(x + 0.12, 1.28),
                       footF=((x + 0.24, 0.06), 0), footB=((x - 0.26, 0.06), 0))
        if i % 2 == 0:  # struck high: head and arms thrown back
            hit = with_(stagger, hip=(x - 0.06, 0.86), torso=118, head=140, handF=(x - 0.05, 1.62),
                        handB=(x - 0.3, 1.5), elbowF=1, elbowB=1, footF=((x + 0.3, 0.1), 20))
        else:  # struck in the body: folded over the blow
            hit = with_(stagger, hip=(x - 0.1, 0.78), torso=62, head=55, handF=(x + 0.2, 1.0),
                        handB=(x + 0.1, 0.95), footF=((x + 0.18, 0.06), 0), footB=((x - 0.34, 0.06), -20))
        keys += [(t - 0.1, stagger, EASE), (t + 0.02, hit, EASE)]
    x -= 0.1
    thrown = pose(hip=(x - 0.15, 0.95), torso=130, head=155, handF=(x + 0.05, 1.7), handB=(x - 0.35, 1.6),
                  footF=((x + 0.34, 0.36), 30), footB=((x - 0.2, 0.06), 0), elbowF=1, elbowB=1)
    kneel = pose(hip=(x - 0.3, 0.45), torso=115, head=135, handF=(x - 0.1, 0.6), handB=(x - 0.55, 0.3),
                 footF=((x + 0.1, 0.06), 0), footB=((x - 0.75, 0.06), -60), kneeB=1)
    down = pose(hip=(x - 0.45, 0.16), torso=172, head=178, handF=(x - 0.7, 0.3), handB=(x - 1.0, 0.06),
                footF=((x + 0.3, 0.06), 90), footB=((x + 0.2, 0.15), 80), elbowF=1, elbowB=1)
    keys += [(FATALITY_FINAL - 0.12, keys[-1][1], EASE), (FATALITY_FINAL + 0.04, thrown, EASE),
             (FATALITY_FINAL + 0.25, kneel, EASE), (FATALITY_END - 0.1, down, EASE), (FATALITY_END, down, EASE)]
    return animation(keys)


def pump(p, u):
    """A running arm, elbow bent: the fist before the chest at u = 1, behind the hip at -1."""
    return add(shoulder(p), (0.03 + 0.27 * u, -0.22 + 0.07 * u))


def run_animation(cat):
    """Four steps a cycle: contact and push-off of each leg, the other knee driving forward."""
    fist = cat == "Fist"
    g = guard(cat)

    def frame(phase):
        c = math.cos(phase * 2 * math.pi)
        s = math.sin(phase * 2 * math.pi)

        def foot(c_, s_):
            # Forward at c_ = 1, trailing at -1; lifted and folded behind while swinging through.
            lift = max(0.0, -s_) * 0.34 + max(0.0, -c_) * 0.12 * max(0.0, -s_)
            return ((0.44 * c_, 0.06 + lift), 25 * max(0.0, -c_) - 10 * max(0.0, c_))

        hip = (0.08, 0.84 + 0.06 * abs(s))
        base = dict(hip=hip, torso=72, head=82, footF=foot(c, s), footB=foot(-c, -s))
        p = pose(**base)
        if fist:
            return with_(p, handF=pump(p, -c), handB=pump(p, c))
        if cat in TWO_HANDED:
            return grip(p, cat, (-40, 0.62, 40 if cat == "Sword2h" else 5))
        return with_(grip(p, cat, (-50 + 10 * c, 0.6, g["bladeF"])), handB=pump(p, c))

    keys = [(i * 0.125, frame(i / 4), EASE if i % 2 else "linear") for i in range(5)]
    return animation(keys, duration=0.5)


def block_animation(k):
    g = guard("Fist")
    if k == 0:  # high block: the front forearm across above the head, weight thrown back
        b = body("coil", hip=(-0.12, 0.82), torso=102, head=84, **feet((0.24, 0.06), (-0.42, 0.06)))
        b = with_(b, handF=add(shoulder(b), (-0.1, 0.3)), handB=add(shoulder(b), (0.28, 0.12)))
    else:  # shell: crouched behind both upright forearms, head tucked
        b = body("crouch", hip=(-0.1, 0.72), torso=80, head=74)
        b = with_(b, handF=add(shoulder(b), (0.3, 0.2)), handB=add(shoulder(b), (0.24, 0.14)))
    return animation([(0, g, EASE), (0.07, b, EASE), (0.3, b, EASE), (0.45, g, EASE)])


def catching_box_animation():
    stand = pose(hip=(0, 0.91), torso=90, head=92, handF=(0.1, 0.92), handB=(-0.02, 0.9))
    look = with_(stand, head=120, handF=(0.2, 1.3), handB=(0.12, 1.25))
    lift = with_(stand, hip=(0, 0.92), torso=95, head=125, handF=(0.12, 1.95), handB=(-0.02, 1.92))
    catch = with_(lift, hip=(0, 0.84), torso=92, head=110, handF=(0.14, 1.82), handB=(0.0, 1.8))
    hold = with_(stand, hip=(0, 0.88), head=96, handF=(0.3, 1.3), handB=(0.18, 1.32), elbowF=-1, elbowB=-1)
    keys = [(0, stand, EASE), (0.25, look, EASE), (0.55, lift, EASE), (0.62, catch, EASE), (0.95, hold, EASE),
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
    victim = fatality_got_hit_animation()
    for cat in CATEGORIES:
        anims[cat + "Idle"] = idle_animation(cat)
        for k in range(4):
            anims[cat + "Attack" + str(k)] = attack_animation(cat, k)
        anims[cat + "Fatality"] = fatality_animation(cat)
        anims[cat + "FatalityGotHit"] = victim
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
