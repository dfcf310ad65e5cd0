#!/usr/bin/env python3
"""Authoring tool of the game scene: writes content/scenes/Game.scene and the
terrain model content/assets/game/Terrain.glb from the layout below.

The terrain is one height field, drawn from the model (vertex colours paint the
meadow, the dirt road and the pond's shore) and collided from the same model
(the ground's MeshCollider), so the two always agree. Everything that stands on
the ground is placed at the field's height. Run it again after changing the
layout, then bake the navigation mesh:

    python3 content/assets/game/build_scene.py
    build/tools/navbake/navbake --content content Game
"""
import json
import math
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "menus"))
sys.dont_write_bytecode = True  # the content folder stays as the generators leave it
import game_flow  # noqa: E402  the pause panel, the journey's end and the post-processing
CONTENT = os.path.dirname(os.path.dirname(HERE))

SIZE = 240.0          # metres along x and z; the meadow's centre is the world origin
RES = 160             # cells along each side (1.5 m)
ORIGIN = -SIZE / 2    # the field's minimum corner in x and z
POND = (-16.0, -20.0)
POND_RADIUS = 7.5
HOUSE = (-30.0, 6.0)


# ---------------------------------------------------------------------------
# Ground shape and colour
# ---------------------------------------------------------------------------

def lattice(ix, iz, seed):
    h = (ix * 374761393 + iz * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFFFF) / float(0xFFFFFF)


def noise(x, z, seed):
    x0, z0 = math.floor(x), math.floor(z)
    fx, fz = x - x0, z - z0
    fx, fz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a, b = lattice(x0, z0, seed), lattice(x0 + 1, z0, seed)
    c, d = lattice(x0, z0 + 1, seed), lattice(x0 + 1, z0 + 1, seed)
    return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz


def fbm(x, z, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * noise(x, z, seed + o)
        norm += amp
        amp *= 0.5
        x, z = x * 2.03, z * 2.03
    return total / norm


def smoothstep(e0, e1, v):
    t = min(1.0, max(0.0, (v - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return a + (b - a) * t


def road_z(x):
    """The road's centre line: it runs away from the camera on the meadow's right."""
    return 13.0 + 6.0 * math.sin(x / 34.0 + 0.4) + 0.018 * x


def road_distance(x, z):
    # Close enough for a gentle curve: the vertical distance scaled by the slope.
    dz = z - road_z(x)
    slope = (road_z(x + 0.5) - road_z(x - 0.5))
    return abs(dz) / math.sqrt(1 + slope * slope)


def ground_height(x, z):
    r = math.hypot(x, z)
    h = 2.2
    h += 1.4 * math.sin(x * 0.043 + 0.6) * math.cos(z * 0.037 - 0.3)
    h += 2.0 * (fbm(x / 38.0, z / 38.0, 11) - 0.5)
    # the meadow around the start is nearly level
    h = mix(2.2 + 0.5 * (fbm(x / 20.0, z / 20.0, 5) - 0.5), h, smoothstep(14, 34, r))
    # hills close the valley in
    rim = smoothstep(48, 112, r)
    h += rim * (7.0 + 9.0 * fbm(x / 30.0, z / 30.0, 23))
    # the road is cut level across its width
    d = road_distance(x, z)
    road_level = 2.0 + 0.9 * math.sin(x * 0.043 + 0.6) * math.cos(road_z(x) * 0.037 - 0.3) + rim * 6.0
    h = mix(road_level, h, smoothstep(2.5, 7.0, d))
    # the pond's hollow
    p = math.hypot(x - POND[0], (z - POND[1]) * 1.25)
    h -= 1.6 * (1 - smoothstep(0.0, POND_RADIUS + 2.5, p))
    return h


def ground_color(x, z, height, slope):
    grass = (0.20, 0.33, 0.085)
    meadow = (0.34, 0.42, 0.13)
    dry = (0.46, 0.42, 0.20)
    forest = (0.12, 0.22, 0.06)
    dirt = (0.40, 0.29, 0.17)
    mud = (0.25, 0.21, 0.14)
    r = math.hypot(x, z)
    patches = fbm(x / 9.0, z / 9.0, 41)
    c = [mix(grass[i], meadow[i], smoothstep(0.35, 0.7, patches)) for i in range(3)]
    c = [mix(c[i], dry[i], 0.55 * smoothstep(0.62, 0.85, fbm(x / 5.0, z / 5.0, 77))) for i in range(3)]
    c = [mix(c[i], forest[i], smoothstep(50, 100, r) * 0.8) for i in range(3)]
    c = [mix(c[i], (0.30, 0.26, 0.16)[i], smoothstep(0.45, 0.8, slope)) for i in range(3)]
    d = road_distance(x, z)
    wear = 1 - smoothstep(1.4, 3.0 + 0.8 * noise(x / 3.0, z / 3.0, 3), d)
    ruts = 0.85 + 0.15 * smoothstep(0.4, 1.0, abs(d - 0.0) / 1.4)
    c = [mix(c[i], dirt[i] * ruts, wear) for i in range(3)]
    p = math.hypot(x - POND[0], (z - POND[1]) * 1.25)
    c = [mix(c[i], mud[i], 1 - smoothstep(POND_RADIUS - 1.0, POND_RADIUS + 2.0, p)) for i in range(3)]
    shade = 0.9 + 0.2 * noise(x / 2.2, z / 2.2, 91)
    return [min(1.0, v * shade) for v in c]


def build_field():
    n = RES + 1
    step = SIZE / RES
    heights = [[ground_height(ORIGIN + i * step, ORIGIN + j * step) for i in range(n)] for j in range(n)]
    low = min(min(row) for row in heights)
    return heights, low


FIELD, FIELD_LOW = build_field()


def height_at(x, z):
    """The field's height at world (x, z), interpolated over the cell (close to the drawn triangles)."""
    step = SIZE / RES
    gx = min(max((x - ORIGIN) / step, 0), RES - 1e-6)
    gz = min(max((z - ORIGIN) / step, 0), RES - 1e-6)
    i, j = int(gx), int(gz)
    fx, fz = gx - i, gz - j
    a, b = FIELD[j][i], FIELD[j][i + 1]
    c, d = FIELD[j + 1][i], FIELD[j + 1][i + 1]
    return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz


def write_terrain_model(path):
    n = RES + 1
    step = SIZE / RES
    positions, normals, colors = [], [], []
    for j in range(n):
        for i in range(n):
            x, z = i * step, j * step
            h = FIELD[j][i] - FIELD_LOW
            hl = FIELD[j][max(i - 1, 0)] - FIELD_LOW
            hr = FIELD[j][min(i + 1, RES)] - FIELD_LOW
            hd = FIELD[max(j - 1, 0)][i] - FIELD_LOW
            hu = FIELD[min(j + 1, RES)][i] - FIELD_LOW
            nx, ny, nz = -(hr - hl) / (2 * step), 1.0, -(hu - hd) / (2 * step)
            length = math.sqrt(nx * nx + ny * ny + nz * nz)
            nx, ny, nz = nx / length, ny / length, nz / length
            slope = 1 - ny
            # the model's x is mirrored when loaded (glTF is right-handed)
            positions += [-x, h, z]
            normals += [-nx, ny, nz]
            colors += ground_color(ORIGIN + x, ORIGIN + z, h, slope * 4) + [1.0]
    indices = []
    for j in range(RES):
        for i in range(RES):
            a, b = j * n + i, j * n + i + 1
            c, d = (j + 1) * n + i, (j + 1) * n + i + 1
            # counter-clockwise from above in glTF's own axes (the loader turns them round)
            indices += [a, b, c, b, d, c]
    count = n * n
    blob = bytearray()
    views = []
    for data, fmt in ((positions, "f"), (normals, "f"), (colors, "f"), (indices, "I")):
        offset = len(blob)
        blob += struct.pack("<%d%s" % (len(data), fmt), *data)
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset})
        while len(blob) % 4:
            blob += b"\0"
    xs = positions[0::3]
    ys = positions[1::3]
    zs = positions[2::3]
    doc = {
        "asset": {"version": "2.0", "generator": "build_scene.py"},
        "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0, "name": "Terrain"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "indices": 3}]}],
        "buffers": [{"byteLength": len(blob)}],
        "bufferViews": views,
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [min(xs), min(ys), min(zs)], "max": [max(xs), max(ys), max(zs)]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5125, "count": len(indices), "type": "SCALAR"},
        ],
    }
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, total))
        f.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        f.write(struct.pack("<II", len(blob), 0x004E4942) + bytes(blob))


# ---------------------------------------------------------------------------
# Scene objects
# ---------------------------------------------------------------------------

class Scene:
    def __init__(self):
        self.objects = []
        self.next_id = 1

    def new_id(self):
        i = self.next_id
        self.next_id += 1
        return i

    def add(self, name, position=(0, 0, 0), euler=None, scale=None, parent=None, tag=None, layer=None,
            active=True, components=(), reserved_id=None):
        """Adds an object; `reserved_id` (from new_id) lets objects earlier in the file refer to it."""
        o = {"id": reserved_id if reserved_id is not None else self.new_id(), "name": name}
        if tag:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        if not active:
            o["active"] = False
        if parent is not None:
            o["parent"] = parent
        o["position"] = [round(v, 4) for v in position]
        if euler is not None:
            o["rotation"] = {"euler": [round(v, 3) for v in euler]}
        if scale is not None:
            o["scale"] = [round(v, 4) for v in scale]
        o["components"] = [self.component(c) for c in components]
        self.objects.append(o)
        return o["id"]

    @staticmethod
    def component(c):
        """(type, fields[, id]) as the scene file writes it."""
        comp = {"type": c[0], "fields": c[1]}
        if len(c) > 2:
            comp["id"] = c[2]
        return comp

    def component_id(self):
        return self.new_id()


def mesh(primitive, material, shadows=True):
    f = {"Primitive": primitive, "Material": "assets/game/%s.asset" % material}
    if not shadows:
        f["CastShadows"] = False
    return ("Engine.MeshRenderer", f)


def carve(size, center=(0, 0, 0)):
    """An obstacle: a solid box the navigation bake cuts out of the walkable ground. A tap on it
    starts the walk like a tap on the ground, so the mother heads for it and the tap is signed
    as out of reach."""
    return [("Engine.Physics.BoxCollider", {"IsStatic": True, "Size": list(size), "Center": list(center)}),
            ("Engine.NavSurface", {"Area": "Not Walkable"}),
            ("Quillfen.Player.NavMeshRaycast", {"PointerDown": asset("GroundPressed"),
                                                "PointerUp": asset("GroundReleased")})]


def asset(name):
    return "assets/game/%s.asset" % name


def value_ref(name):
    return {"UseVariable": True, "Variable": asset(name)}


def constant(v):
    return {"Constant": v}


def rect(anchor_min, anchor_max, pivot, size, position):
    return ("Engine.UI.LayoutBox", {"AnchorLow": list(anchor_min), "AnchorHigh": list(anchor_max),
                                        "Pivot": list(pivot), "SizeOffset": list(size),
                                        "PivotOffset": list(position)})


def upright(anchor_min, anchor_max, pivot, size, position):
    """Where a widget goes instead on a screen taller than wide (a phone held upright)."""
    return ("Engine.UI.PortraitLayout", {"AnchorLow": list(anchor_min), "AnchorHigh": list(anchor_max),
                                         "Pivot": list(pivot), "SizeOffset": list(size),
                                         "PivotOffset": list(position)})


def text(words, size, color="#FFFFFF", align="Center", valign="Middle"):
    return ("Engine.UI.Text", {"Text": words, "FontSize": size, "HorizontalAlignment": align,
                               "VerticalAlignment": valign, "Color": color, "RaycastTarget": False})


# ---------------------------------------------------------------------------
# Translated texts
# ---------------------------------------------------------------------------

LANGUAGES = "assets/loc/Localizations.asset"
LANGUAGE_CHANGED = "assets/loc/LanguageChanged.asset"


def label(s, key, size, color="#FFFFFF", align="Center", valign="Middle"):
    """A text widget that shows the translation of `key` and follows language switches."""
    text_id = s.component_id()
    return [text("", size, color, align, valign) + (text_id,),
            ("Quillfen.Localization.TranslateTextMeshPro", {"textMesh": {"component": text_id},
                                                            "languageChanged": LANGUAGE_CHANGED,
                                                            "LocalizationID": key})]


def stretch():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))


def add_tree(s, parent, x, z, kind, size, yaw):
    y = height_at(x, z)
    t = s.add("Tree", (x, y, z), euler=(0, yaw, 0), scale=(size, size, size), parent=parent,
              components=carve((0.9, 3.0, 0.9), (0, 1.5, 0)))
    if kind == "pine":
        s.add("Trunk", (0, 1.0, 0), scale=(0.38, 1.2, 0.38), parent=t, components=[mesh("Cylinder", "Bark")])
        s.add("Crown", (0, 1.4, 0), scale=(3.4, 4.6, 3.4), parent=t, components=[mesh("Cone", "Pine")])
        s.add("Crown Top", (0, 3.9, 0), scale=(2.4, 3.6, 2.4), parent=t, components=[mesh("Cone", "Pine")])
    else:
        leaves = "Leaves" if kind == "oak" else "Autumn"
        s.add("Trunk", (0, 1.5, 0), scale=(0.45, 1.6, 0.45), parent=t, components=[mesh("Cylinder", "Bark")])
        s.add("Crown", (0, 4.1, 0), scale=(4.4, 3.6, 4.4), parent=t, components=[mesh("Sphere", leaves)])
        s.add("Crown", (0.9, 4.9, 0.6), scale=(3.0, 2.6, 3.0), parent=t, components=[mesh("Sphere", leaves)])
        s.add("Crown", (-1.0, 4.6, -0.5), scale=(3.2, 2.8, 3.2), parent=t, components=[mesh("Sphere", leaves)])


def add_house(s, parent):
    x, z = HOUSE
    y = min(height_at(x + dx, z + dz) for dx in (-4, 4) for dz in (-3, 3))
    # the front faces the road (+z)
    h = s.add("House", (x, y, z), euler=(0, 8, 0), parent=parent, components=carve((8.4, 4, 6.4), (0, 2, 0)))
    s.add("Footing", (0, 0.15, 0), scale=(7.6, 0.5, 5.8), parent=h, components=[mesh("Box", "Stone")])
    s.add("Walls", (0, 1.85, 0), scale=(7.2, 3.2, 5.4), parent=h, components=[mesh("Box", "Whitewash")])
    roof = s.add("Roof", (0, 3.45, 0), scale=(8.0, 4.0, 6.6), parent=h)
    s.add("Roof Tiles", (0, 0, 0), euler=(45, 0, 0), scale=(1, 0.7071, 0.7071), parent=roof,
          components=[mesh("Box", "RoofTiles")])
    s.add("Chimney", (2.2, 5.0, -0.8), scale=(0.7, 1.8, 0.7), parent=h, components=[mesh("Box", "Stone")])
    s.add("Door", (-1.2, 1.3, 2.72), scale=(1.0, 2.1, 0.08), parent=h, components=[mesh("Box", "DarkWood")])
    for wx in (1.3, 2.7):
        s.add("Window", (wx, 2.0, 2.72), scale=(0.9, 0.8, 0.06), parent=h, components=[mesh("Box", "WarmWindow")])
    s.add("Window", (3.62, 2.0, 0.0), scale=(0.06, 0.8, 0.9), parent=h, components=[mesh("Box", "WarmWindow")])
    s.add("Step", (-1.2, 0.2, 3.1), scale=(1.4, 0.3, 0.6), parent=h, components=[mesh("Box", "Stone")])
    # a woodpile by the wall
    for k in range(3):
        s.add("Log", (-3.0 + k * 0.05, 0.3 + k * 0.28, -3.2), euler=(0, 0, 90), scale=(0.28, 0.9, 0.28),
              parent=h, components=[mesh("Cylinder", "Bark")])


def add_fence(s, parent):
    posts = []
    x = -24.0
    while x <= 30.0:
        z = road_z(x) - 3.6
        posts.append((x, height_at(x, z), z))
        x += 2.7
    f = s.add("Fence", parent=parent)
    for i, (px, py, pz) in enumerate(posts):
        s.add("Post", (px, py + 0.5, pz), scale=(0.14, 1.15, 0.14), parent=f, components=[mesh("Box", "OldWood")])
        if i + 1 < len(posts):
            qx, qy, qz = posts[i + 1]
            dx, dy, dz = qx - px, qy - py, qz - pz
            length = math.sqrt(dx * dx + dz * dz)
            yaw = math.degrees(math.atan2(dx, dz))
            pitch = -math.degrees(math.atan2(dy, length))
            for rail in (0.42, 0.86):
                obstacle = carve((2.0, 8.0, 1.0), (0, -2.0, 0)) if rail < 0.5 else []
                s.add("Rail", ((px + qx) / 2, (py + qy) / 2 + rail, (pz + qz) / 2), euler=(pitch, yaw, 0),
                      scale=(0.07, 0.1, length + 0.1), parent=f, components=[mesh("Box", "OldWood")] + obstacle)


def add_rocks(s, parent, rng):
    spots = [(-9, -9), (-21, -14), (-11, -27), (9, -22), (-36, -6), (18, 27), (-4, 31), (30, 34),
             (-48, 24), (-55, -20), (14, -36), (-28, -32)]
    for x, z in spots:
        add_rock(s, parent, rng, x, z)


def add_rock(s, parent, rng, x, z):
    r = rng.uniform(0.7, 1.5)
    y = height_at(x, z)
    s.add("Rock", (x, y + 0.1 * r, z), euler=(rng.uniform(-8, 8), rng.uniform(0, 360), rng.uniform(-8, 8)),
          scale=(1.4 * r, 0.75 * r, 1.1 * r), parent=parent,
          components=[mesh("Sphere", rng.choice(["Stone", "MossyStone"]))] +
          carve((1.0, 1.0, 1.0)))
    if rng.random() < 0.6:
        s.add("Pebble", (x + 0.9 * r, height_at(x + 0.9 * r, z + 0.4) + 0.05, z + 0.4),
              euler=(0, rng.uniform(0, 360), 0), scale=(0.5 * r, 0.3 * r, 0.4 * r), parent=parent,
              components=[mesh("Sphere", "Stone")])


def add_trees(s, parent, rng):
    groves = [  # centre, spread, count, kinds
        ((-40, -2), 7, 5, ["oak", "oak", "pine"]),
        ((-24, 34), 12, 9, ["pine", "pine", "oak"]),
        ((10, 38), 12, 8, ["pine", "oak", "birch"]),
        ((-62, 8), 14, 9, ["pine", "pine"]),
        ((-30, -40), 12, 8, ["pine", "oak"]),
        ((-4, -48), 12, 6, ["oak", "birch", "pine"]),
        ((40, 44), 14, 7, ["pine"]),
        ((-80, -30), 18, 10, ["pine", "pine", "oak"]),
        ((-70, 50), 18, 9, ["pine"]),
    ]
    add_groves(s, parent, rng, groves)


def add_groves(s, parent, rng, groves):
    """Trees scattered round each (centre, spread, count, kinds), clear of the road, the pond, the house and
    the view over the meadow."""
    for (cx, cz), spread, count, kinds in groves:
        for _ in range(count):
            for _attempt in range(20):
                x = cx + rng.uniform(-spread, spread)
                z = cz + rng.uniform(-spread, spread)
                clear_of_road = road_distance(x, z) > 5.5
                clear_of_pond = math.hypot(x - POND[0], z - POND[1]) > POND_RADIUS + 3
                clear_of_house = math.hypot(x - HOUSE[0], z - HOUSE[1]) > 7
                # nothing tall between the camera and the meadow round the start
                in_view = x > -6 and z < 8 and math.hypot(x, z) < 45
                if clear_of_road and clear_of_pond and clear_of_house and not in_view:
                    break
            else:
                continue
            kind = rng.choice(kinds)
            add_tree(s, parent, x, z, "oak" if kind == "oak" else ("pine" if kind == "pine" else "birch"),
                     rng.uniform(0.8, 1.25), rng.uniform(0, 360))


def add_meadow(s, parent, rng):
    """Low things in the open meadow: bushes, wild flowers, a stump. Nothing here hides the walkers."""
    for x, z in [(15, -9), (23, -3), (10, 7), (-5, 10), (27, -14), (-12, 4), (6, -13)]:
        r = rng.uniform(0.8, 1.2)
        b = s.add("Bush", (x, height_at(x, z), z), euler=(0, rng.uniform(0, 360), 0), parent=parent,
                  components=carve((1.6 * r, 1.2, 1.4 * r), (0, 0.5, 0)))
        s.add("Leaves", (0, 0.35 * r, 0), scale=(1.8 * r, 1.1 * r, 1.5 * r), parent=b,
              components=[mesh("Sphere", "Bush")])
        s.add("Leaves", (0.6 * r, 0.25 * r, 0.4 * r), scale=(1.1 * r, 0.8 * r, 1.0 * r), parent=b,
              components=[mesh("Sphere", "Bush")])
    for cx, cz in [(6, 3), (-4, -6), (12, -4), (-9, 14), (18, 8), (-16, -6), (3, -10), (-22, -24), (8, 16)]:
        colour = rng.choice(["FlowerYellow", "FlowerWhite", "FlowerViolet"])
        for _ in range(9):
            x, z = cx + rng.gauss(0, 1.3), cz + rng.gauss(0, 1.3)
            size = rng.uniform(0.22, 0.34)
            s.add("Flower", (x, height_at(x, z) + 0.12, z), scale=(size, size * 0.7, size), parent=parent,
                  components=[mesh("Sphere", colour, shadows=False)])
    x, z = -7.0, -2.0
    s.add("Stump", (x, height_at(x, z) + 0.2, z), scale=(0.9, 0.25, 0.9), parent=parent,
          components=[mesh("Cylinder", "Bark")] + carve((1.0, 2.0, 1.0)))


POND_RIM = 0.3    # metres of the shore kept clear of walkers round the water's edge
POND_RINGS = 12   # rings of the pond bed, centre to rim
POND_SPOKES = 48  # and spokes round it
POND_BED_LIFT = 0.7  # metres above the ground: over the bake's 0.4 m step, under its 1.8 m clearance


def add_pond_bed(s, parent):
    """The pond's floor and rim cut out of the walkable ground: a sheet over the water and POND_RIM
    beyond its edge, following the ground POND_BED_LIFT above it, baked as "Not Walkable" (the sunken
    ground under the water is otherwise walkable, and wanderers would walk in). Higher than a step
    (the bake would take it for one, walkable) and lower than a walker, it leaves the ground under it
    no room to stand. On the "NoQueries" layer, like the road's strip, so taps go through it."""
    x, z = POND
    a, b = POND_RADIUS + 0.75 + POND_RIM, POND_RADIUS / 1.25 + 0.75 + POND_RIM  # the water's half-axes
    verts = [[x, round(height_at(x, z) + POND_BED_LIFT, 3), z]]
    for r in range(1, POND_RINGS + 1):
        for k in range(POND_SPOKES):
            t = 2 * math.pi * k / POND_SPOKES
            px, pz = x + a * r / POND_RINGS * math.cos(t), z + b * r / POND_RINGS * math.sin(t)
            verts.append([round(px, 3), round(height_at(px, pz) + POND_BED_LIFT, 3), round(pz, 3)])
    tris = []
    ring = lambda r, k: 1 + (r - 1) * POND_SPOKES + k % POND_SPOKES
    for k in range(POND_SPOKES):
        tris += [0, ring(1, k + 1), ring(1, k)]
        for r in range(1, POND_RINGS):
            tris += [ring(r, k), ring(r, k + 1), ring(r + 1, k), ring(r, k + 1), ring(r + 1, k + 1), ring(r + 1, k)]
    s.add("Pond Bed", parent=parent, layer=2, components=[
        ("Engine.Physics.MeshCollider", {"Vertices": verts, "Triangles": tris}),
        ("Engine.NavSurface", {"Area": "Not Walkable"})])


def add_pond(s, parent):
    x, z = POND
    level = height_at(x, z) + 0.9
    s.add("Water", (x, level, z), scale=(2 * POND_RADIUS + 1.5, 0.02, 2 * POND_RADIUS / 1.25 + 1.5),
          parent=parent, components=[mesh("Cylinder", "Water", shadows=False)] +
          carve((1.0, 60.0, 1.0), (0, 0, 0)))
    add_pond_bed(s, parent)
    for k in range(7):
        a = k * 0.9 + 0.3
        rx, rz = x + math.cos(a) * (POND_RADIUS + 0.6), z + math.sin(a) * (POND_RADIUS / 1.25 + 0.6)
        s.add("Reeds", (rx, height_at(rx, rz), rz), scale=(0.35, 1.1, 0.35), parent=parent,
              components=[mesh("Cone", "Reeds")])


# The HUD's layout in canvas units: 1920 x 1080 on a wide screen (2216 x 935 at 21:9), 1080 x 1920 on a phone
# held upright, where widgets with a PortraitLayout move (`upright`). Everything keeps MARGIN from the edges.
MARGIN = 36
ROW_SHIFT = 60            # wide screens: the slot row sits right of centre, clear of the rings at the left
UPRIGHT_ABOVE_ROW = 254   # upright: the rings and the bag's buttons stand above the slot row


def add_death_screen(s, canvas, survival_id, death):
    """The death screen (its id reserved), last on the canvas: drawn over the whole HUD, it dims it and
    takes every tap, so nothing under it can be used."""
    s.add("Death Screen", parent=canvas, active=False, reserved_id=death, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#0B0D10D8"}), ("CoverDeveloperOverlay", {})])
    s.add("Title", parent=death, components=[
        rect((0.05, 0.5), (0.95, 0.5), (0.5, 0.5), (0, 120), (0, 120))] + label(s, "death_title", 76, "#F1E6D6"))
    s.add("Subtitle", parent=death, components=[
        rect((0.05, 0.5), (0.95, 0.5), (0.5, 0.5), (0, 60), (0, 30))] + label(s, "death_subtitle", 34, "#BDB2A2"))
    again = s.add("Start Again", parent=death, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (360, 88), (0, -110)),
        ("Engine.UI.Image", {"Color": "#8C5A2E"}),
        ("Engine.UI.Button", {"OnClick": [
            # a new game: the save that led here is cleared and forgotten before the values are reset,
            # so the scene loaded next starts fresh instead of restoring the walk that ended
            {"target": {"asset": asset("SaveManager")}, "method": "ClearSave", "argument": "Auto"},
            {"target": {"asset": asset("SaveManager")}, "method": "Init", "argument": "Auto"},
            {"target": {"component": survival_id["reset"]}, "method": "ResetStatsFunction"},
            {"target": {"component": survival_id["loader"]}, "method": "ReloadScene"}]})])
    s.add("Label", parent=again, components=[stretch()] + label(s, "death_start_again", 36))


# The survival value each ring shows, by the ring's image field prefix and kind.
VALUE_OF = {"PlayerHealth": "PlayerHealth", "PlayerMorale": "PlayerMoral", "PlayerStamina": "PlayerStamina",
            "ChildHealth": "KidHealth", "ChildMorale": "KidMoral", "ChildStamina": "KidStamina"}


def object_with_id(s, object_id):
    return next(o for o in s.objects if o["id"] == object_id)


def add_hud(s, survival_id, tutorial_id):
    images = {}
    canvas = s.add("HUD", components=[("Engine.UI.LayoutBox", {}),
                                      ("Engine.UI.Canvas", {"ReferenceResolution": [1920, 1080]})])
    panel = s.add("Stats", parent=canvas, components=[
        rect((0, 0), (0, 0), (0, 0), (560, 300), (MARGIN, MARGIN)),
        upright((0, 0), (0, 0), (0, 0), (560, 300), (MARGIN, UPRIGHT_ABOVE_ROW)),
        ("Engine.UI.Image", {"Color": "#10161C70", "RaycastTarget": False})])
    rows = [("Mother", "Player", "hud_mother"), ("Child", "Child", "hud_child")]
    kinds = [("Health", "stats_health"), ("Morale", "stats_moral"), ("Stamina", "stats_stamina")]
    for r, (who, prefix, who_key) in enumerate(rows):
        y = -24 - r * 138
        s.add(who + " Label", parent=panel, components=[
            rect((0, 1), (0, 1), (0, 1), (120, 100), (20, y - 6))] + label(s, who_key, 30, "#F4EBDD", "Left"))
        for k, (kind, word_key) in enumerate(kinds):
            x = 150 + k * 136
            ring = s.add(kind + " Ring", parent=panel, components=[
                rect((0, 1), (0, 1), (0.5, 0.5), (100, 100), (x + 50, y - 50)),  # pulses about its middle
                ("Engine.UI.Image", {"Sprite": "assets/ui/Disc.png", "Color": "#00000066", "RaycastTarget": False})])
            fill_id = s.component_id()
            s.add(kind + " Fill", parent=ring, components=[
                stretch(),
                ("Engine.UI.Image", {"Sprite": "assets/ui/Disc.png", "Color": "#7FC25A", "ImageType": "Filled",
                                     "FillMethod": "Radial360", "FillOrigin": "Top", "FillClockwise": True,
                                     "RaycastTarget": False}, fill_id)])
            s.add(kind + " Hole", parent=ring, components=[
                rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, 64), (0, 0)),
                ("Engine.UI.Image", {"Sprite": "assets/ui/Disc.png", "Color": "#1A2026E6", "RaycastTarget": False})])
            s.add(kind + " Word", parent=ring, components=[
                rect((0.5, 0), (0.5, 0), (0.5, 1), (140, 30), (0, -4))] + label(s, word_key, 20, "#E8DCC8"))
            # a change at a stroke: the ring swells and the amount shows in its middle
            amount_id = s.component_id()
            s.add(kind + " Change", parent=ring, active=False, components=[
                stretch(), text("", 30, "#FFF1C2") + (amount_id,)])
            object_with_id(s, ring)["components"].append(s.component(("Quillfen.UI.StatChangeFeedback", {
                "Value": asset(VALUE_OF[prefix + kind]), "Ring": {"object": ring},
                "Amount": {"component": amount_id}, "SmallestChange": 1, "ShowSeconds": 1.6, "PulseScale": 1.22})))
            images[prefix + kind + "UI"] = {"component": fill_id}
    # the save button
    save = s.add("Save Button", parent=canvas, components=[
        rect((1, 1), (1, 1), (1, 1), (200, 72), (-MARGIN, -MARGIN)),
        ("Engine.UI.Image", {"Color": "#2F4F45E0"}),
        ("Engine.UI.Button", {"OnClick": [{"target": {"asset": asset("SaveManager")}, "method": "SaveCurrentState",
                                           "argument": "Auto"},
                                          {"target": {"component": tutorial_id}, "method": "RaiseContinueEvent",
                                           "argument": SAVE_STEP}]})])
    s.add("Label", parent=save, components=[stretch()] + label(s, "hud_save", 32))
    # the bag's refusals
    box_panel = s.add("Message Box", parent=canvas, active=False, components=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (760, 80), (ROW_SHIFT, 330)),
        upright((0.5, 0), (0.5, 0), (0.5, 0), (900, 80), (0, UPRIGHT_ABOVE_ROW + 410)),
        ("Engine.UI.Image", {"Color": "#10161CB0", "RaycastTarget": False})])
    box_text = s.component_id()
    s.add("Message", parent=box_panel, components=[stretch(), text("", 30) + (box_text,)])
    s.add("Bag Messages", parent=canvas, components=[("Quillfen.UI.InventoryMessageBox", {
        "Inventory": asset("Bag"), "Panel": {"object": box_panel}, "Text": {"component": box_text},
        "ShowSeconds": 3})])
    return canvas, images


# ---------------------------------------------------------------------------
# People: the child's follow tree and the villagers' patrols
# ---------------------------------------------------------------------------
#
# Each NPC's tree is one file, content/assets/ai/<Who>.tree, that reads as the
# tree it is: an entry per node, its kind as the key of its name, decisions
# under "if", the rest of its keys its fields. Node state (the running child, a
# wait's timer) lives in the nodes the file makes, so every NPC gets a file of
# its own; two NPCs naming one file would share what they are doing.

AI = os.path.join(CONTENT, "assets", "ai")


def ai_path(name, ext=".asset"):
    return "assets/ai/%s%s" % (name, ext)


def tree_entry(node):
    """(kind, name, children[, decisions]) or ("Do", name, action, fields) as a tree file's entry."""
    kind, name = node[0], node[1]
    if kind == "Do":
        return dict({node[2]: name}, **node[3])
    entry = {kind: name}
    decisions = node[3] if len(node) > 3 else []
    if decisions:
        entry["if"] = [dict({d_type: d_name}, **fields) for d_type, d_name, fields in decisions]
    entry["children"] = [tree_entry(c) for c in node[2]]
    return entry


def tree_text(entry, depth=0):
    """One entry a line, children indented under their parent."""
    head = {k: v for k, v in entry.items() if k != "children"}
    text = json.dumps(head)[:-1]
    if "children" not in entry:
        return text + "}"
    inner = ",\n".join("  " * (depth + 1) + tree_text(c, depth + 1) for c in entry["children"])
    return text + ', "children": [\n' + inner + "]}"


def write_tree(who, node):
    os.makedirs(AI, exist_ok=True)
    with open(os.path.join(AI, who + ".tree"), "w") as f:
        f.write(tree_text(tree_entry(node)) + "\n")
    return ai_path(who, ".tree")


def child_tree():
    # rest while she is close to her mother; otherwise walk up to her. The walk
    # is an action right under the selector, so while it runs it goes on
    # without the selector asking again whether she is close: she walks until
    # she is well up to her mother (1.2 m), and rests until her mother is 2.2 m
    # away. (Under a sequence it would be asked every frame, and she would stop
    # and start at the 2.2 m mark every few frames of her mother's walk.)
    return ("Selector", "KidFollow", [
        ("Sequence", "StayClose", [
            ("Do", "Rest", "WaitAction", {"Duration": 0.6, "Variance": 0.3}),
        ], [("IsAt", "NearMother", {"Target_ID": "Player", "Radius": 2.2})]),
        ("Do", "WalkToMother", "MoveAction", {"Target_ID": "Player", "Offset": 1.2}),
    ])


def patrol_tree(pause, variance):
    # walk the patrol points in turn, pausing at each
    return ("Sequence", "Patrol", [
        ("Do", "NextPost", "ChooseNextWayPoint", {"Target_ID": "Post"}),
        ("Do", "WalkToPost", "MoveAction", {"Target_ID": "Post", "Offset": 0.8}),
        ("Do", "Linger", "WaitAction", {"Duration": pause, "Variance": variance}),
    ])


def wander_tree(radius):
    # pick a spot near home on the mesh, stroll there, look about
    return ("Sequence", "Wander", [
        ("Do", "PickSpot", "SetRandomPointOnNavMesh", {"Vector_ID": "Spot", "Radius": radius, "Origin_ID": "Home"}),
        ("Do", "StrollToSpot", "MoveAction", {"Target_ID": "Spot", "Offset": 0.6}),
        ("Do", "LookAbout", "WaitAction", {"Duration": 3.0, "Variance": 1.5}),
    ])


def write_context(who, stored=()):
    os.makedirs(AI, exist_ok=True)
    with open(os.path.join(AI, who + "Context.asset"), "w") as f:
        json.dump({"type": "Quillfen.AI.AIContext", "fields": {"StoredValues": list(stored)}}, f, indent=2)
        f.write("\n")
    return ai_path(who + "Context")


def walker(speed, turn=7, acceleration=6):
    return ("Quillfen.Player.CharacterMovement", {
        "MovementSpeed": constant(speed), "RotationSpeed": constant(turn), "Acceleration": acceleration,
        "TrajectoryLength": 9,
        "waypointDeadzone": 0.2})


def npc_brain(s, tree_path, context_path, way_points=()):
    agent = s.component_id()
    return [("Engine.NavWalker", {}, agent),
            ("Quillfen.AI.AIController", {
                "NavigationAgent": {"component": agent}, "WayPoints": [{"object": w} for w in way_points],
                "RootNode": tree_path, "AIContext": context_path,
                "Morale": constant(100), "Health": constant(100), "Stamina": constant(100)})]


VILLAGERS = [  # name, speed, patrol points (x, z) or a wander home, pause; tools/motionclips reads the speeds
    ("Farmer", 1.6, [(-24.0, 1.0), (-14.0, -9.0), (-6.0, 5.0)], 2.5),
    ("Carter", 1.9, [(-12.0, None), (6.0, None), (20.0, None)], 1.5),
    ("Herbwife", 1.2, (-9.5, -12.5), None),  # her garden runs down to the pond
]


CHILD_SPEED = 2.0  # the child's walking pace, m/s; tools/motionclips reads it


def add_people(s, child_movement_id):
    """The child's walking and thinking, the villagers, their points and the console's tree print."""
    child = next(o for o in s.objects if o["name"] == "Child")
    # a little quicker than her mother, so she catches up; tools/motionclips
    # makes her clips at this pace
    movement = walker(CHILD_SPEED) + (child_movement_id,)
    movement[1]["SaveManager"] = asset("SaveManager")  # she is saved where she stands, like her mother
    child["components"] += [s.component(c) for c in [movement] +
                            npc_brain(s, write_tree("Child", child_tree()), write_context("Child"))]

    paths = s.add("Villager Paths")
    for name, speed, route, pause in VILLAGERS:
        who = name
        if pause is None:  # a wanderer round her home
            hx, hz = route
            home = {"UsedType": "Vector3", "ID": "Home", "Vector3Value": [hx, round(height_at(hx, hz), 3), hz]}
            tree, context, points, start = (write_tree(who, wander_tree(6.0)), write_context(who, [home]), [],
                                            (hx + 1.0, hz))
        else:
            spots = [(x, road_z(x) if z is None else z) for x, z in route]
            points = [s.add("%s Post %d" % (name, i + 1), (x, height_at(x, z), z), parent=paths)
                      for i, (x, z) in enumerate(spots)]
            tree, context, start = write_tree(who, patrol_tree(pause, pause / 2)), write_context(who), spots[0]
        x, z = start
        movement_id = s.component_id()
        animation, animator_id = character_animation(s, name, movement_id)
        villager = s.add(name, (x, height_at(x, z), z), components=[walker(speed) + (movement_id,)] + animation +
                         npc_brain(s, tree, context, points))
        add_hip_reference(s, villager, animator_id)
    s.add("Tree Console", components=[("Quillfen.AI.TreeConsoleCommand", {})])


# ---------------------------------------------------------------------------
# Items: along the way, in the bag, in the hand
# ---------------------------------------------------------------------------
#
# The kinds, their world models and icons are made by content/assets/items/
# build_items.py (and tools/itemicons); here they are placed on the way, and
# the slot row, the quick-loot and sharing buttons, item use with its receiver
# taps, the water spot and the saved item layout are put in the scene.

ITEM_KINDS = ["Bread", "Apple", "Berries", "WaterFlask", "Bandage", "Herbs", "Blanket", "WoodenHorse"]
# (kind, x, z): a first meal near the start, fruit by the bushes, the house's
# stores, the herbwife's herbs, and the child's lost toy further on
# Placed so that at the start none lies under a panel of the HUD on any screen from 720x1280 to 2560x1080
# (tests/e2e/hud_layout.cpp): the camera looks along -x, so a smaller x is higher up the screen.
ITEMS_ON_THE_WAY = [
    ("Bread", 4.6, -2.4), ("Apple", 9.2, 5.6), ("Apple", -2.0, -6.5), ("Berries", 21.5, -4.8),
    ("WaterFlask", -3.5, 7.5), ("Bandage", -25.5, 3.0), ("Blanket", -23.0, 9.5), ("Herbs", -9.0, -12.0),
    ("Berries", 2.5, -11.5), ("WoodenHorse", 24.5, -11.0), ("Bread", -13.5, 1.5),
]
ITEM_LAYER = 8


def item_asset(name):
    return "assets/items/%s.asset" % name


def write_item_events():
    """The events and shared values of item use, one small asset each."""
    events = ["QuickLoot", "ItemUseBegins", "ItemUseEnds", "PlayerClicked", "KidClicked", "FedMother",
              "FedChild", "FedBoth", "ItemDropped", "DrankWater"]
    for name in events:
        with open(os.path.join(CONTENT, "assets", "items", name + ".asset"), "w") as f:
            f.write('{"type": "Quillfen.Events.GameEvent", "fields": {}}\n')
    for name in ["TapCount", "EnumPointer"]:
        with open(os.path.join(CONTENT, "assets", "items", name + ".asset"), "w") as f:
            f.write('{"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 0}}\n')


def add_items(s, canvas):
    """World items on the way, the water spot, item use and its taps, the slot row and its buttons."""
    write_item_events()
    mother = next(o for o in s.objects if o["name"] == "PlayerController")
    child = next(o for o in s.objects if o["name"] == "Child")
    # taps on the mother and the child choose who receives an item
    mother["components"].append(s.component(("Quillfen.Player.NavMeshRaycast", {
        "PointerDown": item_asset("PlayerClicked"), "PointerUp": None})))
    mother["components"].append(s.component(("Quillfen.Player.CheckNearbyItems", {
        "LayerMask": 1 << ITEM_LAYER, "SearchRadius": 5.0, "PlayerMovement": {"component": s.movement_id},
        "QuickLootEvent": item_asset("QuickLoot"), "IsPickingUpBool": item_asset("PickingUp")})))
    child["components"].append(s.component(("Quillfen.Player.NavMeshRaycast", {
        "PointerDown": item_asset("KidClicked"), "PointerUp": None})))

    holder = s.add("World Items")
    for i, (kind, x, z) in enumerate(ITEMS_ON_THE_WAY):
        template = json.load(open(os.path.join(CONTENT, "assets", "items", kind + ".template")))
        root = s.add("%s %d" % (kind, i + 1), (x, height_at(x, z), z), euler=(0, (i * 47) % 360, 0),
                     parent=holder, layer=ITEM_LAYER, components=[])
        ids = {1: root}
        for o in template["objects"]:
            if o["id"] == 1:
                fields_of = lambda c: {k: ({"object": root} if v == {"object": 1} else v) for k, v in c["fields"].items()}
                s.objects[-1]["components"] = [{"type": c["type"], "fields": fields_of(c)} for c in o["components"]]
                continue
            ids[o["id"]] = s.add(o["name"], tuple(o.get("position", (0, 0, 0))),
                                 euler=tuple(o["rotation"]["euler"]) if "rotation" in o else None,
                                 scale=tuple(o["scale"]) if "scale" in o else None, parent=ids[o["parent"]],
                                 components=[(c["type"], c["fields"]) for c in o["components"]])

    # the water spot on the pond's near shore: a drink restores stamina after the first visit
    wx, wz = POND[0] + POND_RADIUS + 1.6, POND[1] + 1.0
    s.add("Water Spot", (wx, height_at(wx, wz), wz), components=[
        ("Engine.Physics.BoxCollider", {"IsTrigger": True, "IsStatic": True, "Size": [3.0, 2.0, 4.0],
                                        "Center": [0, 1.0, 0]}),
        ("WaterEncouter", {"CooldownForDrinkingWater": 20, "PlayerStaminaGain": 25, "KidStaminaGain": 25,
                           "PlayerStamina": asset("PlayerStamina"), "KidStamina": asset("KidStamina")}),
        ("DrinkWater", {"DrinkWaterEvent": item_asset("DrankWater"), "CooldownForDrinking": 20})])

    # item use and its receiver taps
    use_id = s.component_id()
    s.add("Item Use", components=[
        ("Quillfen.Player.ItemUse", {
            "Inventory": asset("Bag"), "KidHealth": asset("KidHealth"), "KidStamina": asset("KidStamina"),
            "KidMoral": asset("KidMoral"), "MaxHealth": asset("MaxHealth"), "MaxStamina": asset("MaxStamina"),
            "MaxMoral": asset("MaxMoral"), "PlayerHealth": asset("PlayerHealth"),
            "PlayerStamina": asset("PlayerStamina"), "PlayerMoral": asset("PlayerMoral"),
            "UpdateInventory": asset("BagChanged"), "ItemUseState": item_asset("ItemUseBegins"),
            "StopItemUseState": item_asset("ItemUseEnds"), "IsUsingItem": item_asset("IsUsingItem"),
            "PlayerFedEvent": item_asset("FedMother"), "KidFedEvent": item_asset("FedChild"),
            "BothFedEvent": item_asset("FedBoth"), "EnumPointer": item_asset("EnumPointer"),
            "TapCount": item_asset("TapCount")}, use_id),
        ("Quillfen.Player.AddToPlayerVariable", {"TapCount": item_asset("TapCount"),
                                                 "IsUsing": item_asset("IsUsingItem"),
                                                 "PlayerClicked": item_asset("PlayerClicked")}),
        ("Quillfen.Player.AddToKidVariable", {"TapCount": item_asset("TapCount"), "Enum": item_asset("EnumPointer"),
                                              "IsUsing": item_asset("IsUsingItem"),
                                              "KidClicked": item_asset("KidClicked")}),
        ("AddToGroundVariable", {"TapCount": item_asset("TapCount"), "Enum": item_asset("EnumPointer"),
                                 "IsUsing": item_asset("IsUsingItem"), "GroundClicked": None,
                                 "PointerUp": asset("GroundReleased"), "PointerDown": asset("GroundPressed")}),
        ("ItemLoader", {"SaveManager": asset("SaveManager"), "AllItems": asset("Items")})])

    add_slot_row(s, canvas, use_id)


def add_slot_row(s, canvas, use_id):
    """The bag on the HUD: five slots, the weight bar, the description panel and the item-use buttons."""
    slots, width, gap = 5, 128, 16
    row_width = slots * width + (slots - 1) * gap
    row = s.add("Slot Row", parent=canvas, components=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (row_width + 36, width + 78), (ROW_SHIFT, 24)),
        upright((0.5, 0), (0.5, 0), (0.5, 0), (row_width + 36, width + 78), (0, 24)),
        ("Engine.UI.Image", {"Color": "#10161CD8", "RaycastTarget": False})])
    describe = s.add("Item Description", parent=canvas, active=False, components=[
        rect((0, 0), (0, 0), (0.5, 0), (440, 250), (0, 0)),
        ("Engine.UI.Image", {"Color": "#141B21E8", "RaycastTarget": False})])
    describe_text = s.component_id()
    s.add("Text", parent=describe, components=[
        rect((0, 0), (1, 1), (0.5, 0.5), (-36, -28), (0, 0)),
        text("", 28, "#F4EBDD", "Left") + (describe_text,)])
    lists = {k: [] for k in ["InventorySprites", "InventorySelectedSprites", "ItemSlots", "ItemCountText",
                             "ButtonList"]}
    for i in range(slots):
        x = -row_width / 2 + width / 2 + i * (width + gap)
        icon_id, highlight_id, count_id, button_id = (s.component_id() for _ in range(4))
        root = s.add("Slot %d" % (i + 1), parent=row, components=[
            rect((0.5, 0), (0.5, 0), (0.5, 0), (width, width), (x, 20)),
            ("Engine.UI.Image", {"Color": "#2A333B"}),
            ("Engine.UI.Button", {"Colors": {"DisabledColor": [0.78, 0.78, 0.78, 1]},  # an empty slot stays solid
                                  "OnClick": [{"target": {"component": use_id}, "method": "UseItem",
                                               "argument": i}]}, button_id)])
        highlight = s.add("Highlight", parent=root, active=False, components=[
            rect((0, 0), (1, 1), (0.5, 0.5), (12, 12), (0, 0)),
            ("Engine.UI.Image", {"Color": "#F2C14E", "RaycastTarget": False}, highlight_id)])
        s.add("Inner", parent=highlight, components=[
            rect((0, 0), (1, 1), (0.5, 0.5), (-10, -10), (0, 0)),
            ("Engine.UI.Image", {"Color": "#2A333B", "RaycastTarget": False})])
        home = s.add("Icon Home", parent=root, components=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (112, 112), (0, 0))])
        s.add("Icon", parent=root, components=[
            rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (112, 112), (0, 0)),
            ("Engine.UI.Image", {"Sprite": "assets/ui/Disc.png", "Color": "#FFFFFF00", "RaycastTarget": False},
             icon_id)])
        s.add("Count", parent=root, components=[
            rect((1, 0), (1, 0), (1, 0), (60, 36), (-8, 4)),
            text("", 28, "#F4EBDD", "Right", "Bottom") + (count_id,)])
        root_obj = next(o for o in s.objects if o["id"] == root)
        root_obj["components"].append(s.component(("DragAndDrop", {
            "ImageToMove": {"component": icon_id}, "Inventory": asset("Bag"), "CurrentButton": {"component": button_id},
            "ItemToDiscardPosition": i, "ImageOriginPosition": {"object": home},
            "PositionOfPlayer": asset("PlayerObject"), "AudioDrop": item_asset("ItemDropped"),
            "UpdateInventoryUI": asset("BagChanged"), "ItemDescriptionPanel": {"object": describe},
            "ItemDescriptionText": {"component": describe_text}, "DescriptionOffset": 150,
            "LanguageChanged": LANGUAGE_CHANGED})))
        lists["InventorySprites"].append({"component": icon_id})
        lists["InventorySelectedSprites"].append({"component": highlight_id})
        lists["ItemSlots"].append({"object": root})
        lists["ItemCountText"].append({"component": count_id})
        lists["ButtonList"].append({"component": button_id})
    # the weight bar along the row's top
    bar = s.add("Weight Bar", parent=row, components=[
        rect((0.5, 1), (0.5, 1), (0.5, 1), (row_width - 150, 16), (-75, -18)),
        ("Engine.UI.Image", {"Color": "#00000080", "RaycastTarget": False})])
    fill_id, weight_id = s.component_id(), s.component_id()
    s.add("Fill", parent=bar, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#C9A25B", "ImageType": "Filled", "FillMethod": "Horizontal",
                                        "FillOrigin": "Left", "RaycastTarget": False}, fill_id)])
    s.add("Weight", parent=row, components=[
        rect((1, 1), (1, 1), (1, 1), (150, 40), (-18, -6)),
        text("", 26, "#E8DCC8", "Right") + (weight_id,)])
    s.add("Bag", parent=canvas, components=[("Quillfen.Player.InventoryUIUpdater", dict(lists, **{
        "ItemSlotsAvailable": slots, "Inventory": asset("Bag"), "DefaultItemImage": "assets/ui/Disc.png",
        "UpdateInventoryUI": asset("BagChanged"), "WeightDisplay": {"component": weight_id},
        "WeightFillImage": {"component": fill_id}}))])

    # quick loot, and in its place during the item-use state the two sharing buttons
    beside_row = ROW_SHIFT + row_width / 2 + 48  # wide screens: right of the row; upright: above it, at the right
    loot = s.add("Gather Button", parent=canvas, components=[
        rect((0.5, 0), (0.5, 0), (0, 0), (220, 96), (beside_row, 40)),
        upright((1, 0), (1, 0), (1, 0), (220, 96), (-MARGIN, UPRIGHT_ABOVE_ROW)),
        ("Engine.UI.Image", {"Color": "#4E6B3AE8"}),
        ("Engine.UI.Button", {"OnClick": [{"target": {"asset": item_asset("QuickLoot")}, "method": "Raise"}]})])
    s.add("Label", parent=loot, components=[stretch()] + label(s, "hud_gather", 34))
    share = []
    for k, (key, event) in enumerate([("hud_for_her", "PlayerClicked"), ("hud_for_the_child", "KidClicked")]):
        b = s.add("Share Button %d" % (k + 1), parent=canvas, active=False, components=[
            rect((0.5, 0), (0.5, 0), (0, 0), (220, 74), (beside_row, 40 + k * 86)),
            upright((1, 0), (1, 0), (1, 0), (220, 74), (-MARGIN, UPRIGHT_ABOVE_ROW + k * 86)),
            ("Engine.UI.Image", {"Color": "#8C5A2EF0"}),
            ("Engine.UI.Button", {"OnClick": [{"target": {"asset": item_asset(event)}, "method": "Raise"}]})])
        s.add("Label", parent=b, components=[stretch()] + label(s, key, 30))
        share.append(b)
    flash_id = s.component_id()
    flash = s.add("Choose Receiver", parent=canvas, active=False, components=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (760, 64), (ROW_SHIFT, 250)),
        upright((0.5, 0), (0.5, 0), (0.5, 0), (900, 64), (0, UPRIGHT_ABOVE_ROW + 326)),
        ("Engine.UI.Image", {"Color": "#F2C14ED0", "RaycastTarget": False}, flash_id)])
    s.add("Label", parent=flash, components=[stretch()] + label(s, "hud_choose_receiver", 30, "#1A1F24"))
    s.add("Item Use Buttons", parent=canvas, components=[
        ("SplitItemButtonStart", {"StartSplit": item_asset("ItemUseBegins"), "OpenStats": {"object": loot},
                                  "Splitbutton1": {"object": share[0]}, "Splitbutton2": {"object": share[1]}}),
        ("SplitItemButtonEnd", {"EndSplit": item_asset("ItemUseEnds"), "OpenStats": {"object": loot},
                                "Splitbutton1": {"object": share[0]}, "Splitbutton2": {"object": share[1]}}),
        ("StartFlashItem", {"StartFlash": item_asset("ItemUseBegins"), "ImageToFlash": {"component": flash_id}}),
        ("EndFlashItem", {"EndFlash": item_asset("ItemUseEnds"), "ImageToFlash": {"component": flash_id}})])


# ---------------------------------------------------------------------------
# Tutorial: the hint queue, the step gate and the tutorial flag
# ---------------------------------------------------------------------------

MOVE_STEP = 0   # the first press on the ground
SAVE_STEP = 1   # the first tap on Save
HINTS = [  # key, opened event, closed event
    ("hint_walk", "HintWalkShown", None),
    ("hint_rings", None, "TutorialDone"),
]
HINT_SECONDS = 90   # the hint panel is not shown after this long
# The panel runs along the top from the left margin to short of the Save button (200 wide) at the top right;
# upright, it spans the width below the Save button and the "Saved" note, tall enough for four lines.
HINT_RIGHT_MARGIN = MARGIN + 200 + 24


def add_tutorial(s, canvas, tutorial_id):
    """The hint panel at the top of the screen and the components that walk the player through it."""
    panel = s.add("Hint Panel", parent=canvas, active=False, components=[
        rect((0, 1), (1, 1), (0.5, 1), (-(MARGIN + HINT_RIGHT_MARGIN), 116),
             ((MARGIN - HINT_RIGHT_MARGIN) / 2, -MARGIN)),
        upright((0, 1), (1, 1), (0.5, 1), (-2 * MARGIN, 220), (0, -210)),
        ("Engine.UI.Image", {"Color": "#10161CC8", "RaycastTarget": False}),
        ("SetUIOrder", {"SiblingOrder": 4})])  # below the death screen, which was added before it
    hint_text = s.component_id()
    s.add("Hint", parent=panel, components=[
        rect((0, 0), (1, 1), (0.5, 0.5), (-64, -16), (0, 0)),
        text("", 32, "#F4EBDD") + (hint_text,)])
    flag_id, hints_id, panel_timer_id = s.component_id(), s.component_id(), s.component_id()
    s.add("Tutorial", components=[
        # a player who finished the tutorial once is not walked through it again
        ("TutorialRecord", {"Finished": asset("TutorialDone"), "TutorialBool": asset("InTutorial"),
                            "SkipWhenFinished": [{"component": c} for c in (flag_id, hints_id, panel_timer_id)]}),
        ("SetInTutorialBool", {"TutorialBool": asset("InTutorial")}, flag_id),
        ("ContinueTutorial", {"ContinueEvent": asset("TutorialContinue"), "SpeechBubble": asset("TutorialSpeech")},
         tutorial_id),
        ("Hints", {"HintList": [{"HintLocalizationID": key,
                                 "ActivateEvent": asset(opened) if opened else None,
                                 "DisableEvent": asset(closed) if closed else None} for key, opened, closed in HINTS],
                   "Continue": asset("TutorialContinue"), "TextBox": {"component": hint_text},
                   "Panel": {"object": panel}, "LanguageChanged": LANGUAGE_CHANGED}, hints_id),
        ("ActivatePanel", {"Activate": asset("HintWalkShown"), "Panel": {"object": panel},
                           "TimerToDisable": HINT_SECONDS}, panel_timer_id)])
    s.add("Tutorial End", components=[
        ("Quillfen.Events.GameEventListener", {"Event": asset("TutorialDone"), "Response": [
            {"target": {"component": flag_id}, "method": "setBool", "argument": False}]})])


# ---------------------------------------------------------------------------
# Dialogue: the runner, the game's variable storage and its dialogue runner
# ---------------------------------------------------------------------------

TRAITS = ["KidAggressive", "KidAnalytical", "KidPlayful"]
TRAIT_EVENTS = ["AggressiveDominatingEvent", "PlayfulDominatingEvent", "AnalyticalDominatingEvent",
                "AggressiveRise", "AnalyticalRise", "PlayfulRise",
                "AggressiveLowered", "AnalyticalLowered", "PlayfulLowered"]
SURVIVAL_EVENTS = ["KidStatsHealthChanged", "KidStatsMoraleChanged", "KidStatsStaminaChanged",
                   "PlayerStatsHealthChanged", "PlayerStatsMoraleChanged", "PlayerStatsStaminaChanged"]
DIALOGUE_EVENTS = ["FarmerLeaves", "CarterLeaves"]  # the events scripts raise by name (and the faces, below)
SCRIPTS = ["dialogue/Farmer.dialogue", "dialogue/Carter.dialogue", "dialogue/Meetings.dialogue",
           "dialogue/Strangers.dialogue"]


def write_dialogue_assets():
    """The trait values, the events the variable storage raises and the events scripts may raise."""
    def write(name, text):
        with open(os.path.join(HERE, name + ".asset"), "w") as f:
            f.write(text + "\n")
    for trait in TRAITS:
        write(trait, '{"type": "Quillfen.Data.FloatVariable", "fields": {"InitialValue": 0}}')
    for event in TRAIT_EVENTS + SURVIVAL_EVENTS + DIALOGUE_EVENTS:
        write(event, '{"type": "Quillfen.Events.GameEvent", "fields": {}}')
    write("DialogEvents", json.dumps({"type": "Quillfen.Data.GameEventSet",
                                      "fields": {"Items": [asset(e) for e in DIALOGUE_EVENTS + EXPRESSION_EVENTS]}}))


def add_dialogue(s):
    """Exists from the start, so the survival values and traits are saved and restored with the walk."""
    player_id, storage_id = s.component_id(), s.component_id()
    values = {"KidHealth": "KidHealth", "KidMorale": "KidMoral", "KidStamina": "KidStamina",
              "PlayerHealth": "PlayerHealth", "PlayerMorale": "PlayerMoral", "PlayerStamina": "PlayerStamina",
              "KidAggressive": "KidAggressive", "KidPlayful": "KidPlayful", "KidAnalytical": "KidAnalytical"}
    storage = {field: asset(name) for field, name in values.items()}
    storage.update({e: asset(e) for e in TRAIT_EVENTS + SURVIVAL_EVENTS})
    storage.update({"SaveManager": asset("SaveManager"), "CurrentDominatingStat": asset("Dominating")})
    s.add("Dialogue", components=[
        ("Engine.Dialogue.ScriptPlayer", {"Scripts": SCRIPTS, "Storage": {"component": storage_id}}, player_id),
        ("Quillfen.Story.MarrowdaleVariableStorage", storage, storage_id),
        ("Quillfen.Story.MarrowdaleDialogRunner", {
            "DialogRunner": {"component": player_id}, "Inventory": asset("Bag"), "SaveManager": asset("SaveManager"),
            "AllEvents": asset("DialogEvents"), "DialogAudioController": "assets/audio/DialogueSpeech.asset"})])


# ---------------------------------------------------------------------------
# 2D encounters: the overlay, the fade layer, the farmer and the carter
# ---------------------------------------------------------------------------
#
# Walking up to the farmer or the carter fades the world to black and shows
# the encounter overlay: the other character's box at the top, the mother's
# and the child's below, three option buttons between them. Portraits come
# from tools/portraits (four expressions each); a picture cross-fades when a
# script raises its expression event ("FarmerGlad", ...) and the child's face
# follows her traits rising. A meeting happens once a run; a save remembers it
# through the visited nodes, so the second meeting after a continue is short.

SPEAKERS = ["Mother", "Child", "Farmer", "Carter"]
EXPRESSIONS = ["Neutral", "Worried", "Glad", "Angry"]
EXPRESSION_EVENTS = [who + face for who in SPEAKERS for face in EXPRESSIONS]
MEETINGS = [  # who, the node the meeting starts at, the distance at which she meets them, the name key
    ("Farmer", "FarmerMeeting_O", 2.8, "encounter.name.farmer"),
    ("Carter", "Carter_O", 2.8, "encounter.name.carter"),
]
ENCOUNTER_EVENTS = ["FarmerMet", "CarterMet", "EncounterOptionClicked", "EncounterStarting",
                    "EncounterStopping", "EncounterFadeToBlack", "EncounterEnded"]
BOX_TEXT = 40      # canvas units on a canvas 1080 units tall: about 2.5 mm on a 6-inch phone held sideways
OPTION_TEXT = 38
SAFE_SIDE, SAFE_EDGE = 96, 44   # margins clear of rounded corners and camera cut-outs


def portrait(name):
    return "assets/ui/portraits/%s.png" % name


def write_encounter_assets():
    """The encounter events and the portraits' expression bindings, one holder a face."""
    for event in ENCOUNTER_EVENTS + EXPRESSION_EVENTS:
        with open(os.path.join(HERE, event + ".asset"), "w") as f:
            f.write('{"type": "Quillfen.Events.GameEvent", "fields": {}}\n')
    child_traits = {"Glad": "PlayfulRise", "Angry": "AggressiveRise", "Neutral": "AnalyticalRise"}
    for who in SPEAKERS:
        bindings = [{"Event": asset(who + face), "Image": portrait(who + face)} for face in EXPRESSIONS]
        if who == "Child":  # her face follows her traits as the choices move them
            bindings += [{"Event": asset(e), "Image": portrait("Child" + face)} for face, e in child_traits.items()]
        with open(os.path.join(HERE, who + "Faces.asset"), "w") as f:
            json.dump({"type": "Quillfen.Animations.AnimationHolder", "fields": {"Animations": bindings}}, f, indent=1)
            f.write("\n")


def find_object(s, name):
    return next(o for o in s.objects if o["name"] == name)


def component_ref(s, obj, type_name):
    """A reference to an object's component, giving it an id when it has none."""
    c = next(c for c in obj["components"] if c["type"] == type_name)
    if "id" not in c:
        c["id"] = s.component_id()
    return {"component": c["id"]}


def add_portrait(s, parent, who, size, position):
    """A face that cross-fades between its expressions; the incoming one is drawn over it."""
    face = s.add(who + " Portrait", parent=parent, components=[
        rect((0, 0.5), (0, 0.5), (0, 0.5), (size, size), position),
        ("Engine.UI.Image", {"Sprite": portrait(who + "Neutral"), "RaycastTarget": False})])
    buffer_id = s.component_id()
    s.add("Incoming", parent=face, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#FFFFFF00", "RaycastTarget": False}, buffer_id)])
    find_object(s, who + " Portrait")["components"].append(s.component(
        ("Quillfen.Animations.CharacterFade", {"FadeTime": 2.5, "AnimationHolder": asset(who + "Faces"),
                                               "BufferImage": {"component": buffer_id}})))
    return face


def add_speech_box(s, parent, name, anchor, size, position, speakers):
    """A speaker's box: the line first among its children (the presenter types into the first text),
    then each speaker's portrait and name plate; more than one speaker share a box in turn."""
    box = s.add(name, parent=parent, components=[
        rect(anchor, anchor, anchor, size, position),
        ("Engine.UI.Image", {"Color": "#6E5634"}),
        ("Engine.UI.Button", {"Colors": {"NormalColor": "#FFFFFF", "PressedColor": "#E6DCCB",
                                         "DisabledColor": "#FFFFFF"}})])
    s.add("Fill", parent=box, components=[
        rect((0, 0), (1, 1), (0.5, 0.5), (-6, -6), (0, 0)),
        ("Engine.UI.Image", {"Color": "#161B21F2", "RaycastTarget": False})])
    left = 36 + 190 + 36
    s.add("Line", parent=box, components=[
        rect((0, 0), (1, 1), (0, 1), (-left - 36, -92), (left, -66)),
        text("", BOX_TEXT, "#F4EBDD", "Left", "Top")])
    groups = {}
    for who, key in speakers:
        group = s.add(who + " Speaking", parent=box, active=len(speakers) == 1, components=[stretch()])
        add_portrait(s, group, who, 190, (36, 0))
        s.add("Name", parent=group, components=[
            rect((0, 1), (1, 1), (0, 1), (-left - 36, 44), (left, -18))] + label(s, key, 30, "#E2B66E", "Left"))
        groups[who] = group
    return box, groups


def add_option_buttons(s, parent):
    container = s.add("Choices", parent=parent, active=False, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (1240, 400), (0, 24))])
    for i in range(3):
        button = s.add("Option %d" % (i + 1), parent=container, components=[
            rect((0.5, 1), (0.5, 1), (0.5, 1), (1240, 112), (0, -i * 144)),
            ("Engine.UI.Image", {"Color": "#8C5A2EF2"}),
            ("Engine.UI.Button", {"Colors": {"NormalColor": "#FFFFFF", "PressedColor": "#D9C2A3",
                                             "DisabledColor": "#B0A69A"}})])
        s.add("Words", parent=button, components=[
            rect((0, 0), (1, 1), (0.5, 0.5), (-64, -12), (0, 0)), text("", OPTION_TEXT, "#FFF6E8")])
    return container


def add_encounters(s):
    """The encounter canvas over the HUD: the fade layer, then the overlay; the manager and the meetings."""
    canvas = s.add("Encounter Screen", components=[
        ("Engine.UI.LayoutBox", {}),
        ("Engine.UI.Canvas", {"ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 1, "SortingOrder": 10})])
    fade_id, ui_id, manager_id = s.component_id(), s.component_id(), s.component_id()
    s.add("Fade Layer", parent=canvas, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#05070900", "RaycastTarget": False}, fade_id)])
    overlay = s.add("Encounter Overlay", parent=canvas, active=False, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#0A0D11E0"})])
    other, strangers = add_speech_box(s, overlay, "Other Box", (0.5, 1), (1500, 262), (0, -SAFE_EDGE),
                                      [(who, key) for who, _, _, key in MEETINGS])
    mom, _ = add_speech_box(s, overlay, "Mother Box", (0, 0), (860, 262), (SAFE_SIDE, SAFE_EDGE),
                            [("Mother", "encounter.name.mother")])
    son, _ = add_speech_box(s, overlay, "Child Box", (1, 0), (860, 262), (-SAFE_SIDE, SAFE_EDGE),
                            [("Child", "encounter.name.child")])
    choices = add_option_buttons(s, overlay)
    find_object(s, "Encounter Overlay")["components"].append(s.component(
        ("Quillfen.Story.MarrowdaleDialogUI2D", {
            "DialogContainer": {"object": choices}, "DialogMom": {"component": component_ref_of(s, mom)},
            "DialogSon": {"component": component_ref_of(s, son)},
            "DialogOther": {"component": component_ref_of(s, other)},
            "EndEncounterEvent": asset("EncounterEnded")}, ui_id)))
    encounters, listeners = [], []
    for who, node, distance, _ in MEETINGS:
        person = find_object(s, who)
        ai = component_ref(s, person, "Quillfen.AI.AIController")
        meeting = s.add(who + " Meeting", components=[("Quillfen.Events.ProximityEventInvoker", {
            "InRange": asset(who + "Met"), "ObjectA": {"Constant": {"object": person["id"]}},
            "ObjectB": {"UseVariable": True, "Variable": asset("PlayerObject")}, "Distance": constant(distance)})])
        encounters.append({"Event": asset(who + "Met"), "StartNode": node, "TopLayer": {"component": ui_id}})
        # the one met stands still and shows in the top box; once parted the meeting is over for the run
        show = [{"target": {"object": strangers[w]}, "method": "SetActive", "argument": w == who} for w in strangers]
        listeners += [
            ("Quillfen.Events.GameEventListener", {"Event": asset(who + "Met"), "Response": show + [
                {"target": ai, "method": "SetAI", "argument": False}]}),
            ("Quillfen.Events.GameEventListener", {"Event": asset(who + "Leaves"), "Response": [
                {"target": {"object": meeting}, "method": "SetActive", "argument": False},
                {"target": ai, "method": "SetAI", "argument": True}]})]
    s.add("Encounters", components=[
        ("Quillfen.Story.Encounter2DManager", {
            "OptionClicked": asset("EncounterOptionClicked"), "EncounterStarting": asset("EncounterStarting"),
            "EncounterStopping": asset("EncounterStopping"), "FadeLayer": {"component": fade_id},
            "FadeToBlack": 0.8, "FadeFromBlack": 0.8, "FadeToBlackEvent": asset("EncounterFadeToBlack"),
            "Encounters": encounters}, manager_id)] + listeners)


# ---------------------------------------------------------------------------
# Encounters in the world: speech bubbles over the speakers, and two strangers
# ---------------------------------------------------------------------------
#
# In the world, dialogue is shown in speech bubbles over the speakers' heads:
# a cream panel with a tail down to the speaker, typed out word by word and
# confirmed with a tap on it; the mother's choices are buttons in a bubble of
# her own above the bag. Two strangers are placed on the road when the mother
# comes near: the tinker at the bend past the carter's rounds, met when anyone
# steps into the crossroads (a randomized trigger: once a run), and the
# pilgrim on the way to the house, who asks for bread; tapping the bread in the
# bag while she asks starts her encounter. Scripts: content/dialogue/Strangers.dialogue.

BUBBLE_SIZE = (600, 176)     # the panel, canvas units (1080 tall): about 3.5 cm across a 6-inch phone
BUBBLE_TAIL = 40             # the tail below the panel, down to the point over the speaker's head
BUBBLE_TEXT = 32
CHOICE_SIZE = (520, 104)   # two lines of option text each
STRANGERS = {  # who, where they stand (x, side of the road), which way they face (degrees)
    "Tinker": (30.0, 2.2, 200.0),
    "Pilgrim": (-19.0, 2.0, 160.0),
}
WORLD_ENCOUNTER_EVENTS = ["TinkerMet", "PilgrimAsks", "PilgrimPasses", "PilgrimGetsBread"]
ENCOUNTER_TEMPLATES = "assets/encounters/%s.template"
NO_QUERIES = 2  # the layer taps pass through: a tap inside a trigger volume reaches the ground


def rounded_rect_rows(width, height, radius, fill, edge, border):
    """RGBA rows of a rounded rectangle with an edge line, its rim anti-aliased."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            cx = min(max(x + 0.5, radius), width - radius)
            cy = min(max(y + 0.5, radius), height - radius)
            d = radius - math.hypot(x + 0.5 - cx, y + 0.5 - cy)  # inside distance to the rim
            alpha = max(0.0, min(1.0, d + 0.5))
            inner = max(0.0, min(1.0, d - border + 0.5))
            c = [round(edge[i] + (fill[i] - edge[i]) * inner) for i in range(3)]
            row += c + [round(255 * alpha)]
        rows.append(row)
    return rows


def tail_rows(width, height, fill, edge, border):
    """A tail pointing down: a triangle from the full top edge to a point at the bottom middle."""
    rows = []
    for y in range(height):
        row = []
        half = (width / 2) * (1 - (y + 0.5) / height)  # half-width at this row
        for x in range(width):
            d = half - abs(x + 0.5 - width / 2)
            alpha = max(0.0, min(1.0, d + 0.5))
            inner = max(0.0, min(1.0, d - border + 0.5))
            c = [round(edge[i] + (fill[i] - edge[i]) * inner) for i in range(3)]
            row += c + [round(255 * alpha)]
        rows.append(row)
    # the top row carries on the panel's fill over its edge line
    return rows


def write_bubble_pictures():
    ui = os.path.join(CONTENT, "assets", "ui")
    cream, brown = (251, 245, 233), (110, 86, 52)
    w, h = BUBBLE_SIZE
    write_png(os.path.join(ui, "Bubble.png"), w, h, rounded_rect_rows(w, h, 34, cream, brown, 4))
    write_png(os.path.join(ui, "BubbleTail.png"), 48, BUBBLE_TAIL + 6, tail_rows(48, BUBBLE_TAIL + 6, cream, brown, 4))
    cw, ch = CHOICE_SIZE
    write_png(os.path.join(ui, "BubbleButton.png"), cw, ch, rounded_rect_rows(cw, ch, 30, (255, 255, 255),
                                                                              (200, 190, 176), 3))


def stranger_spot(who):
    x, side, yaw = STRANGERS[who]
    z = road_z(x) + side
    return (x, height_at(x, z), z), yaw


def road_spot(who):
    """The middle of the road beside where a stranger stands."""
    x = STRANGERS[who][0]
    z = road_z(x)
    return (x, height_at(x, z), z)


def write_encounter_template(who):
    """A stranger standing on the road: the model of tools/charactermodel, standing by motion matching over
    its own clips, and the point over the head the other's bubble floats over."""
    t = Scene()
    movement_id = t.component_id()
    animation, animator_id = character_animation(t, who, movement_id)
    # standing, they talk: the search keeps to the talking clip's flow, hands coming up as they explain
    talk = "assets/animation/%sTalk.moclip" % who
    for c in animation:
        if c[0] == "Quillfen.MotionMatching.MoMaAnimator":
            c[1]["CurrentClip"] = talk
        if c[0] == "Quillfen.MotionMatching.MotionMatching":
            c[1]["IdleDB"] = [talk] + c[1]["IdleDB"]
    height = {"Tinker": 1.76, "Pilgrim": 1.64}[who]
    # no collider: taps on the stranger go through to the ground, and the crossroads is not set off by its own stranger
    root = t.add(who, euler=(0, stranger_spot(who)[1], 0), components=[walker(1.3) + (movement_id,)] + animation +
                 [("DialogEncounter", {})])
    add_hip_reference(t, root, animator_id)
    t.add("Bubble Anchor", (0, height + 0.3, 0), parent=root, components=[("Quillfen.Encounters.BubbleSpeaker", {})])
    folder = os.path.join(CONTENT, "assets", "encounters")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, who + ".template"), "w") as f:
        json.dump({"objects": t.objects}, f, separators=(",", ":"))
        f.write("\n")


def write_world_encounter_assets():
    for event in WORLD_ENCOUNTER_EVENTS:
        with open(os.path.join(HERE, event + ".asset"), "w") as f:
            f.write('{"type": "Quillfen.Events.GameEvent", "fields": {}}\n')
    with open(os.path.join(HERE, "MetOnTheRoad.asset"), "w") as f:
        f.write('{"type": "Quillfen.Encounters.TriggeredEncounters", "fields": {}}\n')
    write_bubble_pictures()
    for who in STRANGERS:
        write_encounter_template(who)


def add_bubble(s, parent, name, target):
    """A speaker's bubble: the line panel with its tail (its pivot the tail's point) and an empty choice place."""
    w, h = BUBBLE_SIZE
    bubble_id, words_id = s.component_id(), s.component_id()
    root = s.add(name, parent=parent, components=[stretch()])
    line = s.add("Bubble Line", parent=root, active=False, components=[
        rect((0, 0), (0, 0), (0.5, 0), (w, h + BUBBLE_TAIL), (0, 0)),
        ("Engine.UI.Button", {"Colors": {"NormalColor": "#FFFFFF", "PressedColor": "#E6DCCB"},
                              "OnClick": [{"target": {"component": bubble_id}, "method": "Confirm"}]})])
    s.add("Panel", parent=line, components=[
        rect((0, 1), (1, 1), (0.5, 1), (0, h), (0, 0)), ("Engine.UI.Image", {"Sprite": "assets/ui/Bubble.png"})])
    s.add("Tail", parent=line, components=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (48, BUBBLE_TAIL + 6), (0, 0)),
        ("Engine.UI.Image", {"Sprite": "assets/ui/BubbleTail.png", "RaycastTarget": False})])
    s.add("Words", parent=line, components=[
        rect((0, 1), (1, 1), (0.5, 1), (-56, h - 36), (0, -18)),
        text("", BUBBLE_TEXT, "#2B2118", "Center", "Middle") + (words_id,)])
    # the choices stand at the right, clear of the speakers in the middle of the picture and of the bag below;
    # the pivot in the middle, as the kid's bubble steps aside from the middle of the mother's
    width = CHOICE_SIZE[0] + 40
    choices = s.add("Bubble Choices", parent=root, active=False, components=[
        rect((1, 0.5), (1, 0.5), (0.5, 0.5), (width, 3 * CHOICE_SIZE[1] + 2 * 16 + 40), (-SAFE_SIDE - width / 2, 0))])
    fields = {"CurrentType": "Speech", "DialogContainer": {"object": line}, "ChoiceContainer": {"object": choices},
              "DialogButtonText": {"component": words_id}, "ChoiceButtons": []}
    if target:  # the other's is taken by whoever is placed (BubbleSpeaker)
        fields["Target"] = {"object": target}
    find_object(s, name)["components"].append(s.component(("Quillfen.Encounters.SpeechBubbles", fields, bubble_id)))
    return root, bubble_id, choices


def add_choice_buttons(s, bubble_root, bubble_id, choices, layout_id):
    """The mother's choice bubble above the bag: three buttons, each picking its option through the layout."""
    s.add("Panel", parent=choices, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#10161CD0", "RaycastTarget": False})])
    buttons = []
    for i in range(3):
        b = s.add("Choice %d" % (i + 1), parent=choices, components=[
            rect((0.5, 1), (0.5, 1), (0.5, 1), CHOICE_SIZE, (0, -20 - i * (CHOICE_SIZE[1] + 16))),
            ("Engine.UI.Image", {"Sprite": "assets/ui/BubbleButton.png", "Color": "#8C5A2E"}),
            ("Engine.UI.Button", {"Colors": {"NormalColor": "#FFFFFF", "PressedColor": "#D9C2A3"},
                                  "OnClick": [{"target": {"component": layout_id}, "method": "ConfirmChoice",
                                               "argument": i}]})])
        s.add("Words", parent=b, components=[
            rect((0, 0), (1, 1), (0.5, 0.5), (-40, -8), (0, 0)), text("", 30, "#FFF6E8")])
        buttons.append(b)
    for c in find_object(s, "Mother Bubble")["components"]:
        if c.get("id") == bubble_id:
            c["fields"]["ChoiceButtons"] = [{"object": b} for b in buttons]
    return buttons


def add_world_encounters(s):
    """The bubble canvas, the layout and the 3D presenter, the strangers' placements and triggers."""
    mother, child = find_object(s, "PlayerController"), find_object(s, "Child")
    mother_head = s.add("Bubble Anchor", (0, 1.95, 0), parent=mother["id"])
    child_head = s.add("Bubble Anchor", (0, 1.4, 0), parent=child["id"])
    canvas = s.add("Bubble Screen", components=[
        ("Engine.UI.LayoutBox", {}),
        ("Engine.UI.Canvas", {"ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 1, "SortingOrder": 5})])
    shown = s.add("Speech Bubbles", parent=canvas, active=False, components=[stretch()])
    layout_id, ui_id = s.component_id(), s.component_id()
    # the mother's last, so her choices are drawn over (and take the taps before) the others' lines
    _, other_bubble, _ = add_bubble(s, shown, "Other Bubble", None)
    _, child_bubble, _ = add_bubble(s, shown, "Child Bubble", child_head)
    mother_root, mother_bubble, choices = add_bubble(s, shown, "Mother Bubble", mother_head)
    buttons = add_choice_buttons(s, mother_root, mother_bubble, choices, layout_id)
    s.add("Bubble Layout", components=[
        ("Quillfen.Story.DialogManager", {"MotherDialog": {"component": mother_bubble},
                                          "KidDialog": {"component": child_bubble},
                                          "OtherDialog": {"component": other_bubble}, "ScreenMargin": 24}, layout_id),
        ("Quillfen.Story.MarrowdaleDialogUI3D", {"DialogContainer": {"object": shown},
                                                "OptionButtons": [{"component": component_ref_of(s, b)} for b in buttons],
                                                "DialogManager": {"component": layout_id}, "Wait": 0.6}, ui_id)])
    starts = [("TinkerMet", "Tinker_O"), ("PilgrimAsks", "PilgrimAsks_O"), ("PilgrimGetsBread", "PilgrimBread_O")]
    s.add("World Encounters", components=[("Quillfen.Encounters.StartEncounter", {"Encounters": [
        {"StartEncounterEvent": asset(e), "StartNode": node, "DialogUI": {"component": ui_id}} for e, node in starts]})])

    # the tinker, placed at the bend; anyone stepping into the crossroads meets him, once a run
    spot, _ = stranger_spot("Tinker")
    s.add("Tinker Roadside", spot, layer=NO_QUERIES, components=[
        ("Engine.Physics.SphereCollider", {"IsTrigger": True, "IsStatic": True, "Radius": 14}),
        ("Quillfen.Encounters.EncounterPlacement", {"EncounterEvent": asset("TinkerMet"),
                                                    "Encounter": ENCOUNTER_TEMPLATES % "Tinker"})])
    s.add("Crossroads", road_spot("Tinker"), layer=NO_QUERIES, components=[
        ("Engine.Physics.SphereCollider", {"IsTrigger": True, "IsStatic": True, "Radius": 3.5}),
        ("Quillfen.Encounters.RandomizedEventTrigger", {"EncounterEvents": [asset("TinkerMet")],
                                                        "TriggeredEncounters": asset("MetOnTheRoad")})])

    # the pilgrim, on the way to the house: close by she asks for bread, and while she asks a tap on the bread
    # in the bag offers it; once given, she stays and asks no more
    spot, _ = stranger_spot("Pilgrim")
    s.add("Pilgrim Roadside", spot, layer=NO_QUERIES, components=[
        ("Engine.Physics.SphereCollider", {"IsTrigger": True, "IsStatic": True, "Radius": 12}),
        ("Quillfen.Encounters.EncounterPlacement", {"EncounterEvent": asset("PilgrimGetsBread"),
                                                    "Encounter": ENCOUNTER_TEMPLATES % "Pilgrim"})])
    asking = s.add("Pilgrim Asks", road_spot("Pilgrim"), layer=NO_QUERIES, components=[
        ("Engine.Physics.SphereCollider", {"IsTrigger": True, "IsStatic": True, "Radius": 3.5}),
        ("Quillfen.Events.TriggerVolumeEventInvoker", {"OnEnter": asset("PilgrimAsks"),
                                                       "OnExit": asset("PilgrimPasses"), "RequireTag": "Player"})])
    taps = []
    for i in range(5):
        slot = find_object(s, "Slot %d" % (i + 1))
        tap_id = s.component_id()
        slot["components"].insert(0, {"type": "Quillfen.Encounters.StartEncounterOnItemInInventory", "id": tap_id,
                                      "enabled": False, "fields": {
                                          "Inventory": asset("Bag"), "Item": "assets/items/Bread.asset",
                                          "EncounterEvent": asset("PilgrimGetsBread")}})
        taps.append(tap_id)

    def offer(on):
        return [{"target": {"component": t}, "method": "SetEnabled", "argument": on} for t in taps]
    s.add("Pilgrim Offer", components=[
        ("Quillfen.Events.GameEventListener", {"Event": asset("PilgrimAsks"), "Response": offer(True)}),
        ("Quillfen.Events.GameEventListener", {"Event": asset("PilgrimPasses"), "Response": offer(False)}),
        ("Quillfen.Events.GameEventListener", {"Event": asset("PilgrimGetsBread"), "Response": offer(False) + [
            {"target": {"object": asking}, "method": "SetActive", "argument": False}]})])


def component_ref_of(s, object_id):
    """The id of the button on a speech box."""
    return component_ref(s, next(o for o in s.objects if o["id"] == object_id), "Engine.UI.Button")["component"]


# ---------------------------------------------------------------------------
# Characters: skinned models posed by the pose animator
# ---------------------------------------------------------------------------

def gait_cycle_frames(body):
    """Frames of one gait cycle of a body's walk: its walk clip holds three cycles and the closing frame."""
    with open(os.path.join(CONTENT, "assets", "animation", body + "Walk.moclip"), "rb") as f:
        head = f.read(16)
    frames = struct.unpack_from("<I", head, 12)[0]
    return (frames - 1) // 3


def character_animation(s, body, movement_id=None):
    """The skinned model (tools/charactermodel), its skeleton and the pose animator
    playing the clips of tools/motionclips. A character that walks has its motion
    chosen by the motion search; one that only stands plays its standing clip.
    Returns the components and the animator's id."""
    animator_id = s.component_id()
    clip = "assets/animation/%s%s.moclip"
    if movement_id is not None:
        # The candidates of a search are one gait cycle from the frame
        # played, so every phase of the walk is on offer and the frame played
        # itself (cost 0 against its own pose) keeps a steady walk going; the
        # clips' flat directions are those of their recording, so only clips
        # recorded heading straight ahead are searched.
        chooser = ("Quillfen.MotionMatching.MotionMatching", {
            "Character": {"component": movement_id}, "Animator": {"component": animator_id},
            "IdleDB": [clip % (body, "Idle")], "LocomotionDB": [clip % (body, "Walk")],
            "QueryFrequency": 0.25, "FrameSearchOffset": 0, "FrameSearchRange": gait_cycle_frames(body) + 1,
            "Responsivness": 0.3})
    else:
        chooser = ("Quillfen.MotionMatching.WalkOrStand", {
            "Animator": {"component": animator_id}, "Idle": clip % (body, "Idle"), "Walk": clip % (body, "Walk")})
    # After the animator: a planted foot stays where it came down through starts, stops and turns.
    return [("Engine.SkinnedMeshRenderer", {"Mesh": "assets/characters/%s.skinmesh" % body}),
            ("Engine.Skeleton", {}),
            ("Quillfen.MotionMatching.MoMaAnimator", {"CurrentClip": clip % (body, "Idle"), "PlayAnimation": True},
             animator_id),
            ("Engine.FootLock", {"LockFeet": True, "ReleaseTime": 0.05, "MaxPinDistance": 0.3}),
            chooser], animator_id


def add_hip_reference(s, owner, animator_id):
    """The animator's heading reference: an empty object beside the rig, under the character."""
    ref = s.add("HipReference", parent=owner)
    for o in s.objects:
        for c in o["components"]:
            if c.get("id") == animator_id:
                c["fields"]["HipReference"] = {"object": ref}


# ---------------------------------------------------------------------------
# What the player is told: where the mother heads, a tap out of reach, a save,
# who died (the texts are the translation tables' keys).
# ---------------------------------------------------------------------------


def note(s, canvas, name, key, anchor, size, position, upright_at=None):
    """A short note on the HUD, hidden until its event shows it; `upright_at` (anchor, size, position)
    places it on a screen taller than wide."""
    placement = [rect(anchor, anchor, anchor, size, position)]
    if upright_at:
        placement.append(upright(upright_at[0], upright_at[0], upright_at[0], upright_at[1], upright_at[2]))
    panel = s.add(name, parent=canvas, active=False, components=placement + [
        ("Engine.UI.Image", {"Color": "#10161CC0", "RaycastTarget": False})])
    s.add("Words", parent=panel, components=[stretch()] + label(s, key, 30, "#F4EBDD"))
    return panel


def find_component(s, object_id, type_name):
    for o in s.objects:
        if o["id"] == object_id:
            return next(c for c in o["components"] if c["type"] == type_name)
    raise KeyError(object_id)


def add_feedback(s, canvas, death, mother, movement_id):
    find_component(s, mother, "Quillfen.Player.CharacterMovement")["fields"]["UnreachableEvent"] = asset("Unreachable")
    # the destination: a flat target on the ground, drawn unlit so it reads in the evening light
    marker = s.add("Destination Marker", active=False)
    s.add("Ring", scale=(1.3, 0.012, 1.3), parent=marker, components=[mesh("Cylinder", "MarkerRing", False)])
    s.add("Band", (0, 0.004, 0), scale=(0.9, 0.012, 0.9), parent=marker,
          components=[mesh("Cylinder", "MarkerBand", False)])
    s.add("Dot", (0, 0.008, 0), scale=(0.4, 0.012, 0.4), parent=marker,
          components=[mesh("Cylinder", "MarkerRing", False)])
    saved = note(s, canvas, "Saved Note", "saved_note", (1, 1), (200, 60), (-MARGIN, -122))
    # below the hint panel, over the world, where no panel of the HUD ever covers it
    unreachable = note(s, canvas, "Unreachable Note", "tap_unreachable", (0.5, 1), (560, 72), (0, -190),
                       ((0.5, 1), (560, 72), (0, -460)))
    lines = {}
    for who, key in (("Mother", "death_mother"), ("Child", "death_child")):
        lines[who] = s.add(who + " Died", parent=death, active=False, components=[
            rect((0.05, 0.5), (0.95, 0.5), (0.5, 0.5), (0, 56), (0, -22))] + label(s, key, 38, "#E8A87C"))
    s.add("Feedback", components=[
        ("Quillfen.Player.DestinationMarker", {"Movement": {"component": movement_id}, "Marker": {"object": marker},
                                               "Lift": 0.03}),
        ("Quillfen.UI.EventNote", {"Event": asset("Saved"), "Panel": {"object": saved}, "ShowSeconds": 1.6}),
        ("Quillfen.UI.EventNote", {"Event": asset("Unreachable"), "Panel": {"object": unreachable},
                                   "ShowSeconds": 1.2}),
        ("Quillfen.Events.GameEventListener", {"Event": asset("MotherDied"), "Response": [
            {"target": {"object": lines["Mother"]}, "method": "SetActive", "argument": True}]}),
        ("Quillfen.Events.GameEventListener", {"Event": asset("ChildDied"), "Response": [
            {"target": {"object": lines["Child"]}, "method": "SetActive", "argument": True}]})]
        + fed_reactions(s))


def fed_reactions(s):
    """The one who ate looks up at the player (towards the camera) for a moment."""
    named = {o["name"]: o["id"] for o in s.objects if o["name"] in ("PlayerController", "Child", "Main Camera")}
    return [("Quillfen.UI.FedReaction", {"Fed": [item_asset(e) for e in events], "Body": {"object": named[who]},
                                         "LookAt": {"object": named["Main Camera"]}, "LookSeconds": 1.4,
                                         "TurnSpeed": 5})
            for who, events in (("PlayerController", ("FedMother", "FedBoth")), ("Child", ("FedChild", "FedBoth")))]


def add_store_damaged_note(s, canvas):
    """A note at the start when the saved game could not be read and a fresh one begins: the save
    store raises its event when the scene's start loads it, by which time this note listens."""
    panel = note(s, canvas, "Store Damaged Note", "settings_damaged", (0.5, 0.5), (1320, 80), (0, 120),
                 ((0.5, 0.5), (960, 120), (0, 120)))
    s.add("Store Damaged Feedback", components=[
        ("Quillfen.UI.EventNote", {"Event": asset("StoreDamaged"), "Panel": {"object": panel}, "ShowSeconds": 6})])


# ---------------------------------------------------------------------------
# The world's edge: the walk keeps well inside the field
# ---------------------------------------------------------------------------

# The camera follows from about 57 m behind the mother, looking along -x; at the top of the screen it sees
# the ground some 60 m beyond her and 37 m to either side. The walkable ground ends where that view still
# falls on the field.
WALK_X = (-50.0, 95.0)
WALK_Z = (-95.0, 65.0)


def add_world_edge(s):
    """Unwalkable land round the walk: boxes the navigation bake cuts out, on the layer taps pass through, so
    a tap out there reaches the ground beneath and is signed as out of reach."""
    edge = -ORIGIN + 2  # a little past the field
    low, high = -5.0, 25.0  # below and above every height of the field
    parts = [("West", (-edge, WALK_X[0]), (-edge, edge)), ("East", (WALK_X[1], edge), (-edge, edge)),
             ("South", WALK_X, (-edge, WALK_Z[0])), ("North", WALK_X, (WALK_Z[1], edge))]
    parent = s.add("World Edge")
    for name, (x0, x1), (z0, z1) in parts:
        s.add(name + " Edge", ((x0 + x1) / 2, (low + high) / 2, (z0 + z1) / 2), parent=parent, layer=2,
              components=[("Engine.Physics.BoxCollider", {"IsStatic": True, "Size": [x1 - x0, high - low, z1 - z0]}),
                          ("Engine.NavSurface", {"Area": "Not Walkable"})])


def add_outskirts(s, parent):
    """Woods and stones out towards the world's edge, where the walk ends: the land goes on being land.
    A random of its own, so the scenery nearer the houses stays as it is."""
    rng = random.Random(23)
    add_groves(s, parent, rng, [  # west of the walk the camera looks over them: far enough not to hide her
        ((-76, -50), 10, 6, ["pine", "pine", "oak"]),
        ((-74, 28), 9, 5, ["pine", "oak"]),
        ((-76, -80), 10, 5, ["pine"]),
        ((104, -22), 10, 6, ["pine", "oak"]),
        ((102, 22), 10, 5, ["pine", "birch"]),
        ((100, -64), 10, 5, ["pine"]),
        ((-34, 70), 12, 7, ["pine", "pine", "birch"]),
        ((8, 72), 14, 7, ["pine", "oak"]),
        ((48, 70), 14, 7, ["pine", "birch", "oak"]),
        ((84, 62), 10, 5, ["pine"]),
        ((62, 18), 10, 4, ["oak", "birch"]),
        ((70, -40), 12, 5, ["pine", "oak"]),
        ((30, -72), 12, 5, ["pine", "birch"]),
        ((-28, -78), 12, 5, ["oak", "pine"]),
    ])
    for _ in range(26):
        x, z = rng.uniform(-48, 92), rng.uniform(-92, 62)
        far_from_houses = math.hypot(x - HOUSE[0], z - HOUSE[1]) > 40 and math.hypot(x, z) > 40
        if far_from_houses and road_distance(x, z) > 4:
            add_rock(s, parent, rng, x, z)


def add_telemetry(s, mother):
    """The mother's walk as position traces in the data directory, one line per scene played."""
    for o in s.objects:
        if o["id"] == mother:
            o["components"].append({"type": "Quillfen.Telemetry.PositionTelemetry", "fields": {
                "traceFrequency": 2, "positionFormat": ["X", "Z"], "sendTraceOnDestroy": True}})


def ground_renderer():
    """The ground's renderer. The meadow's hills are too gentle to shade one
    another under the evening sun, and as a caster the field would fill the
    whole shadow map every frame, so the ground only receives shadows."""
    return {"Mesh": "assets/game/Terrain.glb", "Material": asset("Ground"), "CastShadows": False}


# ---------------------------------------------------------------------------
# Sound: the audio manager and its bindings, the ambience's zones, footsteps,
# low health and the listener
# ---------------------------------------------------------------------------

AUDIO_DIR = os.path.join(CONTENT, "assets", "audio")
WALKERS = ["PlayerController", "Child", "Farmer", "Carter", "Herbwife"]  # every character that walks
VILLAGE = (-30.0, 6.0)    # the village lies past the house, where the road leaves the meadow
BRIDGE = (-96.0, 12.0)    # the village's bridge, whose distance the village's murmur follows


def audio_asset(name):
    return "assets/audio/%s.asset" % name


def write_audio_asset(name, type_name, fields):
    os.makedirs(AUDIO_DIR, exist_ok=True)
    with open(os.path.join(AUDIO_DIR, name + ".asset"), "w") as f:
        json.dump({"type": type_name, "fields": fields}, f, indent=1)
        f.write("\n")
    return audio_asset(name)


def write_png(path, width, height, rgba_rows):
    """An 8-bit RGBA PNG, rows from the top."""
    import zlib
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_blend_zones(size=64):
    """The ambience's zones over the whole field: red near the village, green on the open meadow, blue by
    the pond, alpha on the road. Row 0 is the field's far (+z) edge."""
    rows = []
    for j in range(size):
        z = ORIGIN + (size - 1 - j + 0.5) * SIZE / size
        row = []
        for i in range(size):
            x = ORIGIN + (i + 0.5) * SIZE / size
            village = 1 - smoothstep(10.0, 55.0, math.hypot(x - VILLAGE[0], z - VILLAGE[1]))
            water = 1 - smoothstep(POND_RADIUS, POND_RADIUS + 25.0, math.hypot(x - POND[0], z - POND[1]))
            road = 1 - smoothstep(2.0, 4.0, road_distance(x, z))
            meadow = max(0.0, 1 - 0.7 * village - 0.5 * road)
            row += [round(255 * max(0.0, min(1.0, v))) for v in (village, meadow, water, road)]
        rows.append(row)
    write_png(os.path.join(AUDIO_DIR, "BlendZones.png"), size, size, rows)
    return "assets/audio/BlendZones.png"


def add_sound(s):
    """The audio manager with its storage, the ambience and its zones, the score, every walker's footsteps, the
    road's surface, low health, the interface's clicks and the listener on the camera."""
    os.makedirs(AUDIO_DIR, exist_ok=True)
    by_name = {o["name"]: o for o in s.objects}
    manager_slot = write_audio_asset("AudioManagerObject", "Quillfen.Data.GameObjectVariable", {})
    events = {}

    def event(name):
        events[name] = write_audio_asset(name, "Quillfen.Events.GameEvent", {})
        return events[name]

    def post(name, sound_event, target=manager_slot, stops=None):
        fields = {"Event": sound_event, "GameObjectTarget": target}
        if stops:
            fields.update({"StopEvents": stops, "StopFadeoutTime": 4000, "StopFadeOutCurve": "SCurve"})
        return write_audio_asset(name, "Quillfen.Audio.AudioEvent", fields)

    def surface(name, switch, target):
        return write_audio_asset(name, "Quillfen.Audio.AudioSwitch",
                                 {"Switch": {"Group": "Surface", "Switch": switch}, "GameObjectTarget": target})

    groups = []
    # Existing game events that have a sound.
    for game_event, action, sound_event in (("BagChanged", "BagChangedCue", "Play_BagAdded"),
                                            ("BagFull", "BagFullCue", "Play_BagFull"),
                                            ("BagTooHeavy", "BagTooHeavyCue", "Play_BagTooHeavy")):
        groups.append({"Event": asset(game_event), "Actions": [post(action, sound_event)]})
    groups.append({"Event": item_asset("ItemDropped"), "Actions": [post("BagDroppedCue", "Play_BagDropped")]})
    ambience_stops = write_audio_asset("AmbienceStops", "Quillfen.Data.GameEventSet", {"Items": [asset("Died")]})
    groups.append({"Event": asset("Died"), "Actions": [post("DeathSting", "Play_Death")]})
    groups.append({"Event": event("AmbienceStart"), "Actions": [
        post("Countryside", "Play_Ambience", stops=ambience_stops), post("WelcomeSting", "Play_Welcome"),
        post("Score", "Play_Music")]})
    groups.append({"Event": event("UIClicked"), "Actions": [post("Click", "Play_UIClick")]})

    # Footsteps of every walker, each on its own object (the movement fills its slot), on grass or road.
    road_entered, road_left = event("MotherOnRoad"), event("MotherOffRoad")
    for who in WALKERS:
        o = by_name[who]
        slot = asset("PlayerObject") if who == "PlayerController" else write_audio_asset(
            who + "Object", "Quillfen.Data.GameObjectVariable", {})
        step = event(who + "Footstep")
        movement = next(c for c in o["components"] if c["type"] == "Quillfen.Player.CharacterMovement")
        movement["fields"]["PositionOfPlayer"] = slot
        # the feet plant where the walking clip the animator plays flags them
        frames = s.component_id()
        animator = next(c for c in o["components"] if c["type"] == "Quillfen.MotionMatching.MoMaAnimator")
        o["components"] += [s.component(("Quillfen.Audio.AnimatorFootsteps",
                                         {"Animator": {"component": animator["id"]}}, frames)),
                            s.component(("Quillfen.Audio.FootstepFromAnimation",
                                         {"FootStepEvent": step, "Animator": {"component": frames}}))]
        groups.append({"Event": step, "Actions": [post(who + "Step", "Play_Footstep", target=slot)]})
        if who == "PlayerController":
            groups.append({"Event": road_entered, "Actions": [surface("MotherOnRoadSurface", "Road", slot)]})
            groups.append({"Event": road_left, "Actions": [surface("MotherOffRoadSurface", "Grass", slot)]})

    storage = write_audio_asset("AudioStorage", "Quillfen.Audio.AudioEventManagerStorage",
                                {"RTPCs": [], "ListenerGroups": groups, "ManagerObject": manager_slot})
    write_audio_asset("DialogueSpeech", "Quillfen.Audio.AudioDialogueStartStopController", dict(
        {"MotherSwitch": {"Group": "Speaker", "Switch": "Mom"}, "KidSwitch": {"Group": "Speaker", "Switch": "Kid"},
         "DialogBreakEvent": "Play_SpeechBreak", "DialogEndEvent": "Play_SpeechEnd"},
        **{"%sEmotionSwitch" % m: {"Group": "Mood", "Switch": m} for m in
           ("Neutral", "Aggressive", "Analytical", "Playful")},
        **{"DialogueLength%dEvent" % g: "Play_Speech%d" % g for g in range(1, 6)}))

    ambience = s.component_id()
    # First among the sound's objects: the bank loads as it wakes, before anything is posted.
    s.objects.insert(0, {"id": s.new_id(), "name": "Audio", "position": [0, 0, 0], "components": [
        s.component(("Engine.Audio.SoundBankLoader", {"Banks": ["audio/Game.audiobank"]})),
        s.component(("Quillfen.Audio.AudioEventManager", {"Storage": storage})),
        s.component(("Quillfen.Audio.AudioAmbienceController", {"StartVillageAmbienceWithoutTutorial": [
            {"target": {"asset": events["AmbienceStart"]}, "method": "Raise"}]}, ambience)),
        s.component(("Quillfen.OnStartResponse", {"Response": [
            {"target": {"component": ambience}, "method": "StartVillageAmbience"}]})),
        s.component(("Quillfen.Audio.AudioMomOrKidLowHealth", {
            "threshold": 20, "momLowHealthEvent": "Play_MomLowHealth", "kidLowHealthEvent": "Play_KidLowHealth",
            "lowHealthState": {"Group": "Health", "State": "Low"},
            "normalHealthState": {"Group": "Health", "State": "Normal"},
            "momHealth": asset("PlayerHealth"), "kidHealth": asset("KidHealth")})),
        s.component(("Quillfen.Audio.AudioDistanceToPallisade", {"RTPC": "VillageDistance",
                                                                 "PlayerObject": asset("PlayerObject")}))]})
    s.add("Bridge", (BRIDGE[0], height_at(*BRIDGE), BRIDGE[1]))
    s.add("Ambience Zones", (0, 0, 0), scale=(SIZE, 40, SIZE), components=[
        ("Quillfen.Audio.EnviromentalAmbiance", {"BlendZones": write_blend_zones(), "RedChannel": "ZoneVillage",
                                                 "GreenChannel": "ZoneMeadow", "BlueChannel": "ZoneWater",
                                                 "AlphaChannel": "ZoneRoad"})])

    # The road's surface: one thin trigger sheet a little above the road, out of the taps' way.
    road = by_name["Road"]
    sheet = next(c for c in road["components"] if c["type"] == "Engine.Physics.MeshCollider")["fields"]
    lifted = [[v[0], round(v[1] + 0.35, 3), v[2]] for v in sheet["Vertices"]]
    s.add("Road Surface", layer=2, components=[
        ("Engine.Physics.MeshCollider", {"Vertices": lifted, "Triangles": sheet["Triangles"], "IsTrigger": True,
                                         "IsStatic": True}),
        ("Quillfen.Events.TriggerVolumeEventInvoker", {"OnEnter": road_entered, "OnExit": road_left,
                                                       "RequireTag": "Player"})])

    # Every button clicks; the camera hears the world.
    for o in s.objects:
        for c in o["components"]:
            if c["type"] == "Engine.UI.Button":
                c["fields"].setdefault("OnClick", []).append({"target": {"asset": events["UIClicked"]},
                                                              "method": "Raise"})
    camera = by_name["Main Camera"]
    camera["components"].append(s.component(("Engine.Audio.SoundListener", {})))


def build():
    rng = random.Random(9)
    s = Scene()
    mother_pos = (2.0, height_at(2.0, 0.0), 0.0)
    child_pos = (3.1, height_at(3.1, -1.3), -1.3)
    offset = (54.87, 25.6, -17.2)
    yaw = math.degrees(math.atan2(-offset[0], -offset[2]))

    survival = {"reset": s.component_id(), "loader": s.component_id()}
    movement_id, handler_id = s.component_id(), s.component_id()
    s.movement_id = movement_id
    tutorial_id = s.component_id()

    s.add("Save Store", components=[("Quillfen.OnStartResponse", {"Response": [
        {"target": {"asset": asset("SaveManager")}, "method": "Init", "argument": "Auto"}]})])
    mother_animation, mother_animator = character_animation(s, "Mother", movement_id)
    child_movement_id = s.component_id()  # her CharacterMovement comes with her follow tree (add_people)
    child_animation, child_animator = character_animation(s, "Child", child_movement_id)
    mother = s.add("PlayerController", mother_pos, euler=(0, 300, 0), tag="Player", components=[
        ("Engine.Physics.CapsuleCollider", {"Radius": 0.3, "Height": 1.7, "Center": [0, 0.85, 0]}),
        ("Quillfen.Player.CharacterMovement", {
            "MovementSpeed": constant(1.8), "RotationSpeed": constant(7),
            # from standing she is at full pace in 0.3 s, while the blend into the walk plays
            "Acceleration": 6, "TrajectoryLength": 9,
            "waypointDeadzone": 0.2, "PositionOfPlayer": asset("PlayerObject"), "SaveManager": asset("SaveManager")},
         movement_id),
        ("Quillfen.Player.PlayerInputHandler", {"MovementController": {"component": movement_id},
                                                "NavMeshCalculationFrequency": 0.25}, handler_id)]
        + mother_animation)
    child = s.add("Child", child_pos, euler=(0, 290, 0), components=[
        ("Engine.Physics.CapsuleCollider", {"Radius": 0.22, "Height": 1.1, "Center": [0, 0.55, 0]})]
        + child_animation)
    add_hip_reference(s, mother, mother_animator)
    add_hip_reference(s, child, child_animator)
    camera_pos = tuple(mother_pos[i] + offset[i] for i in range(3))
    s.add("Main Camera", camera_pos, euler=(22.41, yaw % 360, 0), tag="ViewCamera", components=[
        ("Engine.Camera", {"FieldOfView": 20, "FarClipPlane": 600, "ShadowDistance": 110,
                           "PostProcess": asset("EveningPost")}),
        ("Quillfen.Player.CameraFollow", {"Target": {"object": mother}, "FollowSpeed": 2.5,
                                          "SaveManager": asset("SaveManager")}),
        ("Quillfen.RemoteConfigManager", {"UpdateFrequency": 30})])
    s.add("Sun", euler=(24, 62, 0), components=[("Engine.Light", {
        "Type": "Directional", "Color": [1.0, 0.76, 0.52], "Intensity": 2.3, "Shadows": True, "ShadowStrength": 0.8})])
    s.add("Environment", components=[("Engine.RenderSettings", {
        "Sky": asset("EveningSky"), "FogEnabled": True, "FogDensity": 0.0032})])

    s.add("Ground", (ORIGIN, FIELD_LOW, ORIGIN), components=[
        ("Engine.MeshRenderer", ground_renderer()),
        ("Engine.Physics.MeshCollider", {"SharedMesh": "assets/game/Terrain.glb"}),
        ("Engine.NavSurface", {"Area": "Terrain"}),
        # before the ground's own handler, which marks the press used
        ("Quillfen.Player.MoveEvent", {"RaiseEventInt": MOVE_STEP, "Continue": {"component": tutorial_id}}),
        ("Quillfen.Player.NavMeshRaycast", {"PointerDown": asset("GroundPressed"),
                                            "PointerUp": asset("GroundReleased")})])
    # the road's own walkable strip, a hand above the ground; taps go through it to the ground
    verts, tris = [], []
    x = ORIGIN + 2
    k = 0
    while x <= -ORIGIN - 2:
        zc = road_z(x)
        slope = road_z(x + 0.5) - road_z(x - 0.5)
        nx, nz = -slope / math.sqrt(1 + slope * slope), 1 / math.sqrt(1 + slope * slope)
        for side in (-2.2, 2.2):
            vx, vz = x + nx * side, zc + nz * side
            verts.append([round(vx, 3), round(height_at(vx, vz) + 0.06, 3), round(vz, 3)])
        if k:
            a, b, c, d = 2 * (k - 1), 2 * (k - 1) + 1, 2 * k, 2 * k + 1
            tris += [a, b, c, b, d, c]  # clockwise from above, as the engine's fronts are
        k += 1
        x += 2.0
    s.add("Road", layer=2, components=[
        ("Engine.Physics.MeshCollider", {"Vertices": verts, "Triangles": tris}),
        ("Engine.NavSurface", {"Area": "Road"})])
    add_world_edge(s)
    s.add("Tap Navigation", components=[
        ("Quillfen.Events.GameEventListener", {"Event": asset("GroundPressed"), "Response": [
            {"target": {"component": handler_id}, "method": "SetNavigationActive", "argument": True}]}),
        ("Quillfen.Events.GameEventListener", {"Event": asset("GroundReleased"), "Response": [
            {"target": {"component": handler_id}, "method": "SetNavigationActive", "argument": False}]})])

    scenery = s.add("Scenery")
    add_house(s, scenery)
    add_fence(s, scenery)
    add_pond(s, scenery)
    add_rocks(s, scenery, rng)
    add_meadow(s, scenery, rng)
    add_trees(s, scenery, rng)
    add_outskirts(s, scenery)

    death = s.new_id()  # the death screen comes last on the canvas (add_death_screen), over everything
    canvas, images = add_hud(s, survival, tutorial_id)
    add_tutorial(s, canvas, tutorial_id)
    add_feedback(s, canvas, death, mother, movement_id)
    add_store_damaged_note(s, canvas)
    game_flow.add_menu_flow(s, canvas, sys.modules[__name__])
    add_telemetry(s, mother)
    values = ["PlayerHealth", "PlayerStamina", "PlayerMoral", "KidHealth", "KidStamina", "KidMoral"]
    s.add("Survival", components=[
        ("Quillfen.UI.DepleteOverTime", dict({v: asset(v) for v in values}, **{
            "DieEvent": asset("Died"), "PlayerDieEvent": asset("MotherDied"), "KidDieEvent": asset("ChildDied"),
            "ComplainEvent": asset("ChildComplains"),
            "PlayerLoseHealthPerSec": constant(0.5), "PlayerLoseMoralPerSec": constant(0.18),
            "PlayerLoseStaminaPerSec": constant(0.3), "KidLoseHealthPerSec": constant(0.5),
            "KidLoseMoralPerSec": constant(0.22), "KidLoseStaminaPerSec": constant(0.34)})),
        ("Quillfen.UI.StatsUI", dict({
            "ColorLimits": [{"Limit": 100, "Color": "#7FC25A"}, {"Limit": 60, "Color": "#E9C46A"},
                            {"Limit": 30, "Color": "#E07A3F"}, {"Limit": 10, "Color": "#C0392B"}],
            "PlayerHealth": asset("PlayerHealth"), "PlayerMorale": asset("PlayerMoral"),
            "PlayerStamina": asset("PlayerStamina"), "ChildHealth": asset("KidHealth"),
            "ChildMorale": asset("KidMoral"), "ChildStamina": asset("KidStamina"),
            "MaxHealth": value_ref("MaxHealth"), "MaxMorale": value_ref("MaxMoral"),
            "MaxStamina": value_ref("MaxStamina")}, **images)),
        ("PlayerDies", {"DieEvent": asset("Died"), "DieScreen": {"object": death}}),
        ("ResetAllStats", {"Inventory": asset("Bag"), "PlayerHealthVariable": asset("PlayerHealth"),
                           "PlayerStaminaVariable": asset("PlayerStamina"),
                           "PlayerMoralVariable": asset("PlayerMoral"), "KidHealthVariable": asset("KidHealth"),
                           "KidStaminaVariable": asset("KidStamina"), "KidMoralVariable": asset("KidMoral"),
                           "Dominating": asset("Dominating")}, survival["reset"]),
        ("Quillfen.SceneLoader", {}, survival["loader"])])
    add_people(s, child_movement_id)
    add_dialogue(s)
    add_items(s, canvas)
    add_encounters(s)
    add_death_screen(s, canvas, survival, death)
    add_world_encounters(s)
    add_sound(s)
    # last: it moves itself out of the scene (it survives scene loads) while the scene wakes;
    # the copy a restart loads again removes itself before it makes a second tools host
    s.add("Boot", components=[("Quillfen.OnePerRun", {}), ("BootSequence", {}),
                              ("Quillfen.Localization.LanguageCommand", {"Languages": LANGUAGES}),
                              ("MotionCommand", {}), ("TimelineCommand", {})])
    return {"objects": s.objects}


def main():
    write_terrain_model(os.path.join(HERE, "Terrain.glb"))
    write_dialogue_assets()
    write_encounter_assets()
    write_world_encounter_assets()
    with open(os.path.join(CONTENT, "scenes", "Game.scene"), "w") as f:
        json.dump(build(), f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
