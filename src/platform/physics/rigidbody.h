// A body moved by the physics step. The fields are read at every physics sync, so they can
// be changed at any time: switching isKinematic freezes the body where it is (or hands it
// back to physics) and drops its velocity; moving the object by code teleports the body and
// drops its velocity too.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
 public:
  HEIST_FIELDS(Rigidbody);
  Rigidbody();
  ~Rigidbody() override;

  HEIST_FIELD(float, mass) = 1;             // kilograms, > 0
  HEIST_FIELD(float, drag) = 0;             // linear damping, 1/s
  HEIST_FIELD(float, angularDrag) = 0.05f;  // angular damping, 1/s
  HEIST_FIELD(bool, useGravity) = true;
  HEIST_FIELD(bool, isKinematic) = false;  // moved only by its transform, pushes dynamic bodies
  HEIST_FIELD(bool, freezeRotation) = false;
  HEIST_FIELD(Vec3, velocity){};         // m/s; written back after every step
  HEIST_FIELD(Vec3, angularVelocity){};  // rad/s

  void OnEnable() override;
  void OnDisable() override;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Moves the body to a world position at the next step (a kinematic body pushes what it
  // meets on the way; a dynamic one is placed there with its velocity kept).
  void movePosition(Vec3 position);
  void moveRotation(Quat rotation);
  bool isSleeping() const;
  void wakeUp();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsInternals;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
