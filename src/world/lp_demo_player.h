// The player's lock use and hand tools. Every physics step a look ray from the head shows
// the on-screen lock button while anything is within reach; once the level controller has
// recorded a press of that button, the next object the ray hits is asked to run
// `activateFunction` ("ActivateObject": a lock opens its minigame). It also holds the
// flashlight, its light object and the animators of the mace and the knife.
#pragma once

#include <cstdint>
#include <string>

#include "level/player_hands.h"
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/render/light.h"

namespace engine {
class GameObject;
}

namespace heist {

class LPDemoPlayer : public PlayerHands {
 public:
  HEIST_FIELDS(LPDemoPlayer);
  static inline engine::InstanceSlot<LPDemoPlayer> instance;

  HEIST_FIELD(engine::Ref<engine::GameObject>, playerHead);  // origin and direction of the look ray
  HEIST_FIELD(int, detactLayer) = 0;  // layers the ray ignores (bit n = layer n)
  HEIST_FIELD(float, detectRange) = 5;
  HEIST_FIELD(std::string, activateFunction) = "ActivateObject";
  HEIST_FIELD(bool, showIcon) = false;  // the ray shows the lock button
  HEIST_FIELD(bool, is_on) = false;     // the lock button was pressed; an activation is pending
  HEIST_FIELD(engine::Ref<engine::GameObject>, lockbutton);  // "Lock Button"
  HEIST_FIELD(engine::Ref<engine::GameObject>, light);       // switched with the flashlight
  HEIST_FIELD(engine::Ref<engine::Light>, flashlight);       // among the children of "Spot Light"
  HEIST_FIELD(engine::Ref<engine::Animator>, mace);
  HEIST_FIELD(engine::Ref<engine::Animator>, knife);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void pressLockButton() override { is_on = true; }
  void forgetLockButton() override { lockbutton.reset(); }
  // The flashlight and its light object.
  void switchFlashlight(bool on) override;
  // The tool's animator runs its "Attack".
  void swing(Tool tool) override;

  // The layers the look ray tests: every layer but those in `detactLayer`.
  std::uint32_t rayMask() const { return ~static_cast<std::uint32_t>(detactLayer); }

 private:
  void findLockButton();
  bool live() const { return instance.get() == this; }
};

}  // namespace heist
