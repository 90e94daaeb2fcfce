// A held tool's swing: while its animator plays "Attack" the tool lunges forward and tips
// down along half a sine and comes back; at rest it holds the pose it had at start. Its
// `strike` (the mace's head, tagged "CB") blocks and breaks things only in the middle of
// the swing, and never collides with the player who holds it. The head is a weightless
// body that is not kinematic: only moving bodies report contacts with the still panes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class ToolSwing : public engine::Component {
 public:
  HEIST_FIELDS(ToolSwing);
  HEIST_FIELD(float, swingAngle) = 70;  // degrees the tool tips down at the height of the swing
  HEIST_FIELD(float, reach) = 1.1f;     // metres it lunges forward
  // its collider is on in the middle of the swing
  HEIST_FIELD(engine::Ref<engine::GameObject>, strike);
  // the part that strikes: on the way out
  HEIST_FIELD(float, strikeFrom) = 0.05f;
  HEIST_FIELD(float, strikeTo) = 0.55f;
  HEIST_FIELD(bool, swinging) = false;  // in the middle of a swing now

  static constexpr const char* kAttackState = "Attack";

  void Start() override;
  void LateUpdate() override;

  // How far through the swing (0 at rest, 1 at the farthest) at a point of the state (0..1).
  static float swingAt(float normalizedTime);

 private:
  void setStrike(bool on);
  engine::Vec3 restPosition_;
  engine::Quat restRotation_;
  engine::Vec3 strikeRestPosition_;
  engine::Quat strikeRestRotation_;
  bool striking_ = true;  // so the first LateUpdate switches it off
};

}  // namespace heist
