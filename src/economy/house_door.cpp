/*
 * Turns the progress of the animator's state into a yaw every frame, rather than accumulating an
 * angle.
 */
#include "economy/house_door.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"

namespace heist {

void HouseDoor::Update() {
  auto* anim = gameObject().getComponent<engine::Animator>();
  float t = 0;
  if (anim && anim->enabled() && anim->isInState("Open"))
    t = std::clamp(anim->normalizedTime(), 0.0f, 1.0f);
  // With the defaults, t = 0.5 gives a yaw of -50 degrees.
  transform().setLocalRotation(engine::Quat::euler(0, closedYaw + openAngle * t, 0));
}

}  // namespace heist
