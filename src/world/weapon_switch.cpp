#include "world/weapon_switch.h"

#include "platform/anim/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/kits/back_key_stack.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void WeaponSwitch::Start() {
  if (instance) return;
  instance = this;
  weaponholder = world().find("Weapon Holder");
  if (!weaponholder)
    world().log().once("WeaponSwitch.holder", "world", "tool wheel: no \"Weapon Holder\"");
  show(isButton, false);
  selectWeapon();  // tool 4 until the first frame
}

void WeaponSwitch::Update() {
  if (!weaponholder) return;
  const int previous = selectedweapon;
  const size_t tools = weaponholder->transform().childCount();
  if (weaponNumber == 0) {
    selectedweapon = 0;
    show(crowbar, false);
    show(knife, false);
  } else if (weaponNumber >= 1 && weaponNumber <= 3 && tools > static_cast<size_t>(weaponNumber)) {
    selectedweapon = weaponNumber;
    show(buttonobj, true);
  } else if (weaponNumber == 4 && tools > 4) {
    selectedweapon = 4;
    show(buttonobj, false);
  }
  if (selectedweapon != previous) selectWeapon();
}

void WeaponSwitch::weaponNmbr(int index) {
  weaponNumber = index;
}

void WeaponSwitch::selectWeapon() {
  if (!weaponholder) return;
  engine::Transform& holder = weaponholder->transform();
  for (size_t i = 0; i < holder.childCount(); ++i)
    holder.child(i)->gameObject().setActive(static_cast<int>(i) == selectedweapon);
}

// A later press starts its tweens on top of the running ones; being made last, they write
// last every frame and end last, so the element stops where the last press sent it.
// The slides run on real time: the level's time may stand still while the objective panel is
// up (and while the game is paused), and a panel must still come in and go.
void WeaponSwitch::slide(engine::GameObject& element, engine::Vec3 goal, float scale) {
  engine::Transform& t = element.transform();
  engine::tween::localMoveTo(t, goal, kMoveSeconds).setDelay(kPause).setUpdate(true);
  engine::tween::scaleTo(t, scale, kScaleSeconds).setUpdate(true);
}

void WeaponSwitch::tween() {
  if (!wheel) return;
  slide(*wheel, w_W ? kWheelClosed : engine::Vec3{0, 0, 0}, w_W ? 0.0f : 1.0f);
  w_W = !w_W;
  // The open wheel is on top of the display: the back key closes it as its toggle does.
  auto& stack = world().system<engine::BackKeyStack>();
  if (!w_W) {
    stack.close(*this, kWheelSlot);
    return;
  }
  engine::Ref<WeaponSwitch> self(this);
  stack.open(
      *this,
      [self] {
        if (self && self->w_W) self->tween();
      },
      wheel.get(), kWheelSlot);
}

void WeaponSwitch::tween2() {
  if (!objective) return;
  if (w_f) {
    if (auto* stack = world().findSystem<engine::BackKeyStack>()) stack->close(*this);
    objective->setActive(false);  // its slide out still runs, unseen
    slide(*objective, kObjectiveClosed, 0.0f);
  } else {
    objective->setActive(true);
    slide(*objective, engine::Vec3{0, 0, 0}, 1.0f);
    // Open, the panel is on top: the back key closes it as its toggle does.
    engine::Ref<WeaponSwitch> self(this);
    world().system<engine::BackKeyStack>().open(
        *this,
        [self] {
          if (self && self->w_f) self->tween2();
        },
        objective.get());
  }
  w_f = !w_f;
}

}  // namespace heist
