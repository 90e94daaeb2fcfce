#include "level/win_sequence.h"

#include <algorithm>
#include <cmath>

#include "level/open_ground.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

void WinSequence::OnEnable() {
  elapsed_ = 0;
  engine::World& w = world();
  engine::GameObject* target = exit ? exit.get() : w.find("Exit");
  // The exit's box stands 1 m above its floor.
  if (target) centre_ = target->transform().position() - engine::Vec3{0, 1, 0};
  chooseWay();
  // The car parked by the exit is the one the player gets away in: the van takes its place,
  // so two vehicles never stand there at once.
  if (engine::GameObject* parked = w.find("Getaway car")) parked->setActive(false);
  // The exit's light column and arrow would stand in the shot, behind the van and over the
  // caption.
  if (target)
    for (const char* marker : {"ExitBeacon", "ExitArrow"})
      if (engine::Transform* t = target->transform().find(marker)) t->gameObject().setActive(false);
  if (getaway) {
    getaway->transform().setPosition(centre_);
    getaway->transform().setRotation(engine::Quat::lookRotation(away_));
  }
  if (caption) caption->setEnabled(true);
  place(0);
}

// The van drives off the way with the most open ground around the exit (walls and furniture
// stop it), and no farther than that ground allows.
void WinSequence::chooseWay() {
  const OpenWay open = findOpenWay(world(), centre_ + engine::Vec3{0, 1, 0}, 30);
  away_ = open.direction;
  const float best = open.free;
  open_ = best;
  // The van stops short of the camera, which stands out on that ground.
  drive_ = std::clamp(std::min(best - 3, best - 4.5f), 0.0f, driveDistance);
}

WinSequence::Pose WinSequence::poseAt(float t) const {
  const float s = smoothStep(length > 0 ? t / length : 1);
  Pose p;
  // Out on the open ground the van drives into, a little to its side and not much above a
  // wall's height, looking back at it: the van is seen in the open, the ground behind it, and
  // the camera rises a little as the van comes on. It stands no farther out than the ground
  // is free.
  const engine::Vec3 side{away_.z, 0, -away_.x};
  const float ahead = std::min(drive_ + 6, std::max(open_ - 0.5f, 2.0f));
  p.cameraOffset = away_ * ahead + side * 0.6f + engine::Vec3{0, 2.6f + 1.2f * s, 0};
  p.drive = drive_ * smoothStep(length > 0 ? (t - 0.8f) / (length - 0.8f) : 1);
  const float fadeStart = std::max(0.0f, length - 1.5f);
  p.alpha = length > fadeStart ? 0.85f * smoothStep((t - fadeStart) / (length - fadeStart)) : 0.85f;
  return p;
}

void WinSequence::place(float t) {
  for (auto& panel : hide)
    if (panel && panel->activeSelf()) panel->setActive(false);
  const Pose p = poseAt(t);
  if (getaway) getaway->transform().setPosition(centre_ + away_ * p.drive);
  if (view) {
    const engine::Vec3 look = centre_ + away_ * p.drive + engine::Vec3{0, 1, 0};
    view->transform().setPosition(centre_ + p.cameraOffset);
    view->transform().lookAt(look);
  }
  if (fade) {
    engine::Color c = fade->color;
    c.a = p.alpha;
    fade->color = c;
  }
}

void WinSequence::Update() {
  // Real time: the sequence is not held by the game's clock.
  elapsed_ = std::min(length, elapsed_ + world().time().unscaledDeltaTime);
  place(elapsed_);
  // Its time over, the win panel takes the screen: the caption does not stay behind it.
  if (elapsed_ >= length && caption && caption->enabled()) caption->setEnabled(false);
}

}  // namespace heist
