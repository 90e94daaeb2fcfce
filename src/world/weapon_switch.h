// The tool wheel. The children of "Weapon Holder" are the tools 0, 1, 2, … of which exactly
// one is shown; the wheel's buttons ask for a tool by number and the next frame shows it
// (a number the holder has no child for changes nothing). Two toggles slide the wheel and
// the objective panel in and out: 0.1 s of pause, a 0.3 s move and a 0.4 s scale.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class WeaponSwitch : public engine::Component {
 public:
  HEIST_FIELDS(WeaponSwitch);
  static inline engine::InstanceSlot<WeaponSwitch> instance;

  HEIST_FIELD(engine::Ref<engine::GameObject>, weaponholder);  // "Weapon Holder"
  HEIST_FIELD(int, weaponNumber) = 0;                          // asked for by the wheel
  HEIST_FIELD(int, selectedweapon) = 4;                        // shown
  // hidden whenever tool 0 is asked for
  HEIST_FIELD(engine::Ref<engine::GameObject>, crowbar);
  HEIST_FIELD(engine::Ref<engine::GameObject>, knife);
  // shown with tools 1-3, hidden with tool 4
  HEIST_FIELD(engine::Ref<engine::GameObject>, buttonobj);
  HEIST_FIELD(engine::Ref<engine::GameObject>, isButton);  // hidden at start
  HEIST_FIELD(engine::Ref<engine::GameObject>, wheel);
  HEIST_FIELD(bool, w_W) = false;  // the wheel is open
  HEIST_FIELD(engine::Ref<engine::GameObject>, objective);
  HEIST_FIELD(bool, w_f) = false;  // the objective panel is open

  // Where the closed elements slide to, in their parents' coordinates.
  static constexpr engine::Vec3 kWheelClosed{566, 84, 0};
  static constexpr engine::Vec3 kObjectiveClosed{-500, 355, 0};
  static constexpr float kPause = 0.1f, kMoveSeconds = 0.3f, kScaleSeconds = 0.4f;
  // The back key's entries: the objective panel's is slot 0, the wheel's this one.
  static constexpr int kWheelSlot = 1;

  void Start() override;
  void Update() override;

  // Controls.
  void weaponNmbr(int index);
  void selectWeapon();
  void tween();
  void tween2();

 private:
  void slide(engine::GameObject& element, engine::Vec3 goal, float scale);
};

}  // namespace heist
