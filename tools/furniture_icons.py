#!/usr/bin/env python3
"""Writes the pictures beside the words of the shop, the edit bar, the models panel and the
tool wheel (assets/pictures/furniture.json): each furniture piece and model kind seen from
the front in its own colours on a clear ground, and each tool in white, tinted by its
button like the display's icons. 96 pixels a side, y down; the game draws them at start.
Run it again after a change:
    python3 tools/furniture_icons.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "pictures", "furniture.json")

WOOD = "#c98a4b"
WOOD_DARK = "#7a4a22"
WHITE = "#ffffff"


def rect(x, y, w, h, fill, radius=0, fill2=None, outline=None, width=0):
    s = {"shape": "rect", "rect": [x, y, w, h], "fill": fill}
    if radius:
        s["radius"] = radius
    if fill2:
        s["fill2"] = fill2
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def frame(x, y, w, h, color, width, radius=0):
    s = {"shape": "rect", "rect": [x, y, w, h], "outline": color, "outlineWidth": width}
    if radius:
        s["radius"] = radius
    return s


def circle(x, y, r, fill, fill2=None):
    s = {"shape": "circle", "center": [x, y], "radius": r, "fill": fill}
    if fill2:
        s["fill2"] = fill2
    return s


def line(a, b, width, fill):
    return {"shape": "line", "from": list(a), "to": list(b), "width": width, "fill": fill}


def poly(points, fill, fill2=None):
    s = {"shape": "polygon", "points": [list(p) for p in points], "fill": fill}
    if fill2:
        s["fill2"] = fill2
    return s


def seat(colour, light, x, w):
    """An upholstered seat from the front: back, cushion, two arms and feet."""
    return [
        rect(x + 10, 24, w - 20, 34, colour, 8),
        rect(x + 10, 52, w - 20, 20, light, 5),
        rect(x, 38, 16, 40, colour, 6),
        rect(x + w - 16, 38, 16, 40, colour, 6),
        rect(x + 4, 78, 8, 10, WOOD_DARK, 2),
        rect(x + w - 12, 78, 8, 10, WOOD_DARK, 2),
    ]


FURNITURE = {
    "Chair": [
        rect(26, 8, 12, 54, WOOD, 3),
        rect(26, 50, 48, 12, WOOD, 3),
        rect(28, 60, 7, 30, WOOD_DARK, 2),
        rect(65, 60, 7, 30, WOOD_DARK, 2),
        line((34, 76), (66, 76), 4, WOOD_DARK),
    ],
    "Stool": [
        line((32, 44), (22, 90), 7, WOOD_DARK),
        line((64, 44), (74, 90), 7, WOOD_DARK),
        line((48, 44), (48, 90), 7, WOOD_DARK),
        line((28, 70), (68, 70), 4, WOOD_DARK),
        rect(18, 34, 60, 12, "#d08a50", 6),
    ],
    "Side Table": [
        rect(14, 30, 68, 10, WOOD, 3),
        rect(20, 40, 56, 44, WOOD_DARK, 2),
        frame(26, 46, 44, 16, WOOD, 3, 2),
        circle(48, 54, 3, "#f2d27a"),
        rect(22, 84, 8, 6, WOOD_DARK),
        rect(66, 84, 8, 6, WOOD_DARK),
    ],
    "Sofa": seat("#b03a3a", "#d45e5e", 4, 88),
    "Bed": [
        rect(6, 22, 12, 68, WOOD, 3),
        rect(78, 48, 12, 42, WOOD, 3),
        rect(16, 52, 64, 20, "#eceef4", 4),
        rect(22, 42, 22, 12, WHITE, 5),
        rect(40, 48, 42, 26, "#4a7bd0", 5, "#3a62a8"),
    ],
    "Table": [
        rect(6, 32, 84, 12, WOOD, 3),
        rect(12, 44, 9, 46, WOOD_DARK, 2),
        rect(75, 44, 9, 46, WOOD_DARK, 2),
        line((21, 56), (75, 56), 4, WOOD_DARK),
    ],
    "Shelf": [
        rect(14, 6, 68, 86, WOOD_DARK, 3),
        rect(20, 12, 56, 74, "#3a2a1c"),
        rect(20, 34, 56, 5, WOOD),
        rect(20, 60, 56, 5, WOOD),
        rect(24, 16, 8, 18, "#d04848"),
        rect(34, 20, 8, 14, "#48a0d0"),
        rect(44, 18, 7, 16, "#f0c040"),
        rect(28, 44, 14, 16, "#60b060"),
        rect(52, 42, 8, 18, "#d07838"),
        rect(62, 46, 10, 14, "#9a6ad0"),
        rect(26, 68, 22, 18, "#c8ccd4", 2),
    ],
    "TV": [
        rect(6, 12, 84, 56, "#20242c", 5),
        rect(12, 18, 72, 44, "#5a9ae0", 2, "#2a5aa0"),
        rect(44, 68, 8, 12, "#9aa3b0"),
        rect(28, 80, 40, 7, "#9aa3b0", 3),
    ],
    "Lamp": [
        circle(48, 30, 26, "#fff4c0"),
        poly([(32, 12), (64, 12), (76, 42), (20, 42)], "#f2d27a", "#e0a840"),
        rect(45, 42, 6, 40, "#4a4e58"),
        rect(30, 80, 36, 9, "#4a4e58", 4),
    ],
    "Plant": [
        line((48, 62), (48, 34), 5, "#3f7a2e"),
        circle(48, 26, 16, "#5cb04a"),
        circle(32, 40, 14, "#4a9a3c"),
        circle(64, 40, 14, "#4a9a3c"),
        circle(48, 46, 12, "#6cc05a"),
        poly([(28, 60), (68, 60), (62, 90), (34, 90)], "#c0703e", "#944f28"),
        rect(26, 56, 44, 8, "#d8844c", 3),
    ],
}

MODELS = {
    "Sofas": FURNITURE["Sofa"],
    "Armchairs": seat("#c88a2a", "#e6aa4a", 14, 68),
    "Chairs": FURNITURE["Chair"],
    "Tables": FURNITURE["Table"],
    "Rugs": [
        line((14, 34), (14, 70), 3, "#f0d090"),
        line((82, 34), (82, 70), 3, "#f0d090"),
        rect(8, 28, 80, 48, "#a83a3a", 5),
        frame(16, 36, 64, 32, "#f0d090", 4, 3),
        circle(48, 52, 7, "#f0d090"),
        line((4, 36), (10, 36), 3, "#f0d090"),
        line((4, 52), (10, 52), 3, "#f0d090"),
        line((4, 68), (10, 68), 3, "#f0d090"),
        line((86, 36), (92, 36), 3, "#f0d090"),
        line((86, 52), (92, 52), 3, "#f0d090"),
        line((86, 68), (92, 68), 3, "#f0d090"),
    ],
    "Bean bags": [
        circle(48, 54, 32, "#9a66d6", "#6a3ea8"),
        rect(14, 58, 68, 30, "#7a4cbc", 14, "#5e3496"),
        circle(40, 40, 10, "#b48ae6"),
    ],
}

TOOLS = {
    "Hand": [
        rect(30, 40, 38, 42, WHITE, 12),
        rect(30, 14, 9, 36, WHITE, 4),
        rect(41, 8, 9, 40, WHITE, 4),
        rect(52, 10, 9, 38, WHITE, 4),
        rect(63, 18, 8, 32, WHITE, 4),
        line((34, 66), (16, 46), 11, WHITE),
    ],
    "Crowbar": [
        line((22, 86), (66, 18), 9, WHITE),
        line((66, 18), (74, 8), 9, WHITE),
        line((74, 8), (86, 12), 9, WHITE),
        line((22, 86), (10, 84), 9, WHITE),
    ],
    "Knife": [
        line((30, 70), (12, 88), 13, WHITE),
        line((26, 62), (38, 74), 5, WHITE),
        poly([(32, 62), (80, 12), (86, 14), (40, 72)], WHITE),
    ],
    "Mace": [
        line((16, 88), (52, 46), 9, WHITE),
        {"shape": "star", "center": [62, 34], "radius": 30, "inner": 0.62, "points": 8,
         "fill": WHITE},
        circle(62, 34, 17, WHITE),
    ],
    "Flashlight": [
        rect(8, 38, 44, 20, WHITE, 5),
        poly([(50, 34), (68, 24), (68, 72), (50, 62)], WHITE),
        line((76, 34), (90, 24), 5, WHITE),
        line((78, 48), (92, 48), 5, WHITE),
        line((76, 62), (90, 72), 5, WHITE),
    ],
}


def main():
    pictures = {}
    for group, prefix in ((FURNITURE, "furniture "), (MODELS, "models "), (TOOLS, "tool ")):
        for name, shapes in group.items():
            pictures[prefix + name.lower()] = {"size": [96, 96], "shapes": shapes}
    # The frame round the shop's chosen tile: only its edges, which keep their width when
    # it is drawn larger.
    pictures["frame chosen"] = {"size": [96, 96], "border": 28,
                                "shapes": [frame(3, 3, 90, 90, WHITE, 6, 18)]}
    doc = {
        "comment": "Pictures beside the words: the furniture pieces of the shop and the edit bar "
                   "and the kinds of the models panel in their own colours, the tools of the "
                   "tool wheel in white to be tinted; the frame round the shop's chosen tile. Written by tools/furniture_icons.py.",
        "pictures": pictures,
    }
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
