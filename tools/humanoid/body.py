"""The two bodies of the game, as the model and clip tools share them.

Joint positions are in the character's own space, metres: y up, z forward,
x right (the figure's left is -x), standing on y = 0. Bones carry identity
rotations in this rest pose, so a recorded world rotation is the turn from
rest. Names and order follow the engine's standard humanoid bones.
"""
import math

BONES = [
    ("Hips", None), ("Spine", "Hips"), ("Chest", "Spine"), ("UpperChest", "Chest"),
    ("Neck", "UpperChest"), ("Head", "Neck"),
    ("LeftShoulder", "UpperChest"), ("LeftUpperArm", "LeftShoulder"), ("LeftLowerArm", "LeftUpperArm"),
    ("LeftHand", "LeftLowerArm"),
    ("RightShoulder", "UpperChest"), ("RightUpperArm", "RightShoulder"), ("RightLowerArm", "RightUpperArm"),
    ("RightHand", "RightLowerArm"),
    ("LeftUpperLeg", "Hips"), ("LeftLowerLeg", "LeftUpperLeg"), ("LeftFoot", "LeftLowerLeg"),
    ("LeftToes", "LeftFoot"),
    ("RightUpperLeg", "Hips"), ("RightLowerLeg", "RightUpperLeg"), ("RightFoot", "RightLowerLeg"),
    ("RightToes", "RightFoot"),
]
BONE_INDEX = {name: i for i, (name, _) in enumerate(BONES)}
PARENT = dict(BONES)


class Body:
    """Proportions of one figure; `joints` is the rest pose."""

    def __init__(self, name, height, hip, knee, knee_forward, ankle, waist, chest, shoulder_y, neck, head_base,
                 hip_width, shoulder_width, upper_arm, fore_arm, foot_length, heel, head_size):
        self.name = name
        self.height = height
        self.hip = hip                  # hip joint height
        self.ankle = ankle              # ankle height above the sole
        self.foot_length = foot_length  # ankle to toe ball
        self.heel = heel                # heel behind the ankle
        self.head_size = head_size      # head radius
        self.hip_width = hip_width
        self.shoulder_width = shoulder_width
        hx, sx = hip_width / 2, shoulder_width / 2
        j = {
            "Hips": (0, hip + 0.03 * height, 0),
            "Spine": (0, waist, -0.005),
            "Chest": (0, (waist + chest) / 2, -0.01),
            "UpperChest": (0, chest, -0.01),
            "Neck": (0, neck, -0.005),
            "Head": (0, head_base, 0.005),
            "LeftShoulder": (-0.018 * height, shoulder_y - 0.01, -0.01),
            "LeftUpperArm": (-sx, shoulder_y, -0.012),
            "LeftLowerArm": (-sx - 0.012, shoulder_y - upper_arm, -0.03),
            "LeftHand": (-sx - 0.022, shoulder_y - upper_arm - fore_arm, 0.0),
            "LeftUpperLeg": (-hx, hip, 0),
            "LeftLowerLeg": (-hx - 0.002, knee, knee_forward),
            "LeftFoot": (-hx - 0.004, ankle, -0.005),
            "LeftToes": (-hx - 0.012, 0.018, foot_length - 0.005),
        }
        for k, v in list(j.items()):
            if k.startswith("Left"):
                j["Right" + k[4:]] = (-v[0], v[1], v[2])
        self.joints = j

    def rest(self, bone):
        return self.joints[bone]

    def length(self, bone, child):
        a, b = self.joints[bone], self.joints[child]
        return math.dist(a, b)


# Knees are a little bent at rest: the played hips keep their height, and the
# slack is what lets a stride reach forward and back from under them.
# The mother: 1.68 m, adult proportions (head about an eighth of her height).
MOTHER = Body("Mother", height=1.68, hip=0.86, knee=0.465, knee_forward=0.085, ankle=0.075, waist=1.02, chest=1.25,
              shoulder_y=1.39, neck=1.44, head_base=1.505, hip_width=0.175, shoulder_width=0.345,
              upper_arm=0.285, fore_arm=0.245, foot_length=0.145, heel=0.055, head_size=0.105)

# The child: 1.10 m, about two thirds of her, with a child's proportions: a
# large head (about a fifth of the height), short legs and a short trunk.
CHILD = Body("Child", height=1.10, hip=0.50, knee=0.275, knee_forward=0.055, ankle=0.05, waist=0.625, chest=0.765,
             shoulder_y=0.845, neck=0.875, head_base=0.91, hip_width=0.13, shoulder_width=0.24,
             upper_arm=0.18, fore_arm=0.155, foot_length=0.105, heel=0.04, head_size=0.1)



def adult(name, height, shoulders=1.0, hips=1.0, stoop=0.0):
    """An adult in the mother's proportions at another height, with broader or
    narrower shoulders and hips; `stoop` (metres) brings the neck and head
    forward, as age does."""
    k = height / MOTHER.height
    body = Body(name, height=height, hip=0.86 * k, knee=0.465 * k, knee_forward=0.085 * k, ankle=0.075 * k,
                waist=1.02 * k, chest=1.25 * k, shoulder_y=1.39 * k - stoop * 0.3, neck=1.44 * k - stoop * 0.4,
                head_base=1.505 * k - stoop * 0.5, hip_width=0.175 * k * hips,
                shoulder_width=0.345 * k * shoulders, upper_arm=0.285 * k, fore_arm=0.245 * k,
                foot_length=0.145 * k, heel=0.055 * k, head_size=0.105 * min(k, 1.04))
    if stoop:
        for bone, ahead in (("UpperChest", 0.3), ("Neck", 0.8), ("Head", 1.0), ("LeftShoulder", 0.3),
                            ("RightShoulder", 0.3), ("LeftUpperArm", 0.3), ("RightUpperArm", 0.3),
                            ("LeftLowerArm", 0.3), ("RightLowerArm", 0.3), ("LeftHand", 0.3), ("RightHand", 0.3)):
            x, y, z = body.joints[bone]
            body.joints[bone] = (x, y, z + stoop * ahead)
    return body


# The villagers: a tall broad-shouldered farmer, a stocky carter and an older
# herb woman, a little bent at the neck.
FARMER = adult("Farmer", 1.80, shoulders=1.12, hips=1.02)
CARTER = adult("Carter", 1.72, shoulders=1.16, hips=1.08)
HERBWIFE = adult("Herbwife", 1.60, shoulders=0.98, hips=1.06, stoop=0.04)

# The strangers met on the road: a lean travelling tinker and a pilgrim woman.
TINKER = adult("Tinker", 1.76, shoulders=1.02, hips=0.98)
PILGRIM = adult("Pilgrim", 1.64, shoulders=0.96, hips=1.04, stoop=0.02)

BODIES = (MOTHER, CHILD)
VILLAGER_BODIES = (FARMER, CARTER, HERBWIFE)
ENCOUNTER_BODIES = (TINKER, PILGRIM)


# --- small vector and quaternion helpers (quaternions as (w, x, y, z)) ---

def add(a, b): return (a[0] + b[0], a[1] + b[1], a[2] + b[2])
def sub(a, b): return (a[0] - b[0], a[1] - b[1], a[2] - b[2])
def mul(a, s): return (a[0] * s, a[1] * s, a[2] * s)
def dot(a, b): return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]
def cross(a, b): return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
def length(a): return math.sqrt(dot(a, a))
def lerp(a, b, t): return add(a, mul(sub(b, a), t))


def normalize(a):
    n = length(a)
    return mul(a, 1.0 / n) if n > 1e-12 else (0.0, 0.0, 0.0)


def qmul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def qconj(q): return (q[0], -q[1], -q[2], -q[3])


def qaxis(degrees, axis):
    axis = normalize(axis)
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


def qrot(q, v):
    p = qmul(qmul(q, (0.0, v[0], v[1], v[2])), qconj(q))
    return (p[1], p[2], p[3])


def qnorm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def qfrom_matrix(x, y, z):
    """The rotation whose columns are the unit axes x, y, z."""
    m00, m01, m02 = x[0], y[0], z[0]
    m10, m11, m12 = x[1], y[1], z[1]
    m20, m21, m22 = x[2], y[2], z[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = ((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s)
    q = qnorm(q)
    return q if q[0] >= 0 else tuple(-c for c in q)


def frame(direction, reference):
    """An orthonormal frame with z along `direction` and x towards `reference`."""
    z = normalize(direction)
    x = normalize(sub(reference, mul(z, dot(reference, z))))
    y = cross(z, x)
    return x, y, z


def aim(rest_dir, rest_ref, dir_, ref):
    """The rotation taking a bone's rest direction (and side) onto a new one."""
    a = qfrom_matrix(*frame(rest_dir, rest_ref))
    b = qfrom_matrix(*frame(dir_, ref))
    return qnorm(qmul(b, qconj(a)))
