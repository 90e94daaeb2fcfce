/*
 * Applies one small turn per frame to both position and rotation, so around a resting focus the
 * distance and height stay constant.
 */
#include "world/orbiting_camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

void OrbitingCamera::LateUpdate() {
  if (!focus) return;
  engine::Transform& t = transform();
  const engine::Vec3 pivot = focus->transform().position();
  const engine::Quat turn =
      engine::Quat::angleAxis(angularSpeed * world().time().deltaTime, engine::Vec3::up());
  t.setPosition(pivot + turn.rotate(t.position() - pivot));
  // Normalizing keeps rounding errors from building up over many frames.
  t.setRotation((turn * t.rotation()).normalized());
}

}  // namespace heist
