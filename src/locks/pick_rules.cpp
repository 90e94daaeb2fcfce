#include "locks/pick_rules.h"

#include <algorithm>
#include <cmath>

namespace heist::pick {

using engine::Vec2;

float pointerAngle(float x, float width) {
  float fraction = width > 0 ? x / width : 0.5f;
  return 180.0f * std::clamp(fraction, 0.01f, 0.99f);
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
  float t = std::clamp(10.0f * dt, 0.0f, 1.0f);
  return engine::slerp(rotation, engine::Quat::identity(), t);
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
