#include "platform/present/shadow_decals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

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

  // One footprint per group: its casting pieces' bounds together. Pieces sorted by their
  // group (then by where they came) give each group as one run, kept in the order its first
  // piece came.
  order_.clear();
  for (size_t i = 0; i < pieces_.size(); ++i)
    if (pieces_[i].caster) order_.push_back(static_cast<std::uint32_t>(i));
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const GameObject* ga = pieces_[a].group;
    const GameObject* gb = pieces_[b].group;
    return ga != gb ? std::less<const GameObject*>()(ga, gb) : a < b;
  });
  groups_.clear();
  firsts_.clear();
  for (size_t i = 0; i < order_.size(); ++i) {
    const Piece& p = pieces_[order_[i]];
    if (i == 0 || pieces_[order_[i - 1]].group != p.group) {
      firsts_.push_back({order_[i], static_cast<std::uint32_t>(groups_.size())});
      groups_.push_back(p);
      continue;
    }
    Piece& g = groups_.back();
    g.lo = {std::min(g.lo.x, p.lo.x), std::min(g.lo.y, p.lo.y), std::min(g.lo.z, p.lo.z)};
    g.hi = {std::max(g.hi.x, p.hi.x), std::max(g.hi.y, p.hi.y), std::max(g.hi.z, p.hi.z)};
  }
  std::sort(firsts_.begin(), firsts_.end());
  // The surfaces, highest top first: the one under a footprint is the first that holds its
  // middle among those no higher than its foot.
  tops_.clear();
  for (size_t i = 0; i < pieces_.size(); ++i) tops_.push_back(static_cast<std::uint32_t>(i));
  std::sort(tops_.begin(), tops_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return pieces_[a].hi.y > pieces_[b].hi.y; });
  for (const auto& first : firsts_) {
    const Piece& g = groups_[first.second];
    Vec3 size = g.hi - g.lo;
    if (size.x > kMaxFootprint || size.z > kMaxFootprint || size.y < 0.02f) continue;
    float cx = (g.lo.x + g.hi.x) / 2, cz = (g.lo.z + g.hi.z) / 2;
    // The surface it stands on: the highest top of another group's mesh under its middle,
    // no higher than its own foot.
    float top = -1e30f;
    const float highest = g.lo.y + 0.05f;
    auto from = std::partition_point(tops_.begin(), tops_.end(),
                                     [&](std::uint32_t i) { return pieces_[i].hi.y > highest; });
    for (auto it = from; it != tops_.end(); ++it) {
      const Piece& s = pieces_[*it];
      if (s.group == g.group) continue;
      if (cx < s.lo.x || cx > s.hi.x || cz < s.lo.z || cz > s.hi.z) continue;
      top = s.hi.y;
      break;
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
