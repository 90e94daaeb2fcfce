// The tool wheel. The children of "Weapon Holder" are the tools 0, 1, 2, … of which exactly
// one is shown; the wheel's buttons ask for a tool by number and the next frame shows it
// (a number the holder has no child for changes nothing). Two toggles slide the wheel and
// the objective panel in and out: 0.1 s of pause, a 0.3 s move and a 0.4 s scale.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class WeaponSwitch : public engine::Component {
 public:
  static inline engine::InstanceSlot<WeaponSwitch> instance;

  engine::Ref<engine::GameObject> weaponholder;    // "Weapon Holder"
  int weaponNumber = 0;                            // asked for by the wheel
  int selectedweapon = 4;                          // shown
  engine::Ref<engine::GameObject> crowbar, knife;  // hidden whenever tool 0 is asked for
  engine::Ref<engine::GameObject> buttonobj;       // shown with tools 1-3, hidden with tool 4
  engine::Ref<engine::GameObject> isButton;        // hidden at start
  engine::Ref<engine::GameObject> wheel;
  bool w_W = false;  // the wheel is open
  engine::Ref<engine::GameObject> objective;
  bool w_f = false;  // the objective panel is open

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
