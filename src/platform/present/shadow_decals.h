// Contact shadows a software rasteriser can afford: a dark, see-through rounded quad on the
// surface under everything that stands on something (furniture, guards, loot, a dropped bag),
// and a dark strip along the ground at the foot of every wall (groundShade meshes), whose
// strips overlap into darker room corners. Placed on the CPU each frame from the meshes'
// bounds, so placement is testable without a window; the buffers are kept between frames.
//
// What casts: the meshes under one child of a scene root (the level's furniture piece, a guard
// with its head and body) or a root mesh of its own, as one footprint, when that footprint is
// at most kMaxFootprint across and the highest surface under its middle (another object's
// top: a floor, a table) is at most kMaxGap below it. What is held in the air (the player's
// tools, a lamp under the ceiling) and whole buildings cast nothing.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class GameObject;
class World;

struct ShadowDecal {
  Vec3 centre;                 // on the surface, lifted kLift above it
  float halfX = 0, halfZ = 0;  // half sizes of the quad along the world's x and z
  float strength = 0;          // how dark its middle is, 0..1
  float fade = 0;              // metres over which its edge fades out
  bool operator==(const ShadowDecal&) const = default;
};

class ShadowPlacer {
 public:
  static constexpr float kMaxFootprint = 5;    // metres across, either way
  static constexpr float kMaxGap = 0.6f;       // metres between an object and the surface under it
  static constexpr float kLift = 0.012f;       // above the surface, so the two never fight
  static constexpr float kWallMargin = 0.45f;  // how far a wall's strip reaches onto the floor

  // Replaces `out` with the decals of every visible opaque mesh of `world`.
  void place(const World& world, std::vector<ShadowDecal>& out);

 private:
  struct Piece {
    const GameObject* group = nullptr;
    Vec3 lo, hi;          // world bounds
    bool caster = false;  // a closed mesh (not a plane) that may cast as part of its group
    bool foot = false;    // a wall's foot: its strip along the ground
  };
  std::vector<Piece> pieces_;
  std::vector<Piece> groups_;
  std::vector<std::uint32_t> order_, tops_;  // indices into pieces_
  // Each group's first piece and the group's index, in the order the groups came.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> firsts_;
};

}  // namespace engine
