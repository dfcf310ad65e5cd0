#!/usr/bin/env python3
"""Authoring tool of the item kinds: writes, for every kind below, its asset
(content/assets/items/<Name>.asset), its world model
(content/assets/items/<Name>.template, built from the engine's primitives),
the materials the models use, and the master list content/assets/game/Items.asset
(kind n at position n: the numbers dialogue scripts and saves use). The icons
(icons/<Name>.png) are rendered from the world models by tools/itemicons:

    python3 content/assets/items/build_items.py
    build/tools/itemicons/itemicons --content content
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(os.path.dirname(HERE))
ITEM_LAYER = 8  # the layer quick loot searches

MATERIALS = {
    "Crust": [0.55, 0.32, 0.13], "Crumb": [0.86, 0.70, 0.45], "AppleRed": [0.62, 0.08, 0.06],
    "Stem": [0.25, 0.16, 0.08], "Leaf": [0.22, 0.45, 0.12], "Berry": [0.22, 0.06, 0.28],
    "Bowl": [0.42, 0.27, 0.14], "Leather": [0.36, 0.20, 0.10], "Cork": [0.70, 0.55, 0.33],
    "Linen": [0.90, 0.87, 0.80], "HerbGreen": [0.30, 0.52, 0.22], "Twine": [0.72, 0.60, 0.38],
    "Wool": [0.58, 0.13, 0.10], "WoolCream": [0.88, 0.80, 0.64], "ToyWood": [0.74, 0.52, 0.28],
    "ToyPaint": [0.16, 0.30, 0.55], "Glint": [1.0, 0.93, 0.70, 0.35],
}

# name, weight, stack, health, stamina, morale, one-time, splitable, parts
# parts: (primitive, material, position, scale, euler)
KINDS = [
    ("Bread", 1.0, 4, 6, 12, 2, True, True, [
        ("Sphere", "Crust", (0, 0.13, 0), (0.42, 0.24, 0.26), (0, 0, 0)),
        ("Capsule", "Crumb", (0, 0.22, 0), (0.12, 0.17, 0.12), (0, 0, 90)),
        ("Sphere", "Crust", (0.02, 0.16, 0), (0.38, 0.2, 0.22), (0, 8, 0))]),
    ("Apple", 0.4, 6, 3, 6, 1, True, True, [
        ("Sphere", "AppleRed", (0, 0.12, 0), (0.24, 0.22, 0.24), (0, 0, 0)),
        ("Cylinder", "Stem", (0, 0.25, 0), (0.025, 0.05, 0.025), (0, 0, 10)),
        ("Sphere", "Leaf", (0.05, 0.26, 0), (0.09, 0.02, 0.05), (0, 20, 20))]),
    ("Berries", 0.2, 8, 2, 3, 2, True, True, [
        ("Cylinder", "Bowl", (0, 0.05, 0), (0.34, 0.05, 0.34), (0, 0, 0)),
        ("Sphere", "Berry", (0.06, 0.13, 0.03), (0.1, 0.1, 0.1), (0, 0, 0)),
        ("Sphere", "Berry", (-0.06, 0.13, 0.05), (0.1, 0.1, 0.1), (0, 0, 0)),
        ("Sphere", "Berry", (0.0, 0.13, -0.07), (0.1, 0.1, 0.1), (0, 0, 0)),
        ("Sphere", "Berry", (0.01, 0.2, 0.01), (0.1, 0.1, 0.1), (0, 0, 0)),
        ("Sphere", "Leaf", (-0.09, 0.17, -0.05), (0.1, 0.02, 0.06), (0, 40, 15))]),
    ("WaterFlask", 1.2, 2, 2, 18, 0, True, True, [
        ("Sphere", "Leather", (0, 0.16, 0), (0.3, 0.32, 0.16), (0, 0, 0)),
        ("Cylinder", "Leather", (0, 0.34, 0), (0.07, 0.05, 0.07), (0, 0, 0)),
        ("Cylinder", "Cork", (0, 0.4, 0), (0.06, 0.03, 0.06), (0, 0, 0)),
        ("Box", "Twine", (0, 0.16, 0), (0.31, 0.03, 0.17), (0, 0, 0))]),
    ("Bandage", 0.3, 4, 20, 0, 0, True, True, [
        ("Cylinder", "Linen", (0, 0.09, 0), (0.18, 0.08, 0.18), (0, 0, 90)),
        ("Box", "Linen", (0.12, 0.01, 0.04), (0.22, 0.01, 0.1), (0, 25, 0))]),
    ("Herbs", 0.2, 6, 8, 0, 1, True, False, [
        ("Cone", "HerbGreen", (0, 0.08, 0), (0.1, 0.3, 0.1), (0, 0, 80)),
        ("Cone", "HerbGreen", (0, 0.1, 0.05), (0.09, 0.26, 0.09), (20, 0, 75)),
        ("Cone", "Leaf", (0, 0.06, -0.05), (0.09, 0.28, 0.09), (-20, 0, 85)),
        ("Cylinder", "Twine", (-0.08, 0.08, 0), (0.06, 0.02, 0.06), (0, 0, 80))]),
    ("Blanket", 2.5, 1, 0, 8, 15, True, True, [
        ("Box", "Wool", (0, 0.06, 0), (0.5, 0.12, 0.36), (0, 0, 0)),
        ("Box", "WoolCream", (0, 0.125, 0), (0.5, 0.012, 0.08), (0, 0, 0)),
        ("Box", "Wool", (0, 0.17, 0), (0.46, 0.1, 0.33), (0, 4, 0))]),
    ("WoodenHorse", 0.5, 1, 0, 0, 25, True, True, [
        ("Box", "ToyWood", (0, 0.22, 0), (0.3, 0.12, 0.12), (0, 0, 0)),
        ("Box", "ToyWood", (0.17, 0.33, 0), (0.1, 0.16, 0.09), (0, 0, -20)),
        ("Box", "ToyPaint", (0.2, 0.42, 0), (0.14, 0.07, 0.08), (0, 0, 0)),
        ("Cylinder", "ToyWood", (0.1, 0.1, 0.04), (0.04, 0.1, 0.04), (0, 0, 0)),
        ("Cylinder", "ToyWood", (0.1, 0.1, -0.04), (0.04, 0.1, 0.04), (0, 0, 0)),
        ("Cylinder", "ToyWood", (-0.1, 0.1, 0.04), (0.04, 0.1, 0.04), (0, 0, 0)),
        ("Cylinder", "ToyWood", (-0.1, 0.1, -0.04), (0.04, 0.1, 0.04), (0, 0, 0)),
        ("Box", "ToyPaint", (-0.17, 0.25, 0), (0.06, 0.1, 0.03), (0, 0, 30))]),
]

# the authored names; the player reads the translation of "ItemID_<n>"
DISPLAY = {"Bread": "Bread", "Apple": "Apple", "Berries": "Berries", "WaterFlask": "Water flask",
           "Bandage": "Bandage", "Herbs": "Herbs", "Blanket": "Blanket", "WoodenHorse": "Wooden horse"}

SIZE = 2.3  # models are drawn a little larger than life, to read from the walking camera


def item_path(name, ext):
    return "assets/items/%s%s" % (name, ext)


def write(path, doc):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(doc, f, indent=1 if path.endswith(".asset") else None, separators=(",", ": ") if
                  path.endswith(".asset") else (",", ":"))
        f.write("\n")


def template(name, parts):
    objects = [{"id": 1, "name": name, "layer": ITEM_LAYER, "components": [
        {"type": "Engine.Physics.SphereCollider", "fields": {
            "IsTrigger": True, "IsStatic": True, "Radius": 0.8, "Center": [0, 0.35, 0]}},
        {"type": "Quillfen.Player.AddItemClickAndRemove", "fields": {
            "Item": item_path(name, ".asset"), "Inventory": "assets/game/Bag.asset", "ItemObject": {"object": 1},
            "AddAmount": 1, "PickingUpItem": item_path("ItemPickedUp", ".asset"),
            "TutorialBool": "assets/game/InTutorial.asset",
            "IsPickingUpBool": item_path("PickingUp", ".asset")}},
        {"type": "Quillfen.Player.PickUpItemTutorial", "fields": {
            "Item": item_path(name, ".asset"), "Inventory": "assets/game/Bag.asset", "ItemObject": {"object": 1},
            "AddAmount": 1, "PickingUpItem": item_path("ItemPickedUp", ".asset"),
            "IsInTutorialBool": "assets/game/InTutorial.asset",
            "IsPickingUpBool": item_path("PickingUp", ".asset")}}]},
        {"id": 2, "name": "Model", "parent": 1, "scale": [SIZE, SIZE, SIZE], "components": []},
        {"id": 3, "name": "Glint", "parent": 1, "position": [0, 0.012, 0], "scale": [1.25, 0.004, 1.25],
         "components": [{"type": "Engine.MeshRenderer", "fields": {
             "Primitive": "Cylinder", "Material": item_path("Glint", ".asset"), "CastShadows": False}}]}]
    for i, (primitive, material, pos, scale, euler) in enumerate(parts):
        objects.append({"id": 10 + i, "name": material, "parent": 2, "position": list(pos),
                        "rotation": {"euler": list(euler)}, "scale": list(scale), "components": [
                            {"type": "Engine.MeshRenderer", "fields": {
                                "Primitive": primitive, "Material": item_path(material, ".asset")}}]})
    return {"objects": objects}


def main():
    for name, colour in MATERIALS.items():
        fields = {"Color": colour}
        if len(colour) == 4:
            fields.update({"Transparent": True, "Lit": False})
        write(item_path(name, ".asset"), {"type": "Engine.Material", "fields": fields})
    write(item_path("PickingUp", ".asset"), {"type": "Quillfen.Player.PickingUpBool", "fields": {}})
    write(item_path("IsUsingItem", ".asset"), {"type": "Quillfen.Player.IsUsingItem", "fields": {}})
    # the sound cue of a pick-up (the bag's own cues cover refusals; a drop raises ItemDropped)
    write(item_path("ItemPickedUp", ".asset"), {"type": "Quillfen.Events.GameEvent", "fields": {}})
    for i, (name, weight, stack, health, stamina, moral, one_time, split, parts) in enumerate(KINDS):
        write(item_path(name, ".asset"), {"type": "Quillfen.Player.Item", "fields": {
            "ID": i, "Name": DISPLAY[name], "UIImage": "assets/items/icons/%s.png" % name, "MaxStack": stack,
            "Weight": weight, "IsSplitable": split, "IsOneTimeUse": one_time, "HaveCondition": False,
            "AddHealthAmount": health, "AddStaminaAmount": stamina, "AddMoralAmount": moral,
            "WorldModel": item_path(name, ".template")}})
        write(item_path(name, ".template"), template(name, parts))
    write("assets/game/Items.asset", {"type": "Quillfen.Player.ItemList", "fields": {
        "AllItems": [item_path(k[0], ".asset") for k in KINDS]}})


if __name__ == "__main__":
    main()
