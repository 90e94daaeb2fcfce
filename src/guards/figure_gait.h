// A guard's walk: while the navigation agent moves, the figure's body bobs with each step and
// its legs and free arm swing, higher and quicker at a run than at a stroll; when the agent
// stands the stride fades out and the figure settles at rest. The figure turns smoothly to
// face where it goes (the agent's own turn is switched off: it turns at a fixed rate and
// stops dead). Nothing here allocates once it has started.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class NavMeshAgent;
}

namespace heist {

class FigureGait : public engine::Component {
 public:
  HEIST_FIELDS(FigureGait);
  HEIST_FIELD(engine::Ref<engine::NavMeshAgent>, agent);  // the own object's when not set
  // rises and falls; the figure's parts hang below it
  HEIST_FIELD(engine::Ref<engine::GameObject>, body);
  // Pivots at the hips and shoulders, swung about their own X axis from their rest pose.
  HEIST_FIELD(engine::Ref<engine::GameObject>, leftLeg);
  HEIST_FIELD(engine::Ref<engine::GameObject>, rightLeg);
  HEIST_FIELD(engine::Ref<engine::GameObject>, leftArm);
  HEIST_FIELD(engine::Ref<engine::GameObject>, rightArm);
  // m/s the gait counts as a stroll; a run swings up to twice that
  HEIST_FIELD(float, strollSpeed) = 1.5f;
  HEIST_FIELD(float, strideLength) = 0.7f;  // metres a step covers at a stroll
  HEIST_FIELD(float, bobHeight) = 0.035f;   // metres the body rises between steps at a stroll
  HEIST_FIELD(float, swingAngle) = 22;      // degrees the legs swing forward and back at a stroll
  HEIST_FIELD(float, armSwing) = 0.8f;      // the arms' swing as a share of the legs'
  HEIST_FIELD(float, runLean) = 7;          // degrees the body leans forward at a full run
  HEIST_FIELD(float, turnRate) = 7;         // 1/s: how quickly the facing closes on the heading
  HEIST_FIELD(float, settleRate) = 6;       // 1/s: how quickly the stride comes and goes

  void Start() override;
  void LateUpdate() override;

  // The stride's strength: 0 standing, 1 at a stroll, up to 2 at a run.
  float stride() const { return stride_; }
  // The body's rise above its rest height this frame, metres.
  float bob() const { return bob_; }
  // The legs' swing this frame, degrees (the left leg's; the right leg's is opposite).
  float legSwing() const { return swing_; }

 private:
  struct Rest {
    engine::Quat rotation;
    bool taken = false;
  };
  void swingLimb(const engine::Ref<engine::GameObject>& limb, Rest& rest, float degrees);
  void turn(engine::Vec3 velocity, float dt);

  Rest leftLegRest_, rightLegRest_, leftArmRest_, rightArmRest_, bodyRest_;
  engine::Vec3 bodyPosition_;
  float phase_ = 0;  // radians; a step every half turn
  float stride_ = 0, bob_ = 0, swing_ = 0;
};

}  // namespace heist
