#!/usr/bin/env python3
"""Writes the safehouse's furniture templates, its floor tile and the "Safehouse" scene.

The street, its three houses and the edit screen are laid out here in numbers (rooms on
whole-metre grids, so a drop snaps to a tile's centre); objects with ids from 1000 up that
others added to the scene file are kept. Run it again after a change:
    python3 tools/safehouse_assets.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")
SCENES = os.path.join(ROOT, "assets", "scenes")

FURNITURE_LAYER = 9
# Walls, floors and roofs stand on the layer the look highlight passes over (as the map's own
# geometry does), so they never turn green when looked at.
GEOMETRY_LAYER = 9
IGNORE_RAY_LAYER = 2
UI_LAYER = 5


def box(name, pos, scale, color, mesh="Box"):
    return {"name": name, "position": pos, "scale": scale,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": color}}]}


def cyl(name, pos, radius, height, color):
    return box(name, pos, [radius * 2, height / 2, radius * 2], color, "Cylinder")


def sphere(name, pos, d, color):
    return box(name, pos, [d, d, d], color, "Sphere")


WOOD = "#8b5a2b"
DARK = "#3a2a1c"
# name, mass, collider size, collider centre, root part, other parts
PIECES = [
    ("Chair", 6, [0.5, 1.0, 0.5], [0, 0.5, 0], box("Seat", [0, 0.45, 0], [0.5, 0.08, 0.5], WOOD), [
        box("Leg", [0.21, 0.21, 0.21], [0.06, 0.42, 0.06], DARK),
        box("Leg", [-0.21, 0.21, 0.21], [0.06, 0.42, 0.06], DARK),
        box("Leg", [0.21, 0.21, -0.21], [0.06, 0.42, 0.06], DARK),
        box("Leg", [-0.21, 0.21, -0.21], [0.06, 0.42, 0.06], DARK),
        box("Back", [0, 0.75, -0.22], [0.5, 0.55, 0.06], WOOD)]),
    ("Stool", 3, [0.4, 0.55, 0.4], [0, 0.275, 0], cyl("Seat", [0, 0.52, 0], 0.2, 0.06, "#b07040"), [
        cyl("Leg", [0.12, 0.25, 0], 0.025, 0.5, DARK),
        cyl("Leg", [-0.06, 0.25, 0.1], 0.025, 0.5, DARK),
        cyl("Leg", [-0.06, 0.25, -0.1], 0.025, 0.5, DARK),
        cyl("Ring", [0, 0.2, 0], 0.13, 0.02, DARK)]),
    ("Side Table", 5, [0.5, 0.6, 0.5], [0, 0.3, 0], box("Top", [0, 0.57, 0], [0.5, 0.05, 0.5], "#a0703a"), [
        cyl("Leg", [0, 0.28, 0], 0.04, 0.54, DARK),
        cyl("Foot", [0, 0.015, 0], 0.18, 0.03, DARK),
        box("Drawer", [0, 0.49, 0.2], [0.3, 0.08, 0.08], "#7a5028")]),
    ("Sofa", 40, [2.0, 0.9, 0.9], [0, 0.45, 0], box("Base", [0, 0.22, 0], [2.0, 0.3, 0.9], "#4a5e7c"), [
        box("Cushion", [-0.45, 0.42, 0.06], [0.86, 0.12, 0.72], "#6a80a4"),
        box("Cushion", [0.45, 0.42, 0.06], [0.86, 0.12, 0.72], "#6a80a4"),
        box("Back", [0, 0.65, -0.36], [2.0, 0.55, 0.18], "#4a5e7c"),
        box("Arm", [0.92, 0.5, 0], [0.16, 0.3, 0.9], "#3e5070"),
        box("Arm", [-0.92, 0.5, 0], [0.16, 0.3, 0.9], "#3e5070"),
        box("Foot", [0.85, 0.03, 0.35], [0.08, 0.06, 0.08], DARK),
        box("Foot", [-0.85, 0.03, 0.35], [0.08, 0.06, 0.08], DARK)]),
    ("Bed", 60, [1.6, 1.0, 2.1], [0, 0.5, 0], box("Frame", [0, 0.15, 0], [1.6, 0.3, 2.1], WOOD), [
        box("Mattress", [0, 0.4, 0.03], [1.5, 0.2, 2.0], "#f2f0ea"),
        box("Blanket", [0, 0.52, 0.4], [1.54, 0.05, 1.26], "#a03c3c"),
        box("Pillow", [0.35, 0.56, -0.72], [0.55, 0.1, 0.32], "#ffffff"),
        box("Pillow", [-0.35, 0.56, -0.72], [0.55, 0.1, 0.32], "#ffffff"),
        box("Headboard", [0, 0.6, -1.02], [1.6, 0.9, 0.08], DARK)]),
    ("Table", 20, [1.4, 0.8, 0.8], [0, 0.4, 0], box("Top", [0, 0.75, 0], [1.4, 0.06, 0.8], "#9a6a38"), [
        box("Leg", [0.62, 0.36, 0.32], [0.07, 0.72, 0.07], DARK),
        box("Leg", [-0.62, 0.36, 0.32], [0.07, 0.72, 0.07], DARK),
        box("Leg", [0.62, 0.36, -0.32], [0.07, 0.72, 0.07], DARK),
        box("Leg", [-0.62, 0.36, -0.32], [0.07, 0.72, 0.07], DARK)]),
    ("Shelf", 25, [0.95, 1.8, 0.35], [0, 0.9, 0], box("Back", [0, 0.9, -0.16], [0.9, 1.8, 0.03], DARK), [
        box("Side", [0.45, 0.9, 0], [0.05, 1.8, 0.35], WOOD),
        box("Side", [-0.45, 0.9, 0], [0.05, 1.8, 0.35], WOOD),
        box("Board", [0, 0.05, 0], [0.9, 0.04, 0.35], WOOD),
        box("Board", [0, 0.6, 0], [0.9, 0.04, 0.35], WOOD),
        box("Board", [0, 1.15, 0], [0.9, 0.04, 0.35], WOOD),
        box("Board", [0, 1.78, 0], [0.9, 0.04, 0.35], WOOD),
        box("Book", [-0.25, 0.76, 0], [0.08, 0.28, 0.25], "#b03030"),
        box("Book", [-0.15, 0.75, 0], [0.07, 0.26, 0.25], "#3060a0"),
        box("Book", [0.2, 1.3, 0], [0.3, 0.26, 0.25], "#40804a")]),
    ("TV", 15, [1.2, 1.15, 0.4], [0, 0.575, 0], box("Stand", [0, 0.22, 0], [1.2, 0.44, 0.4], DARK), [
        box("Neck", [0, 0.48, 0], [0.1, 0.08, 0.08], "#202020"),
        box("Frame", [0, 0.82, 0], [1.1, 0.64, 0.05], "#151515"),
        box("Screen", [0, 0.82, 0.03], [1.02, 0.56, 0.01], "#2a3a5a")]),
    ("Lamp", 4, [0.4, 1.65, 0.4], [0, 0.825, 0], cyl("Base", [0, 0.02, 0], 0.15, 0.04, "#303030"), [
        cyl("Pole", [0, 0.72, 0], 0.02, 1.4, "#505050"),
        cyl("Shade", [0, 1.5, 0], 0.2, 0.3, "#f2e2b0"),
        sphere("Bulb", [0, 1.42, 0], 0.1, "#fff6c0")]),
    ("Plant", 8, [0.5, 1.1, 0.5], [0, 0.55, 0], cyl("Pot", [0, 0.18, 0], 0.18, 0.36, "#b5562e"), [
        cyl("Soil", [0, 0.36, 0], 0.16, 0.02, "#3a2a18"),
        sphere("Leaves", [0, 0.65, 0], 0.5, "#3f8f3a"),
        sphere("Leaves", [0.12, 0.85, 0.05], 0.35, "#4aa044"),
        sphere("Leaves", [-0.1, 0.9, -0.06], 0.3, "#357a30")]),
]


def template_file(name):
    return "furniture_" + name.lower().replace(" ", "_")


def write_json(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def write_templates():
    for name, mass, size, centre, root_part, parts in PIECES:
        root = {"id": 1, "name": name.replace(" ", ""), "tag": "cube", "layer": FURNITURE_LAYER,
                "components": [
                    {"type": "Shape", "fields": {"mm": name}},
                    root_part["components"][0],
                    {"type": "Rigidbody", "fields": {"mass": mass, "freezeRotation": True,
                                                      "drag": 2}},
                    {"type": "BoxCollider", "fields": {"size": size, "center": centre}}]}
        # The root's own renderer draws the piece's main part.
        objs = [root]
        base = dict(root_part)
        base.pop("components")
        # Every other part hangs under the root, drawn only.
        for n, p in enumerate(parts):
            o = dict(p)
            o["id"] = n + 2
            o["parent"] = 1
            o["layer"] = FURNITURE_LAYER
            objs.append(o)
        # The root keeps scale 1 for its body; its own renderer stays off, and the piece's
        # colour goes to its main part, drawn as a child.
        main_id = len(parts) + 2
        root["components"][1] = {"type": "MeshRenderer", "enabled": False, "fields": {"mesh": "Box"}}
        root["components"][0]["fields"]["renderer"] = {"object": main_id, "component": "MeshRenderer"}
        main = dict(root_part)
        main["id"] = main_id
        main["parent"] = 1
        main["layer"] = FURNITURE_LAYER
        objs.insert(1, main)
        write_json(os.path.join(TEMPLATES, template_file(name) + ".json"), {
            "comment": f"A placed {name.lower()} of the safehouse: its Shape names the item "
                       f"\"{name}\"; one box body for physics, parts drawn from primitives.",
            "objects": objs})
    write_json(os.path.join(TEMPLATES, "edit_tile.json"), {
        "comment": "A floor tile of the edit grid, laid flat by the grid (turned 90 degrees about x). "
                   "Its first child is the highlight under the pointer.",
        "objects": [
            {"id": 1, "name": "Tile", "tag": "Floor", "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 1, 0.02]}},
                {"type": "tile", "fields": {"basecolor": "#d8d2c4", "offsetcolor": "#a89e8c",
                                            "renderer": {"object": 3, "component": "MeshRenderer"}}}]},
            {"id": 2, "name": "Highlight", "parent": 1, "active": False, "position": [0, 0, -0.015],
             "scale": [1, 1, 0.01], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#f0c040"}}]},
            {"id": 3, "name": "Face", "parent": 1, "scale": [1, 1, 0.02], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#d8d2c4"}}]}]})


# The street's map: 1 m cells, the cell of column c and row r centred at (X0 + c, Z0 + H-1-r),
# so walls stand on whole metres and a room's 6 x 6 tiles fill the cells inside its walls.
MAP_X0, MAP_Z0, MAP_W, MAP_H = -8, -4, 49, 31


def write_street_map(walls, doorways):
    """walls: (x0, z0, x1, z1) runs of wall cells, inclusive, in metres; doorways: cells."""
    grid = [[","] * MAP_W for _ in range(MAP_H)]

    def cell(x, z, ch):
        c, r = int(round(x)) - MAP_X0, MAP_H - 1 - (int(round(z)) - MAP_Z0)
        if 0 <= r < MAP_H and 0 <= c < MAP_W:
            grid[r][c] = ch

    for z in range(-2, 4):  # the road
        for x in range(MAP_X0, MAP_X0 + MAP_W):
            cell(x, z, "=")
    for (x0, z0, x1, z1), inside in walls:
        for x in range(x0, x1 + 1):
            for z in range(z0, z1 + 1):
                edge = x in (x0, x1) or z in (z0, z1)
                if edge or inside:
                    cell(x, z, "#" if edge else inside)
    for x, z in doorways:
        cell(x, z, "_")
    # The map's own start and end markers; the scene's start point is the one that counts.
    cell(12, -2, "S")
    cell(-6, -2, "E")
    lines = ["# The safehouse street: three houses for sale behind a pavement and a road. Written by",
             "# tools/safehouse_assets.py from the same numbers as the scene; the rooms' floors, roofs,",
             "# grids and zones are the scene's own (a room's cells here are left empty).",
             "mission none", 'title "The safehouse street"', "cell 1", "wall 3", "outdoor no",
             "facing 0", "", "grid"]
    lines += ["".join(row) for row in grid]
    lines += ["end", ""]
    with open(os.path.join(ROOT, "assets", "levels", "safehouse_street.map"), "w") as f:
        f.write("\n".join(lines))


class Scene:
    def __init__(self):
        self.objects = []
        self.next = 1

    def add(self, name, parent=None, pos=None, rot=None, scale=None, comps=None, tag=None,
            layer=None, active=None, template=None, oid=None):
        if oid is None:
            oid = self.next
            self.next += 1
        o = {"id": oid}
        if template:
            o["template"] = template
        o["name"] = name
        if tag:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        if active is not None:
            o["active"] = active
        if parent is not None:
            o["parent"] = parent
        if pos is not None:
            o["position"] = pos
        if rot is not None:
            o["rotation"] = rot
        if scale is not None:
            o["scale"] = scale
        if comps is not None:
            o["components"] = comps
        self.objects.append(o)
        return oid

    def solid(self, name, parent, lo, hi, color, tag=None, collider=True, layer=None, origin=(0, 0, 0)):
        pos = [(a + b) / 2 - o for a, b, o in zip(lo, hi, origin)]
        size = [b - a for a, b in zip(lo, hi)]
        comps = [{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": color}}]
        if collider:
            comps.append({"type": "BoxCollider", "fields": {"size": [1, 1, 1]}})
        return self.add(name, parent, pos=pos, scale=size, comps=comps, tag=tag, layer=layer)

    def trigger(self, name, parent, centre, size, comps, active=None):
        return self.add(name, parent, pos=centre, layer=IGNORE_RAY_LAYER, active=active,
                        comps=[{"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}}] + comps)

    # UI helpers
    def rect(self, anchor, size, pos, pivot=None):
        f = {"anchorMin": anchor, "anchorMax": anchor, "sizeDelta": size, "anchoredPosition": pos}
        if pivot:
            f["pivot"] = pivot
        return {"type": "RectTransform", "fields": f}

    def text(self, name, parent, anchor, size, pos, text, font=30, align="MiddleCenter", color=None):
        fields = {"text": text, "fontSize": font, "alignment": align}
        if color:
            fields["color"] = color
        return self.add(name, parent, layer=UI_LAYER,
                        comps=[self.rect(anchor, size, pos), {"type": "Text", "fields": fields}])

    def button(self, name, parent, anchor, size, pos, label, calls, color="#3f6fb0", font=28,
               active=None):
        oid = self.next
        b = self.add(name, parent, layer=UI_LAYER, active=active, comps=[
            self.rect(anchor, size, pos),
            {"type": "Image", "fields": {"sprite": "button", "color": color}},
            {"type": "Button", "fields": {"onClick": calls,
                                          "targetGraphic": {"object": oid, "component": "Image"}}}])
        self.text("Label", b, [0.5, 0.5], size, [0, 0], label, font)
        return b

    def find(self, oid):
        return next(o for o in self.objects if o["id"] == oid)

    def label_of(self, button):
        return next(o for o in self.objects if o.get("parent") == button and o["name"] == "Label")

    def icon(self, button, sprite, anchor, size, pos=(0, 0)):
        """An icon on a control, white to take the control's look; ids from 11200 up so that
        the generated ids below 1000 stay where they are."""
        self.icons = getattr(self, "icons", 11200)
        self.add("Icon", button, layer=UI_LAYER, oid=self.icons, comps=[
            self.rect(list(anchor), [size, size], list(pos)),
            {"type": "Image", "fields": {"sprite": sprite, "color": "#ffffff", "raycastTarget": False}}])
        self.icons += 1

    def with_icon(self, button, sprite, style="caption", size=None):
        """Gives a control the display's look: an icon over a small caption ("caption"), an
        icon left of its words ("side"), or the icon alone ("bare")."""
        rect = self.label_of(button)["components"][0]["fields"]
        text = self.label_of(button)["components"][1]["fields"]
        if style == "caption":
            rect.update({"anchorMin": [0, 0], "anchorMax": [1, 0.32], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]})
            text["fontSize"] = 28
            self.icon(button, sprite, (0.5, 0.62), size or 52)
        elif style == "side":
            rect.update({"anchorMin": [0.3, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]})
            self.icon(button, sprite, (0, 0.5), size or 56, (48, 0))
        else:
            text["text"] = ""
            self.icon(button, sprite, (0.5, 0.5), size or 56)

    def panel(self, name, parent, anchor, size, pos, color="#202830d0", active=None):
        return self.add(name, parent, layer=UI_LAYER, active=active, comps=[
            self.rect(anchor, size, pos), {"type": "Image", "fields": {"sprite": "panel", "color": color}}])


def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "operation": op}
    if arg is not None:
        c["argument"] = arg
    return c


WALL = "#d9d2c3"
WALL_H = 3.0


def house_walls(s, parent, x0, x1, z0, z1, door, inner=()):
    """Outer walls (1 m thick, inner faces at x0..x1, z0..z1), a 2 m door gap in the front
    wall from door[0] to door[1] (x), and inner walls given as boxes."""
    g = GEOMETRY_LAYER
    s.solid("Wall", parent, [x0 - 1, 0, z0 - 1], [door[0], WALL_H, z0], WALL, layer=g)
    s.solid("Wall", parent, [door[1], 0, z0 - 1], [x1 + 1, WALL_H, z0], WALL, layer=g)
    s.solid("Lintel", parent, [door[0], 2.3, z0 - 1], [door[1], WALL_H, z0], WALL, layer=g)
    s.solid("Wall", parent, [x0 - 1, 0, z1], [x1 + 1, WALL_H, z1 + 1], WALL, layer=g)
    s.solid("Wall", parent, [x0 - 1, 0, z0], [x0, WALL_H, z1], WALL, layer=g)
    s.solid("Wall", parent, [x1, 0, z0], [x1 + 1, WALL_H, z1], WALL, layer=g)
    for lo, hi in inner:
        s.solid("Wall", parent, lo, hi, WALL, layer=g)


def write_scene():
    s = Scene()
    s.add("GameManager", comps=[{"type": "gamemanager", "fields": {}}])
    s.add("Analytics", comps=[{"type": "FBAnalytics", "fields": {}}])
    s.add("Ads", comps=[{"type": "AD_AppLovin_Admob"}])
    s.add("EventSystem", comps=[{"type": "EventSystem"}])
    scene_loader = s.add("SceneLoader", comps=[{"type": "SceneLoader"}])
    s.add("Sun", rot=[50, -30, 0], comps=[{"type": "Light", "fields": {"type": "Directional", "intensity": 1.0}}])

    # The street: ground, a road and a pavement in front of the houses.
    street = s.add("Street")
    start = s.add("Start point", street, pos=[12, 0.1, -1.5], rot=[0, 0, 0])

    player = s.add("Player", template="player", pos=[12, 0.1, -1.5])
    s.add("Interaction", tag="Int", comps=[{"type": "InventoryManager", "fields": {}},
                                           {"type": "InteractionManager", "fields": {}}])

    # Furniture: the parent of placed pieces, the set, its file and its factory.
    furniture_parent = s.add("Furniture", tag="Parent")
    holder = s.add("Furniture Templates", active=False)
    shape_refs = []
    for name, *_ in PIECES:
        t = s.add(name.replace(" ", ""), holder, template=template_file(name))
        shape_refs.append({"object": t, "component": "Shape"})
    tile_tpl = s.add("Tile", holder, template="edit_tile")
    game = s.add("Furniture Set", comps=[
        {"type": "PersistentStorage"},
        {"type": "ShapeFactory", "fields": {"shapes": shape_refs}},
        {"type": "Game", "fields": {"shapeFactory": {"object": None, "component": "ShapeFactory"},
                                     "storage": {"object": None, "component": "PersistentStorage"}}}])
    g = s.objects[-1]
    g["components"][2]["fields"]["shapeFactory"]["object"] = game
    g["components"][2]["fields"]["storage"]["object"] = game
    placeholder = s.add("Placeholder", pos=[0, -5, 0])

    # The houses. Room grids sit on whole metres with 6 x 6 tiles whose centres are the
    # grid origin + 0..5, so their floors span origin - 0.5 .. origin + 5.5.
    grid_root = s.add("Grid")
    rooms = []  # (grid id, roof id, zone id)
    # The street's setup: its map is compiled under it and its navigation mesh baked from
    # everything below it, so the rooms' floors stand there too (a walk can plan a way into
    # every room), while the roofs stay out of it.
    setup_origin = (MAP_X0, 0, MAP_Z0)
    street_setup = s.add("Street Setup", pos=list(setup_origin), comps=[
        {"type": "LevelMapSetup", "fields": {"map": "safehouse_street", "timerType": ""}}])

    def room(name, parent, origin, under_grid=True):
        ox, oz = origin
        lo, hi = [ox - 0.5, oz - 0.5], [ox + 5.5, oz + 5.5]
        s.solid(name + " Floor", street_setup, [lo[0], -0.2, lo[1]], [hi[0], 0.0, hi[1]], "#8a7356", tag="Floor",
                layer=GEOMETRY_LAYER, origin=setup_origin)
        roof = s.solid(name + " Roof", parent, [lo[0] - 0.5, WALL_H, lo[1] - 0.5],
                       [hi[0] + 0.5, WALL_H + 0.15, hi[1] + 0.5], "#7a3b30", layer=GEOMETRY_LAYER)
        gid = s.add(name + " Grid", grid_root if under_grid else parent, pos=[ox, 0, oz], active=False,
                    comps=[{"type": "Grid", "fields": {"size": 1, "gridSizeX": 6, "gridsizeZ": 6}},
                           {"type": "InGameGrid", "fields": {
                               "tilePrefab": {"object": tile_tpl}, "outlinepercent": 0.06, "size": 1,
                               "gridSizeX": 6, "gridsizeZ": 6, "detect": 1 << FURNITURE_LAYER}}])
        s.add("Edit Camera", gid, tag="MainCamera", pos=[2.5, 8, 0.3], rot=[72, 0, 0],
              comps=[{"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1}}])
        zone = s.trigger(name + " Edit Zone", parent, [ox + 2.5, 1, oz + 2.5], [1.6, 2, 1.6],
                         [{"type": "NxtMission", "fields": {"state": 1, "grid": {"object": gid},
                                                            "roof": {"object": roof}}}])
        rooms.append((gid, roof, zone))
        return gid, roof, zone

    houses = []
    map_walls, map_doors = [], []

    def house(name, price, x0, width_rooms, depth_rooms, names):
        hid = s.add(name, pos=[0, 0, 0])
        x1 = x0 + 7 * width_rooms - 1
        z0, z1 = 10 - 0.5, 10 - 0.5 + 7 * depth_rooms - 1
        door = (x0 + 2, x0 + 4)
        inner = []
        doorways = []  # the floor under the inner walls' gaps, between two rooms' floors
        if width_rooms == 2:
            inner.append(([x0 + 6, 0, z0], [x0 + 7, WALL_H, z0 + 2.5]))
            inner.append(([x0 + 6, 0, z0 + 4.5], [x0 + 7, WALL_H, z1]))
            doorways.append(([x0 + 6, -0.2, z0 + 2.5], [x0 + 7, 0.0, z0 + 4.5]))
        if depth_rooms == 2:
            inner.append(([x0, 0, z0 + 6], [x0 + 2, WALL_H, z0 + 7]))
            inner.append(([x0 + 4, 0, z0 + 6], [x0 + 9, WALL_H, z0 + 7]))
            inner.append(([x0 + 11, 0, z0 + 6], [x1, WALL_H, z0 + 7]))
            doorways.append(([x0 + 2, -0.2, z0 + 6], [x0 + 4, 0.0, z0 + 7]))
            doorways.append(([x0 + 9, -0.2, z0 + 6], [x0 + 11, 0.0, z0 + 7]))
        for lo, hi in doorways:
            s.solid("Doorway Floor", street_setup, lo, hi, "#8a7356", tag="Floor", layer=GEOMETRY_LAYER,
                    origin=setup_origin)
        # The walls go on the street's map, cell by cell (whole metres).
        cx0, cz0, cx1, cz1 = int(x0 - 0.5), int(z0 - 0.5), int(x1 + 0.5), int(z1 + 0.5)
        map_walls.append(((cx0, cz0, cx1, cz1), " "))
        if width_rooms == 2:
            map_walls.append(((cx0 + 7, cz0, cx0 + 7, cz0 + 2), "#"))
            map_walls.append(((cx0 + 7, cz0 + 5, cx0 + 7, cz1), "#"))
        if depth_rooms == 2:
            map_walls.append(((cx0, cz0 + 7, cx0 + 2, cz0 + 7), "#"))
            map_walls.append(((cx0 + 5, cz0 + 7, cx0 + 9, cz0 + 7), "#"))
            map_walls.append(((cx0 + 12, cz0 + 7, cx1, cz0 + 7), "#"))
        map_doors.extend([(cx0 + 3, cz0), (cx0 + 4, cz0)])
        zones = []
        n = 0
        for dz in range(depth_rooms):
            for dx in range(width_rooms):
                origin = (x0 + 0.5 + 7 * dx, 10 + 7 * dz)
                zones.append(room(names[n], hid, origin, under_grid=(price == 0)))
                n += 1
        # The barrier in the doorway while the house is for sale, and the door on its hinge.
        barrier = s.solid("Barrier", hid, [door[0], 0, z0 - 1.6], [door[1], 1.2, z0 - 1.3], "#c84030")
        hinge = s.add("Door", hid, pos=[door[0], 0, z0 - 0.5], comps=[
            {"type": "Animator", "enabled": False, "fields": {
                "states": [{"name": "Open", "length": 1.2}], "defaultState": "Open"}},
            {"type": "HouseDoor", "fields": {"openAngle": 100}}])
        s.add("Panel", hinge, pos=[1, 1.1, 0], scale=[2, 2.2, 0.08],
              comps=[{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#6b3f22"}}])
        s.trigger("Purchase Trigger", hid, [(door[0] + door[1]) / 2, 1, z0 - 3], [3, 2, 2.2],
                  [{"type": "OwnHouse", "fields": {"houseIndex": len(houses)}}])
        s.text("Sign", None, [0.5, 0.5], [1, 1], [0, 0], "")  # placeholder removed below
        s.objects.pop()
        houses.append({"name": name, "index": len(houses), "price": price,
                       "collider": {"object": barrier}, "anim": {"object": hinge, "component": "Animator"},
                       "editCube": {"object": zones[0][2]}})
        return hid, zones

    h0, zones0 = house("Safehouse", 0, 1.5, 2, 2, ["Tv Lounge", "Master Bed Room", "Kitchen", "Bed Room"])
    h1, zones1 = house("Bungalow", 500, 19.5, 1, 1, ["Bungalow Room"])
    h2, zones2 = house("Villa", 2000, 30.5, 1, 1, ["Villa Room"])
    # The plot's fence, then the street's map compiled under its setup.
    map_walls.insert(0, ((MAP_X0, MAP_Z0, MAP_X0 + MAP_W - 1, MAP_Z0 + MAP_H - 1), ""))
    write_street_map(map_walls, map_doors)
    # A zone that offers the next job, on the street, and a one-time edit zone at the back of
    # the kitchen that opens the kitchen's grid.
    nxt_zone = s.trigger("Next Job Zone", street, [-6, 1, 5.5], [2.5, 2, 2.5],
                         [{"type": "NxtMission", "fields": {"state": 0}}])
    kitchen = rooms[2]
    s.trigger("Kitchen Corner Zone", h0, [2.5, 1, 21.5], [1.2, 2, 1.2],
              [{"type": "NxtMission", "fields": {"state": 2, "grid": {"object": kitchen[0]},
                                                 "roof": {"object": kitchen[1]}}}])
    s.add("Street Sign", street, pos=[-6, 1.2, 7.2], scale=[2.2, 1.4, 0.1],
          comps=[{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#2f5f9f"}}])

    # The placement controller, switched on 1.7 s after the scene starts.
    placer = s.add("Placer", active=False, comps=[{"type": "CubePlacer", "fields": {
        "emptyObj": {"object": placeholder}}}])

    # ---- user interface ----
    hud = s.add("HUD2", tag="Con2", layer=UI_LAYER, comps=[{"type": "RectTransform"},
              {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080]}},
              # The back key while walking leaves for the menu, when no panel above holds it.
              {"type": "BackKeyAction", "fields": {"fallback": True, "onBack": [
                  call(None, "Editmode", "exitsafehouse"),
                  call(scene_loader, "SceneLoader", "LoadScene", "MainMenu")]}}])
    # Everything at the top stands below the banner's band (the cash display puts a banner there).
    cash = s.panel("Cash", hud, [1, 1], [300, 90], [-180, -205], color="#202830c0")
    s.text("Caption", cash, [0, 0.5], [110, 60], [70, 0], "Cash", 28)
    cash_value = s.text("Value", cash, [1, 0.5], [170, 60], [-110, 0], "0", 34, align="MiddleRight")
    s.objects[-1]["components"].append({"type": "Coins", "fields": {
        "coinsText": {"object": cash_value, "component": "Text"}}})
    # The walking controls cover the whole screen, so their children anchor to its edges.
    cntrl = s.add("Controls", hud, layer=UI_LAYER, comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}}])
    exit_btn = s.button("Exit", cntrl, [0, 1], [230, 116], [150, -210], "Menu",
                        [call(None, "Editmode", "exitsafehouse"), call(scene_loader, "SceneLoader", "LoadScene", "MainMenu")],
                        color="#687282", font=32)
    s.with_icon(exit_btn, "icon home", "side")
    # The hint on a panel of its own, with a margin on both sides.
    hint_panel = s.add("Hint Panel", cntrl, layer=UI_LAYER, oid=11190, comps=[
        s.rect([0.5, 1], [1100, 84], [0, -205]), {"type": "Image", "fields": {"sprite": "panel", "color": "#202830c0"}}])
    s.text("Hint", hint_panel, [0.5, 0.5], [1040, 70], [0, 0],
           "Walk up to a house to buy it; walk into a room to furnish it", 30)
    edit_button = s.button("Edit Button", hud, [0.5, 0], [340, 116], [0, 120], "Edit room",
                           [call(None, "Editmode", "editButton")], active=False, font=32)
    s.with_icon(edit_button, "icon edit", "side")

    panels = s.add("Panels", layer=UI_LAYER, comps=[{"type": "RectTransform"},
                 {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "sortingOrder": 10}}])
    # Purchase panel.
    # The panel itself shows nothing: its card hangs under the buy button, so a house that is
    # owned (no buy button) shows no "for sale" card. The button's first text is its price.
    # In the lower half: its card stays clear of the hint's panel and of the tip at the top.
    purchase = s.panel("Purchase Panel", panels, [0.5, 0.5], [640, 360], [0, -250], color="#00000000",
                       active=False)
    buy = s.button("Buy Button", purchase, [0.5, 0], [360, 116], [0, 90], "0",
                   [call(None, "HouseSelect", "UnlockHouse")], color="#32823d", font=40)
    # The price (the button's first text) after a coin, the word before it: "Buy (coin) 500".
    s.label_of(buy)["components"][0]["fields"].update(
        {"anchorMin": [0.58, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]})
    s.label_of(buy)["components"][1]["fields"]["alignment"] = "MiddleLeft"
    s.add("Coin", buy, layer=UI_LAYER, oid=31540, comps=[
        s.rect([0.5, 0.5], [48, 48], [-10, 0]),
        {"type": "Image", "fields": {"sprite": "coin", "color": "#f2c230", "raycastTarget": False}}])
    s.add("Word", buy, layer=UI_LAYER, oid=31541, comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.395, 1], "sizeDelta": [0, 0],
                                             "anchoredPosition": [0, 0]}},
        {"type": "Text", "fields": {"text": "Buy", "fontSize": 40, "alignment": "MiddleRight", "raycastTarget": False}}])
    card = s.panel("Card", buy, [0.5, 1], [640, 200], [0, 120])
    s.text("Title", card, [0.5, 1], [600, 80], [0, -50], "This house is for sale", 40)
    s.text("Body", card, [0.5, 0], [600, 60], [0, 50], "Buy it to move in and furnish it", 28)
    # Next-job panel of the state-0 zone.
    nxtpanel = s.panel("Next Job Panel", panels, [0.5, 0.5], [700, 340], [0, 0], active=False)
    s.text("Title", nxtpanel, [0.5, 1], [660, 80], [0, -60], "Ready for the next job?", 40)
    s.button("Go", nxtpanel, [0.5, 0], [300, 116], [-170, 84], "Missions",
             [call(scene_loader, "SceneLoader", "LoadScene", "MainMenu")], color="#32823d", font=32)
    s.button("Stay", nxtpanel, [0.5, 0], [300, 116], [170, 84], "Stay",
             [call(nxt_zone, "NxtMission", "close")], color="#687282", font=32)
    # The back key closes a panel as its own close control does, the one on top first.
    s.objects[[o["id"] for o in s.objects].index(nxtpanel)]["components"].append(
        {"type": "BackKeyAction", "fields": {"onBack": [call(nxt_zone, "NxtMission", "close")]}})
    # Tip shown until dismissed.
    # Clear of the hint's panel above it, its words and its button each with room round them.
    # The purchase card stands lower down, so the two never meet.
    tp2 = s.panel("Tip", hud, [0.5, 1], [760, 200], [0, -370], color="#202830e6", active=False)
    s.text("Text", tp2, [0.5, 1], [700, 60], [0, -42], "Tip: walk into the middle of a room to edit it", 28)
    s.button("OK", tp2, [0.5, 0], [220, 116], [0, 66], "OK", [call(None, "Editmode", "Tp2")], font=30)
    s.objects[[o["id"] for o in s.objects].index(tp2)]["components"].append(
        {"type": "BackKeyAction", "fields": {"onBack": [call(None, "Editmode", "Tp2")]}})

    # Edit panel.
    edit = s.add("Edit Panel", panels, layer=UI_LAYER, active=False, comps=[
        # Stretched over the screen, so that its controls keep to the screen's edges at any shape.
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
        # The back key in edit mode walks again.
        {"type": "BackKeyAction", "fields": {"onBack": [call(None, "Editmode", "close")]}}])
    label = s.text("Room Label", edit, [0.5, 1], [540, 70], [0, -205], "Tv Lounge", 44)
    bar = s.add("Item Bar", edit, tag="inscrl", layer=UI_LAYER, comps=[
        # From the left edge to the edit controls' column, at any screen shape; the pieces in
        # stock packed from the left, so all ten fit even on a 4:3 screen.
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [-330, 170], "anchoredPosition": [-165, 95]}},
        {"type": "Image", "fields": {"sprite": "panel", "color": "#202830c0"}},
        {"type": "HorizontalLayoutGroup", "fields": {"paddingLeft": 8, "spacing": 4, "childAlignment": "MiddleLeft"}}])
    items, texts = [], []
    for n, (name, *_rest) in enumerate(PIECES):
        slot = s.add(name + " Slot", bar, layer=UI_LAYER, comps=[s.rect([0, 0.5], [126, 150], [67 + 130 * n, 0])])
        bid = s.next
        s.add(name, slot, layer=UI_LAYER, comps=[
            s.rect([0.5, 0.5], [122, 146], [0, 0]),
            {"type": "Image", "fields": {"sprite": "button", "color": "#3f6fb0"}},
            {"type": "EventTrigger", "fields": {"triggers": [
                {"eventID": "PointerDown", "callback": [call(placer, "CubePlacer", "FurnitureSelect", n)]}]}},
            {"type": "ItemDragHandler", "fields": {"name": name}}])
        # The piece's picture over its name, the stock on a badge in the corner; the pictures
        # take ids from 31500 up, clear of the generated ones and of the icons.
        s.add("Icon", bid, layer=UI_LAYER, oid=31500 + n, comps=[
            s.rect([0.5, 0.5], [56, 56], [-8, 38]),
            {"type": "Image", "fields": {"sprite": "furniture " + name.lower(), "color": "#ffffff",
                                         "raycastTarget": False}}])
        # Two words ("Side Table") take two lines where the text is large.
        s.text("Name", bid, [0.5, 0.5], [118, 80], [0, -28], name, 28)
        s.add("Badge", bid, layer=UI_LAYER, oid=31520 + n, comps=[
            s.rect([1, 1], [44, 44], [-22, -22]),
            {"type": "Image", "fields": {"sprite": "circle", "color": "#10161ee6", "raycastTarget": False}}])
        texts.append({"object": s.text("Stock", bid, [1, 1], [44, 44], [-22, -22], "0", 28), "component": "Text"})
        items.append({"name": name, "Button": {"object": bid}, "index": n, "slot": {"object": slot}})
    s.objects[[o["id"] for o in s.objects].index(bar)]["components"].append(
        {"type": "ItemButton", "fields": {"item": items, "remainingText": texts}})

    side = s.panel("Edit Controls", edit, [1, 0.5], [300, 880], [-160, -60], color="#20283090")
    controls = [
        ("Build", "build", "#3f6fb0"), ("Turn", "rotate", "#3f6fb0"), ("Remove", "destroy", "#b04030"),
        ("Settle", "AllSidesUp", "#3f6fb0"), ("Deselect", "cl", "#687282"),
        ("Undo", "Undo", "#6a5acd"), ("Redo", "Redo", "#6a5acd")]
    icons = {"build": "icon build", "rotate": "icon turn", "destroy": "icon remove", "AllSidesUp": "icon settle",
             "cl": "icon deselect", "Undo": "icon undo", "Redo": "icon redo"}
    ids = {}
    # Two columns of icon buttons with their captions, thumb-sized.
    for n, (lab, op, col) in enumerate(controls):
        ids[op] = s.button(lab, side, [0.5, 1], [140, 116], [-73 + 146 * (n % 2), -70 - 122 * (n // 2)], lab,
                           [call(placer, "CubePlacer", op)], color=col)
        s.with_icon(ids[op], icons[op])
    # "Deselect" is wider than its button once a phone's texts grow to 12 sp.
    s.label_of(ids["cl"])["components"][1]["fields"]["text"] = "Let go"
    # The four nudges as a cross.
    for lab, op, dx, dy in [("Up", "Up", 0, 1), ("Down", "Down", 0, -1), ("Left", "Left", -1, 0), ("Right", "Right", 1, 0)]:
        b = s.button("Nudge " + lab, side, [0.5, 0], [116, 116], [dx * 92, 200 + dy * 120], "",
                     [call(placer, "CubePlacer", op)], color="#4a6070", font=36)
        s.with_icon(b, "icon nudge " + lab.lower(), "bare", 50)
    editcam_obj = s.add("Edit Cam", comps=[{"type": "EditCam", "fields": {"j": 3, "roomlabel": {"object": label, "component": "Text"}}}])
    prev_room = s.button("Previous Room", edit, [0.5, 1], [220, 116], [-400, -205], "Room",
                         [call(editcam_obj, "EditCam", "Previous")], color="#4a6070", font=32)
    s.with_icon(prev_room, "icon previous", "side", 48)
    next_room = s.button("Next Room", edit, [0.5, 1], [220, 116], [400, -205], "Room",
                         [call(editcam_obj, "EditCam", "next")], color="#4a6070", font=32)
    # The way on points right: the words first, the arrow after them.
    s.label_of(next_room)["components"][0]["fields"].update({"anchorMin": [0, 0], "anchorMax": [0.7, 1]})
    s.icon(next_room, "icon next", (1, 0.5), 48, (-48, 0))
    done = s.button("Close", edit, [0, 1], [230, 116], [150, -205], "Done", [call(None, "Editmode", "close")],
                    color="#32823d", font=32)
    s.with_icon(done, "icon done", "side")
    tut = s.panel("Edit Tutorial", edit, [0.5, 0.5], [900, 300], [0, 80], active=False)
    s.text("Text", tut, [0.5, 0.5], [860, 160], [0, 40],
           "Drag furniture from the bar onto the floor. Tap a piece to select it, then turn, nudge or remove it.", 28)
    s.button("Got it", tut, [0.5, 0], [260, 116], [0, 64], "Got it", [call(editcam_obj, "EditCam", "Tutorial")],
             color="#32823d", font=32)
    s.objects[[o["id"] for o in s.objects].index(editcam_obj)]["components"][0]["fields"]["tutorialpanel"] = {"object": tut}
    s.objects[[o["id"] for o in s.objects].index(tut)]["components"].append(
        {"type": "BackKeyAction", "fields": {"onBack": [call(editcam_obj, "EditCam", "Tutorial")]}})
    # The remove button is the one kept interactable only while a piece is selected.
    s.objects[[o["id"] for o in s.objects].index(placer)]["components"][0]["fields"]["move"] = {"object": ids["destroy"], "component": "Button"}

    s.add("Edit Mode", comps=[{"type": "Editmode", "fields": {
        "editbutton": {"object": edit_button}, "editPanel": {"object": edit}, "cntrlpanel": {"object": cntrl},
        "nxtpanel": {"object": nxtpanel}, "placer": {"object": placer}, "tp2": {"object": tp2},
        "tutorialpanel": {"object": tut}, "editcam": {"object": editcam_obj, "component": "EditCam"}}}])
    s.add("Houses", comps=[{"type": "HouseSelect", "fields": {
        "houses": houses, "buyButton": {"object": buy, "component": "Button"},
        "panel": {"object": purchase}, "startpoint": {"object": start}}}])
    # A flag over the selected house.
    flags = []
    for n, x in enumerate([8, 22.5, 33.5]):
        flags.append({"object": s.add("Home Flag", street, pos=[x, 4.2, 8.6], scale=[0.6, 0.4, 0.05], active=False,
                                      comps=[{"type": "MeshRenderer", "fields": {"mesh": "Box", "color": "#e0c040"}}])})
    s.add("House Model", comps=[{"type": "SelectHouse", "fields": {"houses": flags}}])

    # Resolve the calls that target components by type on objects found above.
    targets = {"Editmode": None, "HouseSelect": None}
    for o in s.objects:
        for c in o.get("components", []):
            if c["type"] in targets:
                targets[c["type"]] = o["id"]

    def fix(v):
        if isinstance(v, dict):
            if "operation" in v and v.get("target") is None:
                v["target"] = targets[v["component"]]
            for x in v.values():
                fix(x)
        elif isinstance(v, list):
            for x in v:
                fix(x)
    fix(s.objects)
    # Objects others added to the scene (ids from 1000 up, such as the furniture catalogues'
    # loaders) are kept as they are.
    path = os.path.join(SCENES, "safehouse.json")
    kept = []
    if os.path.exists(path):
        with open(path) as f:
            made = {o["id"] for o in s.objects}
            kept = [o for o in json.load(f).get("objects", []) if o.get("id", 0) >= 1000 and o["id"] not in made]
    assert s.next < 1000, "the generated objects must keep below id 1000 (icons take 11200 up)"
    write_json(path, {"objects": s.objects + kept})


if __name__ == "__main__":
    write_templates()
    write_scene()
