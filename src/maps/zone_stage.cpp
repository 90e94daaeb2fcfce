#include "maps/zone_stage.h"

#include <algorithm>
#include <set>

#include "guards/follow.h"
#include "guards/point.h"
#include "guards/siren_lamp.h"
#include "level/hint.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace heist {

using engine::Json;
using engine::LevelMapKind;
using engine::LevelMapLegend;
using engine::Vec3;

namespace {

struct CellBox {
  int r0, c0, r1, c1;
};

// Connected cells of one letter, as bounding boxes (one trigger volume per zone).
std::vector<CellBox> zones(const engine::LevelMap& map, char letter) {
  std::vector<CellBox> out;
  std::set<std::pair<int, int>> seen;
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c) {
      if (map.at(r, c) != letter || seen.count({r, c})) continue;
      int r0 = r, r1 = r, c0 = c, c1 = c;
      std::vector<std::pair<int, int>> stack{{r, c}};
      seen.insert({r, c});
      while (!stack.empty()) {
        auto [rr, cc] = stack.back();
        stack.pop_back();
        r0 = std::min(r0, rr), r1 = std::max(r1, rr), c0 = std::min(c0, cc), c1 = std::max(c1, cc);
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          std::pair<int, int> n{rr + dr[k], cc + dc[k]};
          if (map.at(n.first, n.second) == letter && !seen.count(n)) {
            seen.insert(n);
            stack.push_back(n);
          }
        }
      }
      out.push_back({r0, c0, r1, c1});
    }
  return out;
}

// The alarm's siren and its lamp, on the wall nearest the middle of the zone at three
// quarters of the wall's height, facing into the zone; in the middle of an open zone it
// hangs at head height and a half. Returns the siren's object.
int sirenLamp(MapBuild& b, const LevelMapLegend& e, const CellBox& z) {
  const engine::LevelMap& map = b.map;
  const float cs = map.cellSize;
  const int rc = (z.r0 + z.r1) / 2, cc = (z.c0 + z.c1) / 2;
  const float floorY = map.floorHeight(rc, cc);
  Vec3 pos((b.cx(z.c0) + b.cx(z.c1)) / 2, floorY + 2.6f, (b.cz(z.r0) + b.cz(z.r1)) / 2);
  float yaw = 0;
  bool found = false;
  for (int d = 1; d <= 8 && !found; ++d) {
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& st : steps) {
      int r = rc + st[0] * d, c = cc + st[1] * d;
      if (r < 0 || c < 0 || r >= map.height() || c >= map.width() || map.at(r, c) != '#') continue;
      // On the wall's face toward the zone: half a cell back from the wall cell's middle.
      float x = b.cx(c) - static_cast<float>(st[1]) * (cs / 2 + 0.12f);
      float zz = b.cz(r) + static_cast<float>(st[0]) * (cs / 2 + 0.12f);
      pos = Vec3(x, floorY + map.wallHeight * 0.75f, zz);
      // The lamp's front (+Z) looks back into the zone.
      yaw = st[0] != 0 ? (st[0] < 0 ? 180.0f : 0.0f) : (st[1] < 0 ? 90.0f : -90.0f);
      found = true;
      break;
    }
  }
  const int line = map.gridLine + z.r0, column = z.c0 + 1;
  PlacedObject siren;
  siren.name = b.text(e, "name", "Alarm point") + " siren";
  siren.position = pos;
  siren.rotation = Vec3(0, yaw, 0);
  siren.components.push_back(b.component<engine::AudioSource>(
      {{"clip", b.text(e, "siren", "siren")}, {"loop", true}, {"playOnAwake", false}}));
  siren.components.push_back(b.component<SirenLamp>());
  const int sirenId = b.add(std::move(siren), line, column);
  PlacedObject mount;
  mount.name = "Mount";
  mount.position = Vec3(0, 0, -0.06f);
  mount.scale = Vec3(0.26f, 0.26f, 0.06f);
  mount.components.push_back(
      b.component<engine::MeshRenderer>({{"mesh", "Box"}, {"color", "#2b2b30"}}));
  b.add(std::move(mount), line, column, sirenId);
  PlacedObject bulb;
  bulb.name = "Lamp";
  bulb.position = Vec3(0, 0, 0.05f);
  bulb.scale = Vec3(0.2f, 0.2f, 0.18f);
  bulb.components.push_back(b.component<engine::MeshRenderer>(
      {{"mesh", "Sphere"}, {"color", "#401418"}, {"emissive", true}}));
  const int bulbId = b.add(std::move(bulb), line, column, sirenId);
  PlacedObject light;
  light.name = "Light";
  light.position = Vec3(0, -0.2f, 0.5f);
  light.components.push_back(b.component<engine::Light>(
      {{"type", "Point"}, {"intensity", 3.0f}, {"range", 9}, {"color", "#ff2010"}}));
  const int lightId = b.add(std::move(light), line, column, sirenId);
  b.object(sirenId).components.back().fields = {
      {"lamp", MapBuild::objectRef(bulbId, b.typeName<engine::MeshRenderer>())},
      {"light", MapBuild::objectRef(lightId, b.typeName<engine::Light>())}};
  return sirenId;
}

}  // namespace

bool placeZones(MapBuild& b, const LevelMapLegend& e) {
  const engine::LevelMap& map = b.map;
  for (const CellBox& z : zones(map, e.symbol)) {
    const float cs = map.cellSize;
    const Vec3 pos((b.cx(z.c0) + b.cx(z.c1)) / 2, 1 + map.floorHeight(z.r0, z.c0),
                   (b.cz(z.r0) + b.cz(z.r1)) / 2);
    const Vec3 size(static_cast<float>(z.c1 - z.c0 + 1) * cs, 2,
                    static_cast<float>(z.r1 - z.r0 + 1) * cs);
    std::vector<PlacedComponent> comps = {
        b.component<engine::BoxCollider>({{"isTrigger", true}, {"size", toJson(size)}})};
    std::string name;
    if (e.kind == LevelMapKind::Alarm) {
      name = "Alarm point";
      char g = e.named("guard")->value.text[0];
      // The siren stands apart from the point, which hides once raised (and would silence a
      // siren of its own): a lamp on the nearest wall that flashes while it sounds.
      int id = sirenLamp(b, e, z);
      Json followRef;
      // The guard's follow component: "@G:follow" as a map would write it.
      engine::LevelMapToken ref{std::string("@") + g + ":" + b.typeName<follow>(), false, e.line,
                                e.named("guard")->column};
      if (!b.value(ref, followRef)) return false;
      comps.push_back(b.component<point>(
          {{"state", e.positional(0)->value.text},
           {"follow", followRef},
           {"Siren", MapBuild::objectRef(id, b.typeName<engine::AudioSource>())}}));
    } else {
      name = "Hint zone";
      Json fields = {{"state", e.positional(0)->value.text}};
      if (const engine::LevelMapArg* t = e.positional(1)) fields["text"] = t->value.text;
      comps.push_back(b.component<hint>(std::move(fields)));
    }
    for (const PlacedComponent& comp : comps)
      if (comp.type.empty())
        return b.fail(e.line, e.column, "expected every component type of a zone to be registered");
    const size_t top = b.tops();
    if (!b.fieldArgs(e, &comps, nullptr, top)) return false;
    PlacedObject o;
    o.name = b.text(e, "name", name);
    o.position = pos;
    o.components = std::move(comps);
    b.markFirst(e.symbol, b.add(std::move(o), map.gridLine + z.r0, z.c0 + 1));
  }
  return true;
}

}  // namespace heist
