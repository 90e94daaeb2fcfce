#!/usr/bin/env python3
"""Writes the loot models: one template a kind of loot (assets/templates/loot_NAME.json).

Each model keeps what a loot item needs (a half-metre box collider the look ray finds, the
Pickup with its icon) and draws the thing from a few primitives. The root stands 0.25 m above
the floor, where the map compiler puts loot, so the floor is at y = -0.25 in these numbers.
The map compiler picks loot_NAME by the loot's name (lower case, blanks as '_'), so "Gold bars"
is loot_gold_bars. Run it again after a change:
    python3 tools/loot_models.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")
FLOOR = -0.25

GOLD = "#e8b830"
SILVER = "#c8ccd4"
VELVET = "#5a1e2a"
BLACK = "#1c1e22"


def part(name, pos, scale, color, mesh="Box", surface=None, rot=None, children=None):
    fields = {"mesh": mesh, "color": color}
    if surface:
        fields["surface"] = surface
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": fields}]}
    if rot:
        o["rotation"] = rot
    return o


def group(name, pos, rot, children):
    return {"name": name, "position": pos, "rotation": rot, "children": children}


def cyl(name, pos, radius, height, color, surface=None, rot=None):
    return part(name, pos, [radius * 2, height / 2, radius * 2], color, "Cylinder", surface, rot)


def ring(name, pos, diameter, thickness, color, surface="Metal", rot=None):
    return part(name, pos, [diameter, thickness / 0.25, diameter], color, "Torus", surface, rot)


def sphere(name, pos, size, color, surface=None):
    return part(name, pos, size, color, "Sphere", surface)


def on_floor(h):
    """The centre height of a part `h` tall standing on the floor."""
    return FLOOR + h / 2


MODELS = {
    "Laptop": [
        part("Base", [0, on_floor(0.025), 0.02], [0.36, 0.025, 0.25], "#3a3f46", surface="Metal"),
        part("Keys", [0, FLOOR + 0.027, 0.04], [0.31, 0.004, 0.12], "#15171a"),
        group("Lid", [0, FLOOR + 0.025, -0.105], [-15, 0, 0], [
            part("Shell", [0, 0.12, 0], [0.36, 0.24, 0.014], "#3a3f46", surface="Metal"),
            part("Screen", [0, 0.125, 0.009], [0.32, 0.2, 0.004], "#4a9ae0"),
        ]),
    ],
    "Ring": [
        part("Cushion", [0, on_floor(0.08), 0], [0.2, 0.08, 0.16], VELVET, surface="Fabric"),
        ring("Band", [0, FLOOR + 0.08 + 0.1, 0], 0.2, 0.045, GOLD, rot=[90, 0, 0]),
        sphere("Stone", [0, FLOOR + 0.08 + 0.21, 0], [0.07, 0.06, 0.07], "#d8f4ff"),
    ],
    "Tv": [
        part("Foot", [0, on_floor(0.02), 0], [0.22, 0.02, 0.14], BLACK, surface="Metal"),
        part("Neck", [0, FLOOR + 0.06, -0.01], [0.05, 0.08, 0.03], BLACK, surface="Metal"),
        part("Set", [0, FLOOR + 0.27, 0], [0.58, 0.36, 0.05], BLACK),
        part("Picture", [0, FLOOR + 0.27, 0.026], [0.53, 0.31, 0.004], "#3c78b8"),
    ],
    "Necklace": [
        part("Tray", [0, on_floor(0.04), 0], [0.32, 0.04, 0.26], VELVET, surface="Fabric"),
        ring("Chain", [0, FLOOR + 0.05, -0.01], 0.26, 0.02, "#f0d878"),
        sphere("Pendant", [0, FLOOR + 0.06, 0.12], [0.06, 0.04, 0.07], "#d02040"),
    ],
    "Painting": [
        group("Canvas", [0, FLOOR, 0], [-8, 0, 0], [
            part("Frame", [0, 0.24, 0], [0.62, 0.46, 0.04], "#b08830", surface="Wood"),
            part("Sky", [0, 0.27, 0.021], [0.54, 0.32, 0.004], "#7aa8d8"),
            part("Hills", [0, 0.12, 0.021], [0.54, 0.1, 0.006], "#4a8a3c"),
            sphere("Sun", [0.15, 0.33, 0.023], [0.08, 0.08, 0.006], "#f8d040"),
        ]),
    ],
    "Camera": [
        part("Body", [0, on_floor(0.13), 0], [0.22, 0.13, 0.08], BLACK, surface="Fabric"),
        part("Top", [-0.03, FLOOR + 0.15, 0], [0.08, 0.04, 0.06], "#2a2c30", surface="Metal"),
        cyl("Lens", [0.01, FLOOR + 0.065, 0.07], 0.048, 0.07, "#3a3c40", "Metal", [90, 0, 0]),
        cyl("Glass", [0.01, FLOOR + 0.065, 0.106], 0.036, 0.004, "#5a88c8", None, [90, 0, 0]),
        part("Grip", [-0.095, on_floor(0.12), 0.03], [0.03, 0.12, 0.04], "#2a2c30"),
    ],
    "Radio": [
        part("Cabinet", [0, on_floor(0.26), 0], [0.42, 0.26, 0.16], "#7a4e2c", surface="Wood"),
        part("Grille", [-0.08, on_floor(0.26), 0.081], [0.2, 0.18, 0.004], "#d8c8a0",
             surface="Fabric"),
        part("Dial", [0.12, FLOOR + 0.17, 0.081], [0.12, 0.05, 0.004], "#f0e0a0"),
        cyl("Knob", [0.12, FLOOR + 0.08, 0.085], 0.025, 0.02, "#2a2420", None, [90, 0, 0]),
        cyl("Aerial", [0.14, FLOOR + 0.4, -0.04], 0.006, 0.3, SILVER, "Metal", [0, 0, -25]),
    ],
    "Headphone": [
        part("Band", [0, FLOOR + 0.3, 0], [0.22, 0.03, 0.05], "#303236", surface="Fabric"),
        part("Arm", [0.115, FLOOR + 0.22, 0], [0.025, 0.16, 0.04], "#585c62", surface="Metal"),
        part("Arm", [-0.115, FLOOR + 0.22, 0], [0.025, 0.16, 0.04], "#585c62", surface="Metal"),
        cyl("Cup", [0.1, FLOOR + 0.08, 0], 0.07, 0.06, "#202226", None, [0, 0, 90]),
        cyl("Cup", [-0.1, FLOOR + 0.08, 0], 0.07, 0.06, "#202226", None, [0, 0, 90]),
    ],
    "Binoculars": [
        cyl("Barrel", [0.06, FLOOR + 0.055, 0.01], 0.052, 0.2, "#2e3428", "Fabric", [90, 0, 0]),
        cyl("Barrel", [-0.06, FLOOR + 0.055, 0.01], 0.052, 0.2, "#2e3428", "Fabric", [90, 0, 0]),
        part("Bridge", [0, FLOOR + 0.07, -0.02], [0.08, 0.04, 0.08], "#1c1e1a", surface="Metal"),
        cyl("Eyepiece", [0.06, FLOOR + 0.055, -0.11], 0.03, 0.05, BLACK, None, [90, 0, 0]),
        cyl("Eyepiece", [-0.06, FLOOR + 0.055, -0.11], 0.03, 0.05, BLACK, None, [90, 0, 0]),
    ],
    "Gold bars": [
        part("Bar", [-0.1, on_floor(0.06), 0], [0.19, 0.06, 0.1], "#ffcc3a", surface="Metal"),
        part("Bar", [0.1, on_floor(0.06), 0], [0.19, 0.06, 0.1], "#f4c030", surface="Metal"),
        part("Bar", [0, on_floor(0.06), 0.12], [0.19, 0.06, 0.1], "#ffd24a", surface="Metal"),
        part("Bar", [0, FLOOR + 0.09, 0.02], [0.19, 0.06, 0.1], "#ffd84e", surface="Metal",
             rot=[0, 12, 0]),
        part("Bar", [0, FLOOR + 0.15, 0.04], [0.19, 0.06, 0.1], "#f8c838", surface="Metal",
             rot=[0, -20, 0]),
    ],
    "Flute": [
        part("Case", [0, on_floor(0.05), 0], [0.7, 0.05, 0.12], "#1e2a48", surface="Fabric"),
        cyl("Tube", [0, FLOOR + 0.07, 0], 0.016, 0.62, SILVER, "Metal", [0, 0, 90]),
        part("Keys", [0.08, FLOOR + 0.086, 0], [0.3, 0.008, 0.02], "#9a9ea6", surface="Metal"),
    ],
    "Guitar": [
        group("Guitar", [0, FLOOR, 0], [-12, 0, 0], [
            sphere("Lower body", [0, 0.19, 0], [0.38, 0.38, 0.1], "#b0602c", "Wood"),
            sphere("Upper body", [0, 0.42, 0], [0.29, 0.29, 0.1], "#b0602c", "Wood"),
            cyl("Sound hole", [0, 0.33, 0.048], 0.045, 0.006, "#201008", None, [90, 0, 0]),
            part("Neck", [0, 0.72, 0.01], [0.05, 0.42, 0.025], "#4a2a14", surface="Wood"),
            part("Head", [0, 0.97, 0.0], [0.075, 0.11, 0.03], "#2a180c", surface="Wood"),
        ]),
    ],
    "CellPhone": [
        part("Dock", [0, on_floor(0.03), 0], [0.12, 0.03, 0.08], "#505458", surface="Metal"),
        group("Phone", [0, FLOOR + 0.02, 0], [-10, 0, 0], [
            part("Case", [0, 0.11, 0], [0.1, 0.2, 0.014], BLACK),
            part("Screen", [0, 0.115, 0.0075], [0.088, 0.17, 0.003], "#3c9ae8"),
        ]),
    ],
    "Statue Head": [
        part("Plinth", [0, on_floor(0.14), 0], [0.26, 0.14, 0.26], "#6a6458", surface="Plaster"),
        cyl("Neck", [0, FLOOR + 0.18, 0], 0.065, 0.1, "#c8c2b2", "Plaster"),
        sphere("Head", [0, FLOOR + 0.34, 0], [0.21, 0.27, 0.23], "#d0cab8", "Plaster"),
        part("Nose", [0, FLOOR + 0.33, 0.115], [0.03, 0.06, 0.04], "#c4bead", surface="Plaster"),
    ],
    "Piano": [
        part("Case", [0, on_floor(0.62), -0.05], [0.82, 0.62, 0.26], "#141416", surface="Wood"),
        part("Keys", [0, FLOOR + 0.33, 0.12], [0.74, 0.03, 0.12], "#f2efe6"),
        part("Black keys", [0, FLOOR + 0.35, 0.1], [0.7, 0.012, 0.06], "#202022"),
        part("Leg", [0.34, on_floor(0.32), 0.14], [0.04, 0.32, 0.04], "#141416", surface="Wood"),
        part("Leg", [-0.34, on_floor(0.32), 0.14], [0.04, 0.32, 0.04], "#141416", surface="Wood"),
    ],
    "Duffle bag": [
        part("Bag", [0, FLOOR + 0.13, 0], [0.26, 0.3, 0.26], "#2e4a3a", "Capsule", "Fabric",
             [0, 0, 90]),
        part("Strap", [0, FLOOR + 0.13, 0], [0.05, 0.27, 0.27], "#1a2a20", "Cylinder", "Fabric",
             [0, 0, 90]),
        ring("Handle", [0, FLOOR + 0.28, 0], 0.16, 0.02, "#1a2a20", "Fabric", [90, 0, 0]),
    ],
    "Trumpet": [
        cyl("Pipe", [-0.02, FLOOR + 0.1, 0], 0.014, 0.4, "#e0b040", "Metal", [0, 0, 90]),
        cyl("Loop", [-0.04, FLOOR + 0.04, 0], 0.014, 0.26, "#e0b040", "Metal", [0, 0, 90]),
        cyl("Bell", [0.21, FLOOR + 0.1, 0], 0.06, 0.06, "#e8bc48", "Metal", [0, 0, 90]),
        ring("Rim", [0.24, FLOOR + 0.1, 0], 0.16, 0.03, "#f0c850", rot=[0, 0, 90]),
        part("Valves", [-0.03, FLOOR + 0.07, 0], [0.08, 0.09, 0.03], "#c89a30", surface="Metal"),
        cyl("Mouthpiece", [-0.23, FLOOR + 0.1, 0], 0.012, 0.05, SILVER, "Metal", [0, 0, 90]),
    ],
    "Watch": [
        part("Cushion", [0, on_floor(0.1), 0], [0.1, 0.1, 0.12], VELVET, surface="Fabric"),
        ring("Strap", [0, FLOOR + 0.1, 0], 0.16, 0.05, "#3a2418", "Fabric", [0, 0, 90]),
        cyl("Case", [0, FLOOR + 0.185, 0], 0.06, 0.02, SILVER, "Metal"),
        cyl("Dial", [0, FLOOR + 0.196, 0], 0.05, 0.004, "#f4f2ea"),
        part("Hands", [0.012, FLOOR + 0.199, -0.01], [0.03, 0.003, 0.006], BLACK,
             rot=[0, 40, 0]),
    ],
    "Earrings": [
        part("Box", [0, on_floor(0.06), 0], [0.2, 0.06, 0.14], "#6a1e38", surface="Fabric"),
        ring("Hoop", [0.045, FLOOR + 0.11, 0], 0.08, 0.016, "#f0c848", rot=[90, 0, 0]),
        ring("Hoop", [-0.045, FLOOR + 0.11, 0], 0.08, 0.016, "#f0c848", rot=[90, 0, 0]),
    ],
    "Diamond": [
        cyl("Cushion", [0, on_floor(0.06), 0], 0.13, 0.06, "#1a2a5a", "Fabric"),
        part("Stone", [0, FLOOR + 0.18, 0], [0.15, 0.15, 0.15], "#a8e8ffe0", rot=[45, 0, 35]),
        sphere("Glint", [0.03, FLOOR + 0.24, 0.05], [0.03, 0.03, 0.03], "#ffffff"),
    ],
    "Bangles": [
        cyl("Stand", [0, on_floor(0.04), 0], 0.14, 0.04, "#2a1a30", "Fabric"),
        ring("Bangle", [0, FLOOR + 0.055, 0], 0.2, 0.03, "#f0c040"),
        ring("Bangle", [0.01, FLOOR + 0.085, 0.01], 0.2, 0.03, "#e8a838"),
        ring("Bangle", [-0.01, FLOOR + 0.115, 0], 0.2, 0.03, "#f8d050"),
    ],
    "Cash": [
        part("Bundle", [-0.09, on_floor(0.05), 0], [0.17, 0.05, 0.08], "#5a9a5a", surface="Fabric"),
        part("Bundle", [0.09, on_floor(0.05), 0.02], [0.17, 0.05, 0.08], "#5a9a5a",
             surface="Fabric", rot=[0, 10, 0]),
        part("Bundle", [0, FLOOR + 0.075, 0.01], [0.17, 0.05, 0.08], "#62a462", surface="Fabric",
             rot=[0, -8, 0]),
        part("Band", [0, FLOOR + 0.075, 0.01], [0.04, 0.054, 0.084], "#f0e8c8", rot=[0, -8, 0]),
    ],
}
MODELS["Duffle Bag"] = MODELS["Duffle bag"]


def template_name(item):
    return "loot_" + item.lower().replace(" ", "_")


def flatten(parts, parent, objects):
    for p in parts:
        o = {k: v for k, v in p.items() if k != "children"}
        o["id"] = len(objects) + 1
        o["parent"] = parent
        objects.append(o)
        if "children" in p:
            flatten(p["children"], o["id"], objects)


def write(item):
    objects = [{
        "id": 1, "name": item, "components": [
            {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
            {"type": "Pickup", "fields": {"iconName": item, "canExamine": True}}]}]
    # The parts are laid out facing +Z; turned about, a model shows its face to a player who
    # walks up the map (looking along +Z), as most loot is found.
    flatten([group("Model", [0, 0, 0], [0, 180, 0], MODELS[item])], 1, objects)
    doc = {"comment": f"Loot: {item}, drawn from primitives over the half-metre box the look ray "
                      "finds. Written by tools/loot_models.py.",
           "objects": objects}
    path = os.path.join(TEMPLATES, template_name(item) + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    return path


if __name__ == "__main__":
    seen = set()
    for item in MODELS:
        name = template_name(item)
        if name in seen:
            continue
        seen.add(name)
        write(item)
        print(name)
