#include "platform/present/shadow_decals.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

namespace {

// The object whose meshes cast as one: the child of a scene root that holds it (or itself).
const GameObject* castingGroup(const GameObject& o) {
  const Transform* t = &o.transform();
  while (t->parent() && t->parent()->parent()) t = t->parent();
  return &t->gameObject();
}

void worldBounds(MeshKind kind, const Mat4& m, Vec3& lo, Vec3& hi) {
  Vec3 h = MeshRenderer::localHalfExtents(kind);
  Vec3 c{m.m[12], m.m[13], m.m[14]};
  // Each axis of the box under the matrix adds its absolute reach.
  Vec3 e{std::fabs(m.m[0]) * h.x + std::fabs(m.m[4]) * h.y + std::fabs(m.m[8]) * h.z,
         std::fabs(m.m[1]) * h.x + std::fabs(m.m[5]) * h.y + std::fabs(m.m[9]) * h.z,
         std::fabs(m.m[2]) * h.x + std::fabs(m.m[6]) * h.y + std::fabs(m.m[10]) * h.z};
  lo = c - e;
  hi = c + e;
}

}  // namespace

void ShadowPlacer::place(const World& world, std::vector<ShadowDecal>& out) {
  out.clear();
  pieces_.clear();
  for (Component* c : world.componentsOfType(std::type_index(typeid(MeshRenderer)))) {
    auto* r = static_cast<MeshRenderer*>(c);
    if (r->destroyRequested() || !r->visible() || r->drawnColor().a < 1) continue;
    Piece p;
    p.group = castingGroup(r->gameObject());
    worldBounds(r->mesh, r->transform().localToWorld(), p.lo, p.hi);
    p.caster = r->mesh != MeshKind::Plane && !r->emissive;
    p.foot = r->groundShade;
    pieces_.push_back(p);
  }

  // Walls: a strip along the ground each side, from the wall's own foot.
  for (const Piece& p : pieces_) {
    if (!p.foot) continue;
    ShadowDecal d;
    d.centre = {(p.lo.x + p.hi.x) / 2, p.lo.y + kLift, (p.lo.z + p.hi.z) / 2};
    d.halfX = (p.hi.x - p.lo.x) / 2 + kWallMargin;
    d.halfZ = (p.hi.z - p.lo.z) / 2 + kWallMargin;
    d.strength = 0.34f;
    d.fade = kWallMargin;
    out.push_back(d);
  }

  // One footprint per group: its casting pieces' bounds together.
  groups_.clear();
  for (const Piece& p : pieces_) {
    if (!p.caster) continue;
    auto g = std::find_if(groups_.begin(), groups_.end(),
                          [&](const Piece& q) { return q.group == p.group; });
    if (g == groups_.end()) {
      groups_.push_back(p);
      continue;
    }
    g->lo = {std::min(g->lo.x, p.lo.x), std::min(g->lo.y, p.lo.y), std::min(g->lo.z, p.lo.z)};
    g->hi = {std::max(g->hi.x, p.hi.x), std::max(g->hi.y, p.hi.y), std::max(g->hi.z, p.hi.z)};
  }
  for (const Piece& g : groups_) {
    Vec3 size = g.hi - g.lo;
    if (size.x > kMaxFootprint || size.z > kMaxFootprint || size.y < 0.02f) continue;
    float cx = (g.lo.x + g.hi.x) / 2, cz = (g.lo.z + g.hi.z) / 2;
    // The surface it stands on: the highest top of another group's mesh under its middle,
    // no higher than its own foot.
    float top = -1e30f;
    for (const Piece& s : pieces_) {
      if (s.group == g.group || s.hi.y > g.lo.y + 0.05f || s.hi.y <= top) continue;
      if (cx < s.lo.x || cx > s.hi.x || cz < s.lo.z || cz > s.hi.z) continue;
      top = s.hi.y;
    }
    float gap = g.lo.y - top;
    if (gap > kMaxGap) continue;
    ShadowDecal d;
    d.centre = {cx, top + kLift, cz};
    // A little wider than the object, fainter the higher it stands.
    d.halfX = size.x * 0.55f + 0.08f;
    d.halfZ = size.z * 0.55f + 0.08f;
    d.strength = 0.62f * (1 - std::max(gap, 0.0f) / kMaxGap * 0.6f);
    d.fade = std::min(d.halfX, d.halfZ) * 0.9f;
    out.push_back(d);
  }
}

}  // namespace engine
