#include "platform/kits/door_swing.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

void DoorSwing::Open() {
  if (opened_) return;
  opened_ = true;
  elapsed_ = 0;
  Transform& t = transform();
  if (GameObject* f = frame.get(); f && t.parent() != &f->transform())
    t.setParent(&f->transform(), true);
  closed_ = t.localRotation();
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  // The leaf swings away from the player who opened it, into the room ahead.
  GameObject* player = world().findWithTag("Player");
  if (player && t.childCount() > 0) {
    Vec3 hinge = t.position();
    Vec3 leaf = t.child(0)->position() - hinge;
    Vec3 swung = Quat::euler(0, angle, 0).rotate(Vec3{leaf.x, 0, leaf.z});
    Vec3 toPlayer = player->transform().position() - hinge;
    if (dot(swung, Vec3{toPlayer.x, 0, toPlayer.z}) > 0) angle = -angle;
  }
}

void DoorSwing::Update() {
  if (!opened_ || elapsed_ >= seconds) return;
  elapsed_ += world().time().deltaTime;
  pose();
}

void DoorSwing::pose() {
  // Eased out: the leaf leaves the frame quickly and slows as it comes to rest.
  float p = progress();
  float eased = 1 - (1 - p) * (1 - p);
  // About the world's up axis: the frame carrying the leaf only ever turns about it.
  transform().setLocalRotation(Quat::euler(0, angle * eased, 0) * closed_);
}

}  // namespace engine
