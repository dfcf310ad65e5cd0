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

HERE = os.path.dirname(os.path.abspath(__file__))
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
            active=True, components=()):
        o = {"id": self.new_id(), "name": name}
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
    """An obstacle: a solid box the navigation bake cuts out of the walkable ground."""
    return [("Engine.Physics.BoxCollider", {"IsStatic": True, "Size": list(size), "Center": list(center)}),
            ("Engine.NavMeshSurface", {"Area": "Not Walkable"})]


def asset(name):
    return "assets/game/%s.asset" % name


def value_ref(name):
    return {"UseVariable": True, "Variable": asset(name)}


def constant(v):
    return {"Constant": v}


def rect(anchor_min, anchor_max, pivot, size, position):
    return ("Engine.UI.RectTransform", {"AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max),
                                        "Pivot": list(pivot), "SizeOffset": list(size),
                                        "PivotOffset": list(position)})


def text(words, size, color="#FFFFFF", align="Center", valign="Middle"):
    return ("Engine.UI.Text", {"Text": words, "FontSize": size, "HorizontalAlignment": align,
                               "VerticalAlignment": valign, "Color": color, "RaycastTarget": False})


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
    for (cx, cz), spread, count, kinds in groves:
        for _ in range(count):
            for _attempt in range(20):
                x = cx + rng.uniform(-spread, spread)
                z = cz + rng.uniform(-spread, spread)
                clear_of_road = road_distance(x, z) > 5.5
                clear_of_pond = math.hypot(x - POND[0], z - POND[1]) > POND_RADIUS + 3
                clear_of_house = math.hypot(x - HOUSE[0], z - HOUSE[1]) > 7
                # nothing tall between the camera and the meadow
                in_view = x > -6 and z < 8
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


def add_pond(s, parent):
    x, z = POND
    level = height_at(x, z) + 0.9
    s.add("Water", (x, level, z), scale=(2 * POND_RADIUS + 1.5, 0.02, 2 * POND_RADIUS / 1.25 + 1.5),
          parent=parent, components=[mesh("Cylinder", "Water", shadows=False)] +
          carve((1.0, 60.0, 1.0), (0, 0, 0)))
    for k in range(7):
        a = k * 0.9 + 0.3
        rx, rz = x + math.cos(a) * (POND_RADIUS + 0.6), z + math.sin(a) * (POND_RADIUS / 1.25 + 0.6)
        s.add("Reeds", (rx, height_at(rx, rz), rz), scale=(0.35, 1.1, 0.35), parent=parent,
              components=[mesh("Cone", "Reeds")])


def add_hud(s, survival_id):
    images = {}
    canvas = s.add("HUD", components=[("Engine.UI.RectTransform", {}),
                                      ("Engine.UI.Canvas", {"ReferenceResolution": [1920, 1080]})])
    panel = s.add("Stats", parent=canvas, components=[
        rect((0, 0), (0, 0), (0, 0), (560, 300), (36, 36)),
        ("Engine.UI.Image", {"Color": "#10161C70", "RaycastTarget": False})])
    rows = [("Mother", "Player"), ("Child", "Child")]
    kinds = [("Health", "health"), ("Morale", "morale"), ("Stamina", "stamina")]
    for r, (who, prefix) in enumerate(rows):
        y = -24 - r * 138
        s.add(who + " Label", parent=panel, components=[
            rect((0, 1), (0, 1), (0, 1), (120, 100), (20, y - 6)),
            text(who, 30, "#F4EBDD", "Left")])
        for k, (kind, word) in enumerate(kinds):
            x = 150 + k * 136
            ring = s.add(kind + " Ring", parent=panel, components=[
                rect((0, 1), (0, 1), (0, 1), (100, 100), (x, y)),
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
                rect((0.5, 0), (0.5, 0), (0.5, 1), (140, 30), (0, -4)),
                text(word, 20, "#E8DCC8")])
            images[prefix + kind + "UI"] = {"component": fill_id}
    # the save button
    save = s.add("Save Button", parent=canvas, components=[
        rect((1, 1), (1, 1), (1, 1), (200, 72), (-36, -36)),
        ("Engine.UI.Image", {"Color": "#2F4F45E0"}),
        ("Engine.UI.Button", {"OnClick": [{"target": {"asset": asset("SaveManager")}, "method": "SaveCurrentState",
                                           "argument": "Auto"}]})])
    s.add("Label", parent=save, components=[stretch(), text("Save", 32)])
    # the bag's refusals
    box_panel = s.add("Message Box", parent=canvas, active=False, components=[
        rect((0.5, 0), (0.5, 0), (0.5, 0), (900, 80), (0, 48)),
        ("Engine.UI.Image", {"Color": "#10161CB0", "RaycastTarget": False})])
    box_text = s.component_id()
    s.add("Message", parent=box_panel, components=[stretch(), text("", 30) + (box_text,)])
    s.add("Bag Messages", parent=canvas, components=[("Quillfen.UI.InventoryMessageBox", {
        "Inventory": asset("Bag"), "Panel": {"object": box_panel}, "Text": {"component": box_text},
        "ShowSeconds": 3})])
    # the death screen
    death = s.add("Death Screen", parent=canvas, active=False, components=[
        stretch(), ("Engine.UI.Image", {"Color": "#0B0D10D8"})])
    s.add("Title", parent=death, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (1400, 120), (0, 120)),
        text("The walk has ended", 76, "#F1E6D6")])
    s.add("Subtitle", parent=death, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (1400, 60), (0, 30)),
        text("Keep them fed, rested and in good heart.", 34, "#BDB2A2")])
    again = s.add("Start Again", parent=death, components=[
        rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (360, 88), (0, -110)),
        ("Engine.UI.Image", {"Color": "#8C5A2E"}),
        ("Engine.UI.Button", {"OnClick": [
            {"target": {"component": survival_id["reset"]}, "method": "ResetStatsFunction"},
            {"target": {"component": survival_id["loader"]}, "method": "ReloadScene"}]})])
    s.add("Label", parent=again, components=[stretch(), text("Start again", 36)])
    return canvas, images, death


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
    # rest while she is close to her mother; otherwise find her and walk up to her
    return ("Selector", "KidFollow", [
        ("Sequence", "StayClose", [
            ("Do", "Rest", "WaitAction", {"Duration": 0.6, "Variance": 0.3}),
        ], [("IsAt", "NearMother", {"Target_ID": "Player", "Radius": 2.2})]),
        ("Sequence", "CatchUp", [
            ("Do", "FindMother", "SetTargetPlayer", {"Target_ID": "Mother"}),
            ("Do", "WalkToMother", "MoveAction", {"Target_ID": "Mother", "Offset": 1.6}),
        ]),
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


def walker(speed, turn=7):
    return ("Quillfen.Player.CharacterMovement", {
        "MovementSpeed": constant(speed), "RotationSpeed": constant(turn), "TrajectoryLength": 9,
        "waypointDeadzone": 0.2})


def npc_brain(s, tree_path, context_path, way_points=()):
    agent = s.component_id()
    return [("Engine.NavMeshAgent", {}, agent),
            ("Quillfen.AI.AIController", {
                "NavigationAgent": {"component": agent}, "WayPoints": [{"object": w} for w in way_points],
                "RootNode": tree_path, "AIContext": context_path,
                "Morale": constant(100), "Health": constant(100), "Stamina": constant(100)})]


VILLAGERS = [  # name, tint, height, speed, patrol points (x, z) or a wander home, pause
    ("Farmer", [0.36, 0.42, 0.30], 1.78, 1.6, [(-24.0, 1.0), (-14.0, -9.0), (-6.0, 5.0)], 2.5),
    ("Carter", [0.30, 0.33, 0.50], 1.72, 1.9, [(-12.0, None), (6.0, None), (20.0, None)], 1.5),
    ("Herbwife", [0.55, 0.30, 0.42], 1.62, 1.2, (-11.0, -14.0), None),
]


def add_people(s):
    """The child's walking and thinking, the villagers, their points and the console's tree print."""
    child = next(o for o in s.objects if o["name"] == "Child")
    movement = walker(2.8)
    movement[1]["SaveManager"] = asset("SaveManager")  # she is saved where she stands, like her mother
    child["components"] += [s.component(c) for c in [movement] +
                            npc_brain(s, write_tree("Child", child_tree()), write_context("Child"))]

    paths = s.add("Villager Paths")
    for name, tint, height, speed, route, pause in VILLAGERS:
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
        s.add(name, (x, height_at(x, z), z), components=[
            walker(speed),
            ("Engine.SkeletonRenderer", {"Tint": tint, "BuildRig": True, "Height": height})] +
            npc_brain(s, tree, context, points))
    s.add("Tree Console", components=[("Quillfen.AI.TreeConsoleCommand", {})])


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
    """The audio manager with its storage, the ambience and its zones, every walker's footsteps, the road's
    surface, low health, the interface's clicks and the listener on the camera."""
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
    ambience_stops = write_audio_asset("AmbienceStops", "Quillfen.Data.GameEventSet", {"Items": [asset("Died")]})
    groups.append({"Event": asset("Died"), "Actions": [post("DeathSting", "Play_Death")]})
    groups.append({"Event": event("AmbienceStart"), "Actions": [
        post("Countryside", "Play_Ambience", stops=ambience_stops), post("WelcomeSting", "Play_Welcome")]})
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
        stride = s.component_id()
        # a stride of an adult's walk; the child's are shorter
        stride_length = 0.7 if who == "Child" else 0.9
        o["components"] += [s.component(("Quillfen.Audio.StrideFootsteps", {"StrideLength": stride_length}, stride)),
                            s.component(("Quillfen.Audio.FootstepFromAnimation",
                                         {"FootStepEvent": step, "Animator": {"component": stride}}))]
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

    s.add("Save Store", components=[("Quillfen.OnStartResponse", {"Response": [
        {"target": {"asset": asset("SaveManager")}, "method": "Init", "argument": "Auto"}]})])
    mother = s.add("PlayerController", mother_pos, euler=(0, 300, 0), tag="Player", components=[
        ("Engine.Physics.CapsuleCollider", {"Radius": 0.3, "Height": 1.7, "Center": [0, 0.85, 0]}),
        ("Quillfen.Player.CharacterMovement", {
            "MovementSpeed": constant(2.4), "RotationSpeed": constant(7), "TrajectoryLength": 9,
            "waypointDeadzone": 0.2, "PositionOfPlayer": asset("PlayerObject"), "SaveManager": asset("SaveManager")},
         movement_id),
        ("Quillfen.Player.PlayerInputHandler", {"MovementController": {"component": movement_id},
                                                "NavMeshCalculationFrequency": 0.25}, handler_id),
        ("Engine.SkeletonRenderer", {"Tint": [0.62, 0.25, 0.16], "BuildRig": True, "Height": 1.7})])
    s.add("Child", child_pos, euler=(0, 290, 0), components=[
        ("Engine.Physics.CapsuleCollider", {"Radius": 0.22, "Height": 1.1, "Center": [0, 0.55, 0]}),
        ("Engine.SkeletonRenderer", {"Tint": [0.78, 0.66, 0.38], "BuildRig": True, "Height": 1.1})])
    camera_pos = tuple(mother_pos[i] + offset[i] for i in range(3))
    s.add("Main Camera", camera_pos, euler=(22.41, yaw % 360, 0), tag="MainCamera", components=[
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
        ("Engine.MeshRenderer", {"Mesh": "assets/game/Terrain.glb", "Material": asset("Ground")}),
        ("Engine.Physics.MeshCollider", {"SharedMesh": "assets/game/Terrain.glb"}),
        ("Engine.NavMeshSurface", {"Area": "Terrain"}),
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
        ("Engine.NavMeshSurface", {"Area": "Road"})])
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

    _, images, death = add_hud(s, survival)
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
    add_people(s)
    add_sound(s)
    # last: it moves itself out of the scene (it survives scene loads) while the scene wakes;
    # the copy a restart loads again removes itself before it makes a second tools host
    s.add("Boot", components=[("Quillfen.OnePerRun", {}), ("BootSequence", {})])
    return {"objects": s.objects}


def main():
    write_terrain_model(os.path.join(HERE, "Terrain.glb"))
    with open(os.path.join(CONTENT, "scenes", "Game.scene"), "w") as f:
        json.dump(build(), f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
