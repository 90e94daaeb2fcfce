// What a guard's eyes make of the player before walls are asked: a cone ahead, a wider and
// shorter side view and a sense all round at arm's length, all scaled by how visible the
// player is (the light at the player times the posture). Kept apart from the component so
// the table of cases can be tested without a world.
#pragma once

#include "guards/sense_tuning.h"
#include "platform/engine/math.h"

namespace heist {

struct SightShape {
  float range = 12;  // metres straight ahead for a fully visible player
  float angle = 90;  // degrees, the whole cone
  float sideAngle = 200;
  float sideShare = 0.5f;
  float nearRange = 1.5f;
  float darkReach = 0.3f;

  static SightShape from(const SenseTuning& t, float range, float angle, bool watchful);
};

enum class SightZone { None, Cone, Side, Near };

struct SightReading {
  SightZone zone = SightZone::None;
  float clarity = 0;  // 0..1: how clearly the player shows, before walls
};

// `forward` is the guard's facing (only its flat part counts); `visibility` is 0..1.
SightReading readSight(const SightShape& shape, engine::Vec3 eye, engine::Vec3 forward,
                       engine::Vec3 target, float visibility);

}  // namespace heist
