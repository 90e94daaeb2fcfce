#include "maps/door_stage.h"

#include <algorithm>

#include "platform/kits/door_swing.h"
#include "platform/kits/lock_activator.h"
#include "platform/kits/object_switch.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

using engine::Json;
using engine::LevelMapLegend;
using engine::Vec3;

namespace {

// How a locked doorway is drawn, by its lock: a steel vault door for the safe dial, a
// wooden double door for the rest, the dial pad's with its keypad on the wall beside it.
enum class DoorStyle { Wooden, Keypad, Vault };

DoorStyle doorStyle(const std::string& lockTemplate) {
  if (lockTemplate == "lock_safe") return DoorStyle::Vault;
  if (lockTemplate == "lock_dialpad") return DoorStyle::Keypad;
  return DoorStyle::Wooden;
}

PlacedObject part(const MapBuild& b, const std::string& name, Vec3 position, Vec3 scale,
                  const std::string& color, const char* surface, const char* mesh = "Box") {
  PlacedObject o;
  o.name = name;
  o.position = position;
  o.scale = scale;
  o.surface = surface;
  o.components.push_back(b.component<engine::MeshRenderer>({{"mesh", mesh}, {"color", color}}));
  return o;
}

// The frame in the doorway's own space: x along the doorway, y up from the floor.
void doorFrame(MapBuild& b, int frame, DoorStyle style, float dh, int line, int column) {
  const float cs = b.map.cellSize;
  const bool vault = style == DoorStyle::Vault;
  const std::string color = vault ? "#4a5058" : "#e4dccb";
  const char* surface = vault ? "Metal" : "Wood";
  for (float side : {-1.0f, 1.0f})
    b.add(part(b, "Post", Vec3(side * (cs / 2 - 0.06f), dh / 2, 0), Vec3(0.12f, dh, 0.24f), color,
               surface),
          line, column, frame);
  b.add(part(b, "Head", Vec3(0, dh - 0.06f, 0), Vec3(cs - 0.24f, 0.12f, 0.24f), color, surface),
        line, column, frame);
  if (style != DoorStyle::Keypad) return;
  // The keypad on the wall beside the door, on both of the wall's faces.
  for (float face : {-1.0f, 1.0f}) {
    const float z = face * (cs / 2 + 0.02f), x = cs / 2 + 0.35f;
    b.add(part(b, "Keypad", Vec3(x, 1.3f, z), Vec3(0.22f, 0.3f, 0.04f), "#2a2e34", "Metal"), line,
          column, frame);
    b.add(part(b, "Keys", Vec3(x, 1.25f, z + face * 0.022f), Vec3(0.16f, 0.16f, 0.006f), "#c8ccd0",
               "Tiles"),
          line, column, frame);
    b.add(part(b, "Display", Vec3(x, 1.385f, z + face * 0.022f), Vec3(0.16f, 0.05f, 0.006f),
               "#40e070", nullptr),
          line, column, frame);
  }
}

// The leaves, each on a hinge object with its swing; returns the hinges' ids.
std::vector<int> doorLeaves(MapBuild& b, int parent, int frame, DoorStyle style, float dh,
                            const std::string& color, int line, int column) {
  const float cs = b.map.cellSize;
  const float span = cs - 0.24f, height = dh - 0.12f;
  std::vector<int> hinges;
  auto hinge = [&](float x, float angle) {
    PlacedObject o;
    o.name = "Hinge";
    o.position = Vec3(x, 0, 0);
    o.components.push_back(
        b.component<engine::DoorSwing>({{"frame", MapBuild::objectRef(frame)}, {"angle", angle}}));
    int id = b.add(std::move(o), line, column, parent);
    hinges.push_back(id);
    return id;
  };
  if (style == DoorStyle::Vault) {
    // One steel leaf hung on the left, its dial and its wheel on both faces.
    int hg = hinge(-span / 2, 90);
    const float w = span, mid = span / 2;
    b.add(part(b, "Leaf", Vec3(mid, height / 2, 0), Vec3(w, height, 0.2f), color, "Metal"), line,
          column, hg);
    for (float face : {-1.0f, 1.0f}) {
      PlacedObject dial = part(b, "Dial", Vec3(mid + 0.3f, 1.25f, face * 0.11f),
                               Vec3(0.3f, 0.02f, 0.3f), "#d8dce0", "Metal", "Cylinder");
      dial.rotation = Vec3(90, 0, 0);
      b.add(std::move(dial), line, column, hg);
      PlacedObject wheel = part(b, "Wheel", Vec3(mid - 0.3f, 1.1f, face * 0.12f),
                                Vec3(0.44f, 0.16f, 0.44f), "#b8bec6", "Metal", "Torus");
      wheel.rotation = Vec3(90, 0, 0);
      b.add(std::move(wheel), line, column, hg);
    }
    return hinges;
  }
  // Two wooden leaves meeting in the middle, a raised panel and a handle on each.
  const float w = span / 2;
  for (float side : {-1.0f, 1.0f}) {
    int hg = hinge(side * span / 2, side < 0 ? 90.0f : -90.0f);
    const float mid = -side * w / 2;
    b.add(part(b, "Leaf", Vec3(mid, height / 2, 0), Vec3(w, height, 0.08f), color, "Wood"), line,
          column, hg);
    // The raised panel a shade lighter, so the leaf reads as a door in any light.
    b.add(part(b, "Panel", Vec3(mid, height * 0.55f, 0), Vec3(w - 0.24f, height * 0.6f, 0.1f),
               color == "#8a5a30" ? "#a87446" : color, "Wood"),
          line, column, hg);
    b.add(part(b, "Handle", Vec3(mid - side * (w / 2 - 0.1f), 1.0f, 0), Vec3(0.05f, 0.16f, 0.2f),
               "#e8c050", "Metal"),
          line, column, hg);
  }
  return hinges;
}

Json winEvent(int target, const std::string& component, const char* operation) {
  return {{"target", target}, {"component", component}, {"operation", operation}};
}

}  // namespace

bool placeLockedDoor(MapBuild& b, const LevelMapLegend& e, int r, int c) {
  const engine::LevelMap& map = b.map;
  const float cs = map.cellSize;
  const float lift = map.floorHeight(r, c);
  const size_t top = b.tops();
  const engine::LevelMapArg* t = e.positional(0);
  if (!b.needTemplate(e, t->value.text, t->column)) return false;
  // The overlay first (inactive until the lock is used), then the door that holds it.
  const int overlayId = b.nextId(), doorId = overlayId + 1;
  PlacedObject overlay;
  overlay.templateName = t->value.text;
  overlay.active = false;
  const bool h = b.horizontal(r, c);
  const float dh = std::min(kDoorHeight, map.wallHeight);
  const DoorStyle style = doorStyle(t->value.text);
  const std::string color = b.text(e, "color", style == DoorStyle::Vault ? "#8a929c" : "#8a5a30");
  const Json size = toJson(h ? Vec3(cs, dh, 0.15f) : Vec3(0.15f, dh, cs));
  PlacedObject door;
  door.name = b.text(e, "name", "Locked door");
  door.position = Vec3(b.cx(c), dh / 2 + lift, b.cz(r));
  // A kinematic body: it blocks the player but stays out of the navigation mesh, so the
  // route to the exit counts open doors. Its obstacle shuts the doorway to guards until the
  // door is hidden.
  door.components = {
      b.component<engine::BoxCollider>({{"size", size}}),
      b.component<engine::Rigidbody>({{"isKinematic", true}, {"useGravity", false}}),
      b.component<engine::NavMeshObstacle>({{"size", size}}),
      b.component<engine::ObjectSwitch>(),
      b.component<engine::LockActivator>(
          {{"minigame", MapBuild::objectRef(overlayId)}, {"winEvents", Json::array()}}),
  };
  Json ov = Json::object();
  if (!b.fieldArgs(e, &door.components, &ov, top + 1)) return false;
  overlay.overrides = std::move(ov);
  for (const PlacedComponent& comp : door.components)
    if (comp.type.empty())
      return b.fail(e.line, e.column,
                    "expected every component type of a locked door to be registered");
  // The map's own win events come after the door's.
  const std::string activator = b.typeName<engine::LockActivator>();
  const Json mapEvents = door.component(activator)->fields["winEvents"];
  b.add(std::move(overlay), e.line, e.column);
  b.markFirst(e.symbol, b.add(std::move(door), e.line, e.column));
  // The frame stays when the door is won; the leaves ride on the door (the look highlight
  // tints them with it) until the win swings them open on the frame.
  const float yawDoor = h ? 0.0f : 90.0f;
  PlacedObject frameObject;
  frameObject.name = "Door frame";
  frameObject.position = Vec3(b.cx(c), lift, b.cz(r));
  frameObject.rotation = Vec3(0, yawDoor, 0);
  const int frame = b.add(std::move(frameObject), e.line, e.column);
  doorFrame(b, frame, style, dh, e.line, e.column);
  PlacedObject leavesObject;
  leavesObject.name = "Leaves";
  leavesObject.position = Vec3(0, -dh / 2, 0);
  leavesObject.rotation = Vec3(0, yawDoor, 0);
  const int leaves = b.add(std::move(leavesObject), e.line, e.column, doorId);
  Json wins = Json::array({winEvent(doorId, b.typeName<engine::ObjectSwitch>(), "Hide")});
  for (int hinge : doorLeaves(b, leaves, frame, style, dh, color, e.line, e.column))
    wins.push_back(winEvent(hinge, b.typeName<engine::DoorSwing>(), "Open"));
  for (const Json& extra : mapEvents) wins.push_back(extra);
  b.object(doorId).component(activator)->fields["winEvents"] = std::move(wins);
  return true;
}

}  // namespace heist
