#include "guards/sight.h"

#include <algorithm>
#include <cmath>

namespace heist {

SightShape SightShape::from(const SenseTuning& t, float range, float angle, bool watchful) {
  SightShape s;
  s.range = range * (watchful ? t.watchfulRange : 1.0f);
  s.angle = std::min(angle + (watchful ? t.watchfulAngle : 0.0f), 359.0f);
  s.sideAngle = std::max(t.sideAngle, s.angle);
  s.sideShare = t.sideShare;
  s.nearRange = t.nearRange;
  s.darkReach = t.darkReach;
  return s;
}

SightReading readSight(const SightShape& shape, engine::Vec3 eye, engine::Vec3 forward,
                       engine::Vec3 target, float visibility) {
  const engine::Vec3 to = target - eye;
  const float distance = to.length();
  const float v = std::clamp(visibility, 0.0f, 1.0f);
  // Someone at arm's length is felt in any light and from any side.
  if (distance <= shape.nearRange) return {SightZone::Near, std::max(0.6f, v)};

  const float fx = forward.x, fz = forward.z, flatF = std::sqrt(fx * fx + fz * fz);
  const float tx = to.x, tz = to.z, flatT = std::sqrt(tx * tx + tz * tz);
  float off = 0;  // degrees between the facing and the target, on the ground
  if (flatF > 1e-4f && flatT > 1e-4f)
    off = std::acos(std::clamp((fx * tx + fz * tz) / (flatF * flatT), -1.0f, 1.0f)) *
          engine::kRad2Deg;
  // A player in the dark is seen only nearer.
  const float reach = shape.range * (shape.darkReach + (1 - shape.darkReach) * v);
  const float half = shape.angle * 0.5f;
  if (off <= half && distance <= reach) {
    const float nearer = 1 - 0.7f * distance / reach;
    const float straighter = 1 - 0.3f * (half > 0 ? off / half : 0);
    return {SightZone::Cone, v * nearer * straighter};
  }
  const float sideReach = reach * shape.sideShare;
  if (off <= shape.sideAngle * 0.5f && distance <= sideReach)
    return {SightZone::Side, 0.5f * v * (1 - distance / sideReach)};
  return {};
}

}  // namespace heist
