#include "guards/chase_rules.h"

namespace heist {

bool destinationCheckDue(float& timer, float frameSeconds) {
  timer -= frameSeconds;
  // Kept from drifting without bound over a long level; any value below 0 means "due".
  if (timer < -1.0f) timer = -1.0f;
  return timer < 0;
}

bool destinationNeedsMove(engine::Vec3 target, engine::Vec3 destination, float maxDistance) {
  const engine::Vec3 d = target - destination;
  return d.x * d.x + d.y * d.y + d.z * d.z > maxDistance;
}

}  // namespace heist
