#include "locks/pick_rules.h"

#include <algorithm>
#include <cmath>

namespace heist::pick {

using engine::Vec2;

float pointerAngle(float x, float width) {
  float fraction = width > 0 ? x / width : 0.5f;
  // The pick's tip points along +x at 0 degrees and turns anticlockwise: a pointer on the
  // right asks for a small angle, so the tip leans the way the hand moves.
  return 180.0f * std::clamp(1.0f - fraction, 0.01f, 0.99f);
}

float angleFromPointer(float x, float width) {
  return clampAngle(pointerAngle(x, width));
}

float clampAngle(float degrees) {
  return std::clamp(degrees, 25.0f, 165.0f);
}

bool inWindow(float hiddenAngle, float pickAngle, float range) {
  return std::fabs(hiddenAngle - pickAngle) < range;
}

engine::Quat springBack(const engine::Quat& rotation, float dt) {
  // Each angle, read in [0, 360), goes the way it came: a cylinder turned past 180 degrees
  // springs back down through 180, never on up past the angle that opens the lock.
  float t = std::clamp(10.0f * dt, 0.0f, 1.0f);
  engine::Vec3 e = rotation.eulerAngles();
  // Rounding reads a zero angle back as a hair under 360: that is 0, not a full turn.
  for (float* a : {&e.x, &e.y, &e.z})
    if (*a > 359.99f) *a = 0;
  return engine::Quat::euler(e * (1.0f - t));
}

Vec2 clampToRim(const Face& face, Vec2 pick) {
  Vec2 d = pick - face.centre;
  float radius = face.size * 0.5f;
  float len = d.length();
  if (len <= radius || len <= 0) return pick;
  return face.centre + d * (radius / len);
}

float ringScale(const Face& face, Vec2 pick, Vec2 target) {
  if (face.size <= 0) return 0;
  return 1.0f - (pick - target).length() / face.size;
}

Vec2 targetAt(const Face& face, Vec2 drawn, float distance) {
  Vec2 d = drawn - face.centre;
  float len = d.length();
  if (len <= 1e-9f) return face.centre;
  return face.centre + d * (distance / len);
}

}  // namespace heist::pick
