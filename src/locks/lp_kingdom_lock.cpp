/*
 * Hides a target at a random point of the lock face and lets the player hunt for it by the scale
 * of the pick's inner ring. Activate places the target; Update then works in a fixed order, first
 * moving the pick and storing the verdict in inSweetspot, then turning the face or springing it
 * back by that verdict. Turning past rotateToWin sets isUnlocked, after which Update returns at
 * once. A skip runs from RewardedUnlock to GiveReward and ends the lock without turning the face.
 */
#include "locks/lp_kingdom_lock.h"

#include <algorithm>

#include "locks/pick_rules.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "shell/progress_keys.h"

namespace heist {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {
Vec2 xy(Vec3 v) {
  return {v.x, v.y};
}
}  // namespace

void LPKingdomLock::Start() {
  if (!activator) Activate(engine::Value{});
  startRoutine(ad());
}

// This lock leaves the level's sounds alone; the routine only waits.
engine::Routine LPKingdomLock::ad() {
  co_await engine::WaitForSeconds{0.3f};
}

// Sizes are in screen pixels, like the pointer: the overlay's scale on the way to the
// screen (canvas included) multiplies the rectangles' sizes.
Vec3 LPKingdomLock::rootScale() const {
  return transform().lossyScale();
}

// The shorter on-screen side serves as the diameter, so the circle fits a face that is not square:
// 400 by 300 at scale 0.5 gives 150. Without a face the result is 0.
float LPKingdomLock::faceSize() const {
  if (!cylinder) return 0;
  Vec2 s = cylinder->size();
  Vec3 k = rootScale();
  return std::min(s.x * k.x, s.y * k.y);
}

engine::Transform* LPKingdomLock::ring() const {
  return lockpick ? lockpick->transform().find("LockpickCenter") : nullptr;
}

void LPKingdomLock::Activate(const engine::Value& activatorSource) {
  takeActivator(activatorSource);
  if (!isPhone()) {
    hideNamed("MobileColorIndicator");
    hideNamed("ButtonRotate");
  }
  if (engine::GameObject* s = findNamed("Sweetspot")) {
    sweetspot = s->getComponent<engine::RectTransform>();
    // Only the image is switched off; the object stays, because Update measures the pick's
    // distance to its position.
    if (auto* img = s->getComponent<engine::Image>()) img->setEnabled(false);
  }
  if (!sweetspot || !cylinder) {
    world().log().once("locks:kingdom:target:" + gameObject().name(), "locks",
                       gameObject().name() + ": no \"Sweetspot\" or face, no target placed");
    return;
  }
  Vec3 k = rootScale();
  float inner = 0;
  if (lockpick) {
    Vec2 p = lockpick->size();
    // Half the pick's shorter side is the least distance drawn below. With a pick 100 pixels
    // across and a face of 300, the distance lies between 50 and 150; the max() keeps the range
    // from inverting when the pick is larger than the face.
    inner = std::min(p.x * k.x * 0.5f, p.y * k.y * 0.5f);
  }
  cylinderSize = faceSize();
  Vec2 face = xy(cylinder->transform().position());
  Vec2 size = cylinder->size();
  auto& r = world().random();
  float hw = size.x * k.x * 0.5f, hh = size.y * k.y * 0.5f;
  Vec2 drawn{r.range(face.x - hw, face.x + hw), r.range(face.y - hh, face.y + hh)};
  float distance = r.range(inner, std::max(inner, cylinderSize * 0.5f));
  Vec2 t = pick::targetAt({face, cylinderSize}, drawn, distance);
  sweetspot->transform().setPosition(Vec3(t.x, t.y, 0));
}

// Stores the verdict that the turning half of Update reads, and shows it on the lamps, the ring
// and the phone's indicator together so that they cannot disagree.
void LPKingdomLock::showTarget(bool on) {
  inSweetspot = on;
  if (green) green->setActive(on);
  if (red) red->setActive(!on);
  engine::Color c = on ? engine::Color::white() : engine::Color::red();
  if (engine::Transform* rg = ring())
    if (auto* img = rg->gameObject().getComponent<engine::Image>()) img->color = c;
  if (engine::GameObject* ind = findNamed("MobileColorIndicator"))
    if (auto* img = ind->getComponent<engine::Image>()) img->color = c;
}

void LPKingdomLock::pullBack() {
  if (!cylinder) return;
  engine::Transform& t = cylinder->transform();
  t.setLocalRotation(pick::springBack(Quat::euler(t.localEulerAngles()), world().time().deltaTime));
}

void LPKingdomLock::Update() {
  if (isUnlocked) return;
  const engine::Input& in = world().input();
  const float dt = world().time().deltaTime;

  if (lockpick && cylinder) {
    engine::Transform& p = lockpick->transform();
    if (!isPhone()) {
      p.setPosition(Vec3(in.mousePosition().x, in.mousePosition().y, 0));
    } else if (const engine::Touch* steer = steeringTouch("ButtonRotate")) {
      // The finger that went down on the face steers; the one holding TURN does not.
      p.setPosition(Vec3(steer->position.x, steer->position.y, 0));
    }
    // Measured again before the clamp, so a change in the overlay's scale takes effect in the same
    // frame. The ring is then judged from the clamped point, not from the raw pointer.
    cylinderSize = faceSize();
    pick::Face face{xy(cylinder->transform().position()), cylinderSize};
    Vec2 at = pick::clampToRim(face, xy(p.position()));
    p.setPosition(Vec3(at.x, at.y, 0));
    // Without a target the ring and the lamps cannot be judged.
    if (sweetspot) {
      float k = pick::ringScale(face, at, xy(sweetspot->transform().position()));
      if (engine::Transform* rg = ring()) rg->setLocalScale(Vec3(k, k, k));
      showTarget(pick::onTarget(k, sweetspotAccuracy));
    }
  }
  // With a keyboard the key overwrites isRotating on each frame. On a phone it is left alone, and
  // StartRotate and StopRotate control it.
  if (!isPhone() && cylinder) isRotating = in.getKey(rotateButton);

  engine::AudioSource* source = ownSource();
  if (!isRotating) {
    pullBack();
    if (engine::Transform* rg = ring()) rg->setLocalPosition(Vec3::zero());
    if (source) source->stop();
    return;
  }
  // The turn comes before the win test, so the test sees this frame's angle. At the default 10
  // degrees per second, going from 0 past 330 takes just over 33 seconds on the target.
  if (cylinder) cylinder->transform().rotate(Vec3(0, 0, rotateSpeed * dt));
  if (inSweetspot) {
    // Starting the sound only when the source is idle keeps it from restarting on each frame.
    if (source && !source->isPlaying()) playOnce(rotateSound);
    if (cylinder && cylinder->transform().localEulerAngles().z > rotateToWin) {
      isUnlocked = true;
      playState("Win");
      endOnActivator(Ending::Win, deactivateDelay);
      if (source && !winSound.empty()) {
        source->stop();
        source->playOneShot(winSound);
      }
      clearSelection();
    }
  } else {
    // Off the target the turn just applied is followed by the spring in the same frame, so the
    // face is pulled back even while the control is held.
    pullBack();
    if (engine::Transform* rg = ring()) {
      auto& r = world().random();
      float a = static_cast<float>(r.range(-5, 5));
      float b = static_cast<float>(r.range(-5, 5));
      // The jitter replaces the ring's local position instead of adding to it, so it cannot drift
      // away; releasing the control puts the ring back at zero.
      rg->setLocalPosition(Vec3(a, b, 0));
    }
    if (source && !source->isPlaying()) playOnce(clickSound);
  }
}

void LPKingdomLock::Deactivate() {
  playState("Deactivate");
  endOnActivator(Ending::Close, deactivateDelay);
}

void LPKingdomLock::RewardedUnlock() {
  requestSkip(keys::KingdomSkip);
}

// Does nothing unless takeSkip accepts the key. The win then ends after a fixed 0.6 instead of
// deactivateDelay, and the flag's clearing is left to a routine.
void LPKingdomLock::GiveReward() {
  if (!takeSkip(keys::KingdomSkip)) return;
  endOnActivator(Ending::Win, 0.6f);
  clearFlagLater(Kingdom());
}

engine::Routine LPKingdomLock::Kingdom() {
  return clearFlag(world(), std::string(keys::KingdomSkip));
}

}  // namespace heist
