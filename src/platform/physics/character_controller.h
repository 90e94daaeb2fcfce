// The player's capsule: moved by a desired motion, it slides along walls, climbs steps up to
// stepOffset, lands on slopes up to slopeLimit and enters triggers like any collider. It is
// solid to rigid bodies and counts as a kinematic body. Its capsule stands upright around
// `center`, `height` tall.
#pragma once

#include "platform/engine/field_list.h"
#include "platform/physics/collider.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool any(CollisionFlags a, CollisionFlags b) {
  return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

class CharacterController : public Collider {
 public:
  HEIST_FIELDS(CharacterController);
  HEIST_FIELD(float, radius) = 0.5f;
  HEIST_FIELD(float, height) = 2.0f;
  HEIST_FIELD(float, stepOffset) = 0.3f;   // highest step climbed, world units
  HEIST_FIELD(float, slopeLimit) = 45.0f;  // steepest ground stood on, degrees
  HEIST_FIELD(float, skinWidth) = 0.02f;   // gap kept to what it touches

  // Moves by `motion` (world units, this frame), colliding with solid colliders.
  CollisionFlags move(Vec3 motion);
  // Like move(speed × frame time) with gravity added when airborne.
  bool simpleMove(Vec3 speed);

  bool isGrounded() const { return any(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The motion actually made by the last move, per second of that frame.
  Vec3 velocity() const { return velocity_; }

  ShapeKey shapeKey() const override;
  btCollisionShape* createShape(Vec3 scale) const override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{};
  float fallSpeed_ = 0;  // simpleMove's gravity
};

}  // namespace engine
