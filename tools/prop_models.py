#!/usr/bin/env python3
"""Writes the looks of the levels' furniture and of the exit (assets/templates/prop_NAME.json).

These are drawings only: no collider, no component but MeshRenderer. The map compiler copies
one under a prop's box (which keeps its collider, so guards and the player are blocked as
before) and scales it to the box: a furniture set is laid out on a 1.6 m square, 0.8 m high,
with the floor at y = 0 and its front towards +Z. Run it again after a change:
    python3 tools/prop_models.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")

WOOD = "#8b5a2b"
DARK_WOOD = "#4a2e18"
PALE_WOOD = "#c89a64"


def part(name, pos, scale, color, mesh="Box", surface=None, rot=None):
    fields = {"mesh": mesh, "color": color}
    if surface:
        fields["surface"] = surface
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": fields}]}
    if rot:
        o["rotation"] = rot
    return o


def glowing(o):
    """The part shows its own colour, lit or not."""
    o["components"][0]["fields"]["emissive"] = True
    return o


def up(h, y0=0.0):
    """The centre height of a part `h` tall standing at y0."""
    return y0 + h / 2


def rug(color, size=1.56):
    return part("Rug", [0, 0.006, 0], [size, 0.012, size], color, surface="Carpet")


def chair(x, z, yaw, color=WOOD):
    s = 1 if yaw == 0 else -1
    return [
        part("Chair seat", [x, 0.45, z], [0.42, 0.06, 0.42], color, surface="Wood"),
        part("Chair back", [x, 0.72, z - s * 0.19], [0.42, 0.5, 0.05], color, surface="Wood"),
        part("Chair legs", [x - 0.18, up(0.42), z], [0.04, 0.42, 0.38], DARK_WOOD,
             surface="Wood"),
        part("Chair legs", [x + 0.18, up(0.42), z], [0.04, 0.42, 0.38], DARK_WOOD,
             surface="Wood"),
    ]


SETS = ("sofa", "bed", "table", "tv", "shelves")

MODELS = {
    # A sofa against the back with a low table before it, on a rug.
    "sofa": [
        rug("#8a3a34"),
        part("Sofa base", [0, up(0.32), -0.42], [1.5, 0.32, 0.66], "#4a5e7c", surface="Fabric"),
        part("Cushions", [0, 0.38, -0.36], [1.24, 0.12, 0.54], "#6a80a4", surface="Fabric"),
        part("Sofa back", [0, 0.62, -0.7], [1.5, 0.6, 0.16], "#4a5e7c", surface="Fabric"),
        part("Arm", [0.68, 0.45, -0.42], [0.16, 0.3, 0.66], "#3e5070", surface="Fabric"),
        part("Arm", [-0.68, 0.45, -0.42], [0.16, 0.3, 0.66], "#3e5070", surface="Fabric"),
        part("Low table", [0, up(0.34), 0.42], [0.8, 0.05, 0.44], PALE_WOOD, surface="Wood"),
        part("Low table legs", [0, up(0.32), 0.42], [0.7, 0.32, 0.36], DARK_WOOD,
             surface="Wood"),
    ],
    # A double bed, its head against the back.
    "bed": [
        part("Bed frame", [0, up(0.3), 0.02], [1.5, 0.3, 1.54], WOOD, surface="Wood"),
        part("Mattress", [0, up(0.18, 0.3), 0.04], [1.4, 0.18, 1.44], "#f0ece4",
             surface="Fabric"),
        part("Duvet", [0, up(0.08, 0.46), 0.24], [1.44, 0.08, 1.06], "#5a7fb0", surface="Fabric"),
        part("Pillow", [0.34, 0.53, -0.52], [0.56, 0.1, 0.3], "#ffffff", surface="Fabric"),
        part("Pillow", [-0.34, 0.53, -0.52], [0.56, 0.1, 0.3], "#ffffff", surface="Fabric"),
        part("Headboard", [0, up(0.95), -0.76], [1.56, 0.95, 0.08], DARK_WOOD, surface="Wood"),
    ],
    # A dining table with a chair at each end.
    "table": [
        part("Table top", [0, 0.76, 0], [0.9, 0.05, 1.1], PALE_WOOD, surface="Wood"),
        part("Table leg", [0.38, up(0.74), 0.48], [0.06, 0.74, 0.06], DARK_WOOD, surface="Wood"),
        part("Table leg", [-0.38, up(0.74), 0.48], [0.06, 0.74, 0.06], DARK_WOOD, surface="Wood"),
        part("Table leg", [0.38, up(0.74), -0.48], [0.06, 0.74, 0.06], DARK_WOOD, surface="Wood"),
        part("Table leg", [-0.38, up(0.74), -0.48], [0.06, 0.74, 0.06], DARK_WOOD,
             surface="Wood"),
        *chair(0, 0.58, 0),
        *chair(0, -0.58, 180),
    ],
    # A television on its low cabinet, a bean bag before it.
    "tv": [
        rug("#3c5a4a"),
        part("Cabinet", [0, up(0.46), -0.52], [1.5, 0.46, 0.44], WOOD, surface="Wood"),
        part("Cabinet doors", [0, up(0.36, 0.05), -0.296], [1.4, 0.36, 0.012], DARK_WOOD,
             surface="Wood"),
        part("Television", [0, up(0.66, 0.5), -0.6], [1.2, 0.66, 0.05], "#16181c"),
        part("Picture", [0, up(0.6, 0.53), -0.574], [1.12, 0.58, 0.004], "#3c78b8"),
        part("Stand", [0, 0.48, -0.6], [0.3, 0.04, 0.2], "#16181c", surface="Metal"),
        part("Bean bag", [0, 0.22, 0.38], [0.66, 0.46, 0.66], "#c05a2a", "Sphere", "Fabric"),
    ],
    # A bookcase along the back with a stool before it.
    "shelves": [
        part("Bookcase back", [0, up(1.8), -0.74], [1.5, 1.8, 0.04], DARK_WOOD, surface="Wood"),
        part("Bookcase side", [0.73, up(1.8), -0.58], [0.04, 1.8, 0.34], WOOD, surface="Wood"),
        part("Bookcase side", [-0.73, up(1.8), -0.58], [0.04, 1.8, 0.34], WOOD, surface="Wood"),
        part("Shelf", [0, 0.04, -0.58], [1.44, 0.08, 0.34], WOOD, surface="Wood"),
        part("Shelf", [0, 0.62, -0.58], [1.44, 0.03, 0.34], WOOD, surface="Wood"),
        part("Shelf", [0, 1.2, -0.58], [1.44, 0.03, 0.34], WOOD, surface="Wood"),
        part("Shelf", [0, 1.78, -0.58], [1.44, 0.04, 0.34], WOOD, surface="Wood"),
        part("Books", [-0.1, up(0.42, 0.08), -0.6], [1.1, 0.42, 0.26], "#8a3030"),
        part("Books", [0.12, up(0.4, 0.635), -0.6], [1.2, 0.4, 0.26], "#2f5a8a"),
        part("Books", [-0.2, up(0.38, 1.215), -0.6], [0.9, 0.38, 0.26], "#3a7a4a"),
        part("Stool", [0.2, up(0.45), 0.35], [0.4, 0.225, 0.4], PALE_WOOD, "Cylinder", "Wood"),
    ],
    # Named props, drawn over their own boxes (laid out on the same 1.6 m square, 0.8 m high,
    # and stretched to the box like the sets).
    "crate": [
        part("Boards", [0, 0.4, 0], [1.46, 0.72, 1.46], "#c0925a", surface="Wood"),
        part("Band", [0, 0.05, 0], [1.6, 0.1, 1.6], "#7a5430", surface="Wood"),
        part("Band", [0, 0.75, 0], [1.6, 0.1, 1.6], "#7a5430", surface="Wood"),
        part("Post", [0.74, 0.4, 0.74], [0.12, 0.8, 0.12], "#7a5430", surface="Wood"),
        part("Post", [-0.74, 0.4, 0.74], [0.12, 0.8, 0.12], "#7a5430", surface="Wood"),
        part("Post", [0.74, 0.4, -0.74], [0.12, 0.8, 0.12], "#7a5430", surface="Wood"),
        part("Post", [-0.74, 0.4, -0.74], [0.12, 0.8, 0.12], "#7a5430", surface="Wood"),
    ],
    "barrel": [
        part("Staves", [0, 0.4, 0], [1.5, 0.4, 1.5], "#4a5a3a", "Cylinder", "Metal"),
        part("Hoop", [0, 0.1, 0], [1.6, 0.4, 1.6], "#2a2e2a", "Torus", "Metal"),
        part("Hoop", [0, 0.7, 0], [1.6, 0.4, 1.6], "#2a2e2a", "Torus", "Metal"),
        part("Lid", [0, 0.8, 0], [1.3, 0.01, 1.3], "#3a4630", "Cylinder", "Metal"),
    ],
    "street_lamp": [
        part("Pole", [0, 0.38, 0], [0.9, 0.38, 0.9], "#50545a", "Cylinder", "Metal"),
        part("Foot", [0, 0.03, 0], [1.6, 0.03, 1.6], "#3a3e44", "Cylinder", "Metal"),
        part("Lamp", [0, 0.78, 0], [1.6, 0.04, 1.6], "#fff0b0", "Sphere"),
    ],
    # Its glass glows and it throws a warm light round it (the market's hall is lit by them).
    "lantern": [
        part("Post", [0, 0.36, 0], [0.7, 0.36, 0.7], "#2a2620", "Cylinder", "Metal"),
        glowing(part("Glass", [0, 0.76, 0], [1.5, 0.06, 1.5], "#ffe9a8", "Box")),
        part("Cap", [0, 0.795, 0], [1.6, 0.01, 1.6], "#2a2620", "Box", "Metal"),
        {"name": "Lantern light", "position": [0, 0.76, 0],
         "components": [{"type": "Light", "fields": {"type": "Point", "color": "#ffc27a",
                                                     "intensity": 2.6, "range": 11}}]},
    ],
    "counter": [
        part("Body", [0, 0.37, 0.05], [1.5, 0.74, 1.4], "#6b4a2e", surface="Wood"),
        part("Top", [0, 0.77, 0], [1.6, 0.06, 1.6], "#d8d0c0", surface="Tiles"),
        part("Kick", [0, 0.04, 0.76], [1.5, 0.08, 0.02], "#2a1e14"),
        part("Panel", [0, 0.42, 0.76], [1.3, 0.5, 0.02], "#8a6440", surface="Wood"),
    ],
    "plinth": [
        part("Block", [0, 0.38, 0], [1.44, 0.76, 1.44], "#3a3f48", surface="Plaster"),
        part("Top", [0, 0.78, 0], [1.6, 0.04, 1.6], "#5a606a", surface="Metal"),
        part("Foot", [0, 0.03, 0], [1.6, 0.06, 1.6], "#2a2e34", surface="Metal"),
    ],
    # A getaway car parked near the exit, its nose towards +Z (drawn at its own size).
    "getaway_car": [
        part("Body", [0, 0.62, 0], [1.8, 0.62, 4.2], "#1f4a8a", surface="Metal"),
        part("Cabin", [0, 1.2, -0.35], [1.62, 0.55, 2.0], "#1f4a8a", surface="Metal"),
        part("Windscreen", [0, 1.2, 0.95], [1.6, 0.55, 0.6], "#9cc4e4", "Wedge"),
        part("Windows", [0, 1.22, -0.35], [1.64, 0.36, 1.8], "#9cc4e4"),
        part("Stripe", [0, 0.75, 0], [1.82, 0.12, 4.22], "#e8e8e8"),
        part("Headlights", [0, 0.66, 2.11], [1.5, 0.14, 0.02], "#fff4c0"),
        part("Tail lights", [0, 0.7, -2.11], [1.5, 0.12, 0.02], "#e02020"),
        part("Wheel", [0.85, 0.34, 1.35], [0.68, 0.14, 0.68], "#141414", "Cylinder",
             rot=[0, 0, 90]),
        part("Wheel", [-0.85, 0.34, 1.35], [0.68, 0.14, 0.68], "#141414", "Cylinder",
             rot=[0, 0, 90]),
        part("Wheel", [0.85, 0.34, -1.35], [0.68, 0.14, 0.68], "#141414", "Cylinder",
             rot=[0, 0, 90]),
        part("Wheel", [-0.85, 0.34, -1.35], [0.68, 0.14, 0.68], "#141414", "Cylinder",
             rot=[0, 0, 90]),
    ],
}


def write(name, parts, comment):
    objects = [{"id": 1, "name": name.replace("_", " ").capitalize()}]
    for i, p in enumerate(parts):
        o = dict(p)
        o["id"] = i + 2
        o["parent"] = 1
        objects.append(o)
    doc = {"comment": comment + " Written by tools/prop_models.py.", "objects": objects}
    with open(os.path.join(TEMPLATES, "prop_" + name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    for name, parts in MODELS.items():
        what = ("a getaway car" if name == "getaway_car" else
                "a furniture set (" + name + ")" if name in SETS else "a " + name.replace("_", " "))
        write(name, parts, "The look of " + what + ", drawn only.")
        print("prop_" + name)
