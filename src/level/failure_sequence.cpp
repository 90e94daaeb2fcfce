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

// Asked every frame until the level is lost: the world's own index is walked in place (no
// list is built), so guards and police spawned later are seen and destroyed ones are not.
engine::GameObject* FailureSequence::catcher() const {
  if (follow* f = world().findObjectOfType<follow>(true, [](const follow& c) { return c.on; }))
    return &f->gameObject();
  if (AiLocomotion* a =
          world().findObjectOfType<AiLocomotion>(true, [](const AiLocomotion& c) { return c.on; }))
    return &a->gameObject();
  return nullptr;
}

void FailureSequence::begin(Cause cause) {
  cause_ = cause;
  elapsed_ = 0;
  framed_ = 0;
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
  // Once the failure screen is up its card stands on the left and the rectangle ad at the
  // bottom right: the face slides to the upper right over half a second, beside the card, and
  // the camera steps back a little so the whole head shows.
  const bool panelUp = failpanel && failpanel->activeInHierarchy();
  const float dt = world().time().unscaledDeltaTime * 2;
  framed_ = std::clamp(framed_ + (panelUp ? dt : -dt), 0.0f, 1.0f);
  const float k = framed_ * framed_ * (3 - 2 * framed_);
  const float distance = 1.8f - 0.9f * std::clamp(seconds / 5.0f, 0.0f, 1.0f) + 0.35f * k;
  view->transform().setPosition(head + toward * distance + engine::Vec3{0, 0.1f, 0});
  view->transform().lookAt(head);
  if (k > 0) {
    const engine::Vec3 right = view->transform().right();
    view->transform().lookAt(head - right * (0.37f * distance * k) -
                             engine::Vec3{0, 0.15f * distance * k, 0});
  }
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
    w.forEachObjectOfType<follow>(true, [](follow& f) {
      if (f.busted) f.busted->gameObject().setActive(false);
    });
    w.forEachObjectOfType<AiLocomotion>(true, [](AiLocomotion& a) {
      if (a.busted) a.busted->gameObject().setActive(false);
    });
  }
}

}  // namespace heist
