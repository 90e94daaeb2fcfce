/*
 * Draws a hidden angle when the lock opens and compares the pick's angle with it on each frame
 * until the lock is won. Update first steers and limits the pick, which settles inSweetspot, and
 * then uses that result to choose between turning the cylinder and shaking the lock while it
 * springs back. The level's sounds are paused shortly after Start, kept in the list that win()
 * later resumes. GiveReward is a separate way to a winning end that does not go through win().
 */
#include "locks/lp_lockpicking.h"

#include <cmath>

#include "locks/pick_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/progress_keys.h"

namespace heist {

using engine::Quat;
using engine::Vec3;

void LPLockpicking::Start() {
  // A minigame placed alone in a scene sets itself up.
  if (!activator) Activate(engine::Value{});
  startRoutine(ad());
}

engine::Routine LPLockpicking::ad() {
  co_await engine::WaitForSeconds{0.3f};
  sounds = levelSounds();
  pauseAll(sounds);
}

void LPLockpicking::Activate(const engine::Value& activatorSource) {
  takeActivator(activatorSource);
  if (!isPhone()) {
    // With a keyboard the turn key replaces the on-screen control.
    hideNamed("MobileColorIndicator");
    hideNamed("ButtonRotate");
  }
  // With the default range of 20, a drawn angle of 90 accepts pick angles from about 70 to 110.
  sweetspotAngle = static_cast<float>(world().random().range(0, 180));
}

engine::Transform* LPLockpicking::pickChild() const {
  return lockpick ? lockpick->transform().find("Lockpick") : nullptr;
}

void LPLockpicking::pullBack() {
  if (!cylinder) return;
  engine::Transform& t = cylinder->transform();
  t.setLocalRotation(pick::springBack(Quat::euler(t.localEulerAngles()), world().time().deltaTime));
}

// The lamps are set before the isUnlocked check, so they still show the final verdict after a win.
// They use the inSweetspot of the previous frame, since the new one is worked out further down.
void LPLockpicking::Update() {
  if (green) green->setActive(inSweetspot);
  if (red) red->setActive(!inSweetspot);
  if (isUnlocked) return;

  const engine::Input& in = world().input();
  const float dt = world().time().deltaTime;
  if (lockpick && cylinder) {
    engine::Transform& p = lockpick->transform();
    // On a phone the pick follows the finger that went down off TURN; the finger holding
    // TURN never steers it.
    const engine::Touch* steer = isPhone() ? steeringTouch("ButtonRotate") : nullptr;
    if (!isPhone() || steer) {
      float x = steer ? steer->position.x : in.mousePosition().x;
      p.setLocalRotation(Quat::euler(0, 0, pick::pointerAngle(x, in.screenSize().x)));
    }
    // The angle is read back and limited even when no finger steers, so the window test uses the
    // same angle that the pick shows.
    float z = pick::clampAngle(p.localEulerAngles().z);
    p.setLocalRotation(Quat::euler(0, 0, z));
    inSweetspot = pick::inWindow(sweetspotAngle, z, sweetspotRange);
  }
  if (!isPhone() && cylinder) isRotating = in.getKey(rotateButton);

  engine::AudioSource* source = ownSource();
  // Called on frames without forcing too: that is what returns the pieces to rest and the red lamp
  // to its steady colour.
  showForcing(isRotating && !inSweetspot, dt);
  if (isRotating) {
    if (cylinder) cylinder->transform().rotate(Vec3(0, 0, rotateSpeed * dt));
    if (inSweetspot) {
      if (source && !source->isPlaying()) playOnce(rotateSound);
      if (cylinder && cylinder->transform().localEulerAngles().z > rotateToWin) {
        // Set before win() so that the next Update stops early and the win runs once.
        isUnlocked = true;
        win();
      }
    } else {
      // The spring follows this frame's turn, so forcing the lock off the spot does not simply
      // build up progress.
      pullBack();
      if (engine::Transform* c = pickChild()) {
        auto& r = world().random();
        float a = static_cast<float>(r.range(-3, 3));
        float b = static_cast<float>(r.range(-3, 3));
        c->setLocalPosition(Vec3(a, b, 0));
      }
      if (source && !source->isPlaying()) playOnce(clickSound);
    }
  } else {
    pullBack();
    if (engine::Transform* c = pickChild()) c->setLocalPosition(Vec3::zero());
    if (source) source->stop();
  }
}

// The clock restarts from 0 whenever forcing stops, so a new rattle begins at sin(0), with the
// pieces at rest.
void LPLockpicking::showForcing(bool forcing, float dt) {
  forceClock_ = forcing ? forceClock_ + dt : 0;
  // Rest positions are taken on the first call that finds the sizes different, before an offset is
  // applied. A null piece gets a zero entry to keep both lists in step by index.
  if (rest_.size() != shake.size()) {
    rest_.clear();
    for (auto& piece : shake)
      rest_.push_back(piece ? piece->transform().localPosition() : Vec3::zero());
  }
  // A rattle from two quick waves: the same every run, and no draw from the seeded generator
  // that decides the locks.
  const float k = forcing ? shakePixels : 0;
  // With the default shakePixels of 7, the pieces move up to 7 sideways and 4.2 up or down. The
  // offset is added to the stored rest position, not the current one, so the shaking does not
  // accumulate.
  const Vec3 offset(k * std::sin(forceClock_ * 53), k * 0.6f * std::sin(forceClock_ * 71), 0);
  for (size_t i = 0; i < shake.size(); ++i)
    if (engine::RectTransform* piece = shake[i].get())
      piece->transform().setLocalPosition(rest_[i] + offset);
  if (red)
    if (auto* lamp = red->getComponent<engine::Image>()) {
      // Flashes four times a second while forced; steady otherwise.
      const bool dim = forcing && std::fmod(forceClock_, 0.25f) > 0.125f;
      // The lamp is dim in the second half of each quarter second: a clock of 0.30 leaves 0.05 and
      // is bright, 0.40 leaves 0.15 and is dim.
      lamp->color = dim ? engine::Color{0.45f, 0.45f, 0.45f, 1} : engine::Color::white();
    }
}

void LPLockpicking::win() {
  // The turning sound is stopped first so that it does not run on under the win sound.
  if (engine::AudioSource* s = ownSource()) s->stop();
  playState("Win");
  endOnActivator(Ending::Win, deactivateDelay);
  playOnce(winSound);
  clearSelection();
  resumeAll(sounds);
}

void LPLockpicking::Deactivate() {
  // The level's sounds stay paused until a win.
  playState("Deactivate");
  endOnActivator(Ending::Close, deactivateDelay);
}

void LPLockpicking::RewardedUnlock() {
  requestSkip(keys::LockpickSkip);
}

// The skip must be taken before anything ends; if takeSkip refuses, the lock stays as it was.
void LPLockpicking::GiveReward() {
  if (!takeSkip(keys::LockpickSkip)) return;
  endOnActivator(Ending::Win, 0.6f);
  clearFlagLater(Lockpick());
}

engine::Routine LPLockpicking::Lockpick() {
  return clearFlag(world(), std::string(keys::LockpickSkip));
}

}  // namespace heist
