// The rules of the two pick locks (the pin lock and the sweet-spot lock) as plain functions:
// where the pick points, when it sits in the hidden window, how the cylinder springs back.
#pragma once

#include "platform/engine/math.h"

namespace heist::pick {

// The angle a pointer at horizontal pixel x on a screen `width` wide asks of the pin lock's
// pick: 180 degrees times the fraction of the width left of the pointer, clamped to
// [0.01, 0.99], so the tip follows the hand (pointer right, tip right).
float pointerAngle(float x, float width);
// The same, held within the pick's range: far left 165, half width 90, far right 25.
float angleFromPointer(float x, float width);
// The pick never points below 25 or above 165 degrees.
float clampAngle(float degrees);
// The pick is in the window while strictly closer than `range` to the hidden angle.
bool inWindow(float hiddenAngle, float pickAngle, float range);
// The cylinder's pull back toward zero: each angle, read in [0, 360), times (1 - 10 x frame
// time), at most all the way; an angle above 180 comes back down, not up past 360.
engine::Quat springBack(const engine::Quat& rotation, float dt);

// The sweet-spot lock's face: where the pick may go and how close it is to the target.
struct Face {
  engine::Vec2 centre;
  float size = 0;  // diameter: the smaller of the scaled width and height
};
// A pick farther from the centre than the rim is put on the rim, on the line to the pointer.
engine::Vec2 clampToRim(const Face& face, engine::Vec2 pick);
// The inner ring's scale: 1 on the target, 0 a face diameter away.
float ringScale(const Face& face, engine::Vec2 pick, engine::Vec2 target);
// On the target while the ring has grown to `accuracy` or more (inclusive).
inline bool onTarget(float ringScale, float accuracy) {
  return ringScale >= accuracy;
}
// Moves a point drawn in the face's bounding box along its direction from the centre to
// `distance` from the centre (a point at the centre stays there).
engine::Vec2 targetAt(const Face& face, engine::Vec2 drawn, float distance);

}  // namespace heist::pick
