#include "level/exit_lookout.h"

#include <algorithm>
#include <cmath>

#include "level/inter.h"
#include "level/open_ground.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

void ExitLookout::OnEnable() {
  elapsed_ = 0;
  handedBack_ = false;
  engine::GameObject* target = exit ? exit.get() : world().find("Exit");
  // The exit's box stands 1 m above its floor.
  if (target) centre_ = target->transform().position() - engine::Vec3{0, 1, 0};
  chooseWay();
  if (view) view->setActive(true);
  place(0);
}

void ExitLookout::OnDisable() {
  if (view) view->setActive(false);
}

// The camera stands where the ground round the exit is most open, so no wall hides it.
void ExitLookout::chooseWay() {
  const OpenWay open = findOpenWay(world(), centre_ + engine::Vec3{0, 1.5f, 0}, 12);
  way_ = open.direction;
  const float best = open.free;
  room_ = std::clamp(best - 0.5f, 3.0f, 9.0f);
}

engine::Vec3 ExitLookout::offsetAt(float t, engine::Vec3 way) const {
  const float s = smoothStep(length > 0 ? t / length : 1);
  const float out = room_ - 2.5f * s;
  return way * out + engine::Vec3{0, 7 - 3.5f * s, 0};
}

void ExitLookout::place(float t) {
  if (!view) return;
  view->transform().setPosition(centre_ + offsetAt(t, way_));
  view->transform().lookAt(centre_ + engine::Vec3{0, 1, 0});
}

void ExitLookout::Update() {
  // Real time: a pause set before the view came does not hold it.
  elapsed_ = std::min(length, elapsed_ + world().time().unscaledDeltaTime);
  place(elapsed_);
  if (elapsed_ >= length && !handedBack_) {
    handedBack_ = true;
    if (inter* level = inter::instance.get()) level->Cam();
  }
}

}  // namespace heist
