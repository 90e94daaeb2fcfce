#include "level/failure_sequence.h"

#include <algorithm>

#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "level/timer.h"
#include "platform/anim/tween.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

const char* FailureSequence::titleFor(Cause cause) {
  switch (cause) {
    case Cause::Caught:
      return "Busted";
    case Cause::TimeUp:
      return "Time's up";
    case Cause::None:
      break;
  }
  return "";
}

const char* FailureSequence::reasonFor(Cause cause) {
  switch (cause) {
    case Cause::Caught:
      return "A guard caught you red-handed";
    case Cause::TimeUp:
      return "The clock ran out before the getaway";
    case Cause::None:
      break;
  }
  return "";
}

engine::GameObject* FailureSequence::catcher() const {
  for (follow* f : world().findObjectsOfType<follow>(true))
    if (f->on) return &f->gameObject();
  for (AiLocomotion* a : world().findObjectsOfType<AiLocomotion>(true))
    if (a->on) return &a->gameObject();
  return nullptr;
}

void FailureSequence::begin(Cause cause) {
  cause_ = cause;
  elapsed_ = 0;
  if (title) title->text = titleFor(cause);
  if (reason) reason->text = reasonFor(cause);
  show(clock, cause == Cause::TimeUp);
  show(badge, cause == Cause::Caught);
  if (clock && cause == Cause::TimeUp)  // the clock rings
    engine::tween::shakePosition(clock->transform(), 1.2f, 12, 18, 90, true).setUpdate(true);
  if (cause == Cause::Caught) show(view, true);
}

// The camera stands between the guard and the player at head height and closes in on the
// face over the caption's 5 s.
void FailureSequence::faceGuard(float seconds) {
  if (!view || !guard_) return;
  const engine::Vec3 g = guard_->transform().position();
  const engine::Vec3 head = g + engine::Vec3{0, 1.7f, 0};
  engine::Vec3 toward = guard_->transform().forward();
  if (engine::GameObject* p = world().findWithTag("Player")) {
    engine::Vec3 d = p->transform().position() - g;
    d.y = 0;
    if (d.length() > 0.05f) toward = d.normalized();
  }
  toward.y = 0;
  if (toward.length() < 0.01f) toward = {0, 0, 1};
  toward = toward.normalized();
  const float distance = 1.8f - 0.9f * std::clamp(seconds / 5.0f, 0.0f, 1.0f);
  view->transform().setPosition(head + toward * distance + engine::Vec3{0, 0.1f, 0});
  view->transform().lookAt(head);
}

void FailureSequence::Update() {
  engine::World& w = world();
  if (cause_ == Cause::None) {
    if (Timer::instance && Timer::instance->is_on) {
      begin(Cause::TimeUp);
    } else if (engine::GameObject* g = catcher()) {
      guard_ = g;
      begin(Cause::Caught);
    } else {
      return;
    }
  }
  elapsed_ += w.time().unscaledDeltaTime;
  for (auto& panel : hide) show(panel, false);
  if (cause_ == Cause::Caught) faceGuard(elapsed_);

  // Once the failure screen is up, the catch's caption has had its time.
  if (failpanel && failpanel->activeInHierarchy()) {
    for (follow* f : w.findObjectsOfType<follow>(true))
      if (f->busted) f->busted->gameObject().setActive(false);
    for (AiLocomotion* a : w.findObjectsOfType<AiLocomotion>(true))
      if (a->busted) a->busted->gameObject().setActive(false);
  }
}

}  // namespace heist
