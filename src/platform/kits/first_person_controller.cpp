/*
 * Drives a first-person body from keys, mouse, touches or a scripted move. Each Update first turns
 * the look input into yaw and pitch, then sets the head's height with its step bob, then moves the
 * body along the new heading. yaw_ and pitch_ hold the view, and applyView writes them out, yaw to
 * the body and pitch to the "Head" child. The speed measured at the end of one frame sets the bob
 * of the next.
 */
#include "platform/kits/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// Maps an angle to the range from -180 up to but not including 180, so 270 becomes -90.
float signedAngle(float deg) {
  float a = wrap360(deg);
  return a >= 180 ? a - 360 : a;
}

}  // namespace

void FirstPersonController::Awake() {
  // Start from the facing the scene gave the body and the head.
  yaw_ = transform().eulerAngles().y;
  // Signed, because setView clamps pitch around zero: an upward tilt given as 350 must count as
  // -10, not as a large downward one.
  if (Transform* h = head()) pitch_ = signedAngle(h->localEulerAngles().x);
  applyView();
}

void FirstPersonController::ToggleCrouch() {
  if (applyCrouch(!crouching_)) crouching_ = !crouching_;
}

bool FirstPersonController::applyCrouch(bool crouch) {
  auto* cc = gameObject().getComponent<CharacterController>();
  if (!cc) return true;  // nothing to resize: the head alone goes down
  // The standing size is taken once; both directions are worked out from it, so repeated toggles
  // do not add up.
  if (standingHeight_ < 0) {
    standingHeight_ = cc->height;
    standingCenter_ = cc->center;
  }
  float low = std::min(crouchingHeight, standingHeight_);
  // Half the height change, as the centre moves down by it and the feet stay put: from 1.8 to 1.0
  // the centre drops 0.4.
  float drop = (standingHeight_ - low) * 0.5f;
  if (!crouch && drop > 0) {
    // Stand up only where the full capsule fits: look up from just above the crouched top.
    float scaleY = transform().lossyScale().y;
    Vec3 top = transform().transformPoint(standingCenter_ + Vec3{0, -drop + low * 0.5f + 0.02f, 0});
    auto& physics = world().system<PhysicsWorld>();
    // The gap up to the standing top is twice the drop, in local units, hence the scale for the
    // world-space ray.
    if (physics.raycast(top, Vec3::up(), 2 * drop * scaleY, kDefaultRaycastLayers,
                        TriggerQuery::Ignore))
      return false;
  }
  cc->height = crouch ? low : standingHeight_;
  cc->center = crouch ? standingCenter_ - Vec3{0, drop, 0} : standingCenter_;
  return true;
}

Transform* FirstPersonController::head() const {
  return transform().find("Head");
}

void FirstPersonController::setControlsEnabled(bool enabled) {
  controlsEnabled_ = enabled;
  if (!enabled) {
    // A finger still down is let go; it must lift and touch again to be taken up, since only a new
    // touch claims a role.
    stickFinger_ = lookFinger_ = -1;
    lastSpeed_ = 0;
  }
}

void FirstPersonController::OnDisable() {
  stickFinger_ = lookFinger_ = -1;
}

bool FirstPersonController::running() const {
  return !crouching_ && (runToggled_ || world().input().getKey("left shift"));
}

void FirstPersonController::setView(float yawDegrees, float pitchDegrees) {
  yaw_ = wrap360(yawDegrees);
  pitch_ = std::clamp(pitchDegrees, -pitchLimit, pitchLimit);
  applyView();
}

void FirstPersonController::applyView() {
  transform().setRotation(Quat::euler(0, yaw_, 0));
  if (Transform* h = head()) h->setLocalRotation(Quat::euler(pitch_, 0, 0));
}

void FirstPersonController::lookAt(Vec3 worldPoint) {
  Transform* h = head();
  Vec3 eye = h ? h->position() : transform().position();
  Vec3 d = worldPoint - eye;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
  // A point straight above or below has no heading, so the yaw is kept.
  float yaw = flat < 1e-5f ? yaw_ : std::atan2(d.x, d.z) * kRad2Deg;
  // Pitch is positive downwards (a turn about +X tips +Z toward -Y).
  float pitch = -std::atan2(d.y, flat) * kRad2Deg;
  setView(yaw, pitch);
}

void FirstPersonController::teleport(Vec3 position) {
  transform().setPosition(position);
}

void FirstPersonController::readTouches(Vec2& move, Vec2& look) {
  const Input& in = world().input();
  float half = in.screenSize().x * 0.5f;
  bool stickSeen = false, lookSeen = false;
  for (const Touch& t : in.touches()) {
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (t.fingerId == stickFinger_) {
      stickSeen = !ended;
      // Tilt is the offset from where the finger landed: half of stickRadius gives 0.5, anything
      // past the full radius 1.
      Vec2 d = (t.position - stickOrigin_) / std::max(1.0f, stickRadius);
      float l = d.length();
      if (l > 1) d = d / l;
      if (!ended) move = d;
    } else if (t.fingerId == lookFinger_) {
      lookSeen = !ended;
      if (!ended) look += (t.position - lookLast_) * touchLookScale;
      lookLast_ = t.position;
    } else if (t.phase == TouchPhase::Began) {
      // A new finger takes the stick on the left half and the look on the right half.
      if (t.position.x < half && stickFinger_ < 0) {
        stickFinger_ = t.fingerId;
        stickOrigin_ = t.position;
        stickSeen = true;
      } else if (t.position.x >= half && lookFinger_ < 0) {
        lookFinger_ = t.fingerId;
        lookLast_ = t.position;
        lookSeen = true;
      }
    }
  }
  if (!stickSeen) stickFinger_ = -1;
  if (!lookSeen) lookFinger_ = -1;
}

Vec2 FirstPersonController::readMove() {
  if (scriptedMove_.sqrMagnitude() > 0) return scriptedMove_;
  const Input& in = world().input();
  Vec2 m;
  if (in.getKey("w") || in.getKey("up")) m.y += 1;
  if (in.getKey("s") || in.getKey("down")) m.y -= 1;
  if (in.getKey("d") || in.getKey("right")) m.x += 1;
  if (in.getKey("a") || in.getKey("left")) m.x -= 1;
  return m;
}

void FirstPersonController::Update() {
  if (!controlsEnabled_) {
    lastSpeed_ = 0;
    return;
  }
  Input& in = world().input();
  if (in.getKeyDown("c")) ToggleCrouch();

  Vec2 move = readMove();
  Vec2 look;
  if (world().app().isMobile()) {
    Vec2 stick;
    readTouches(stick, look);
    // Keys and scripted movement win over the stick.
    if (move.sqrMagnitude() == 0) move = stick;
  } else {
    look = in.mouseDelta();
  }

  // Screen y grows upward: dragging up looks up (a smaller pitch).
  if (look.sqrMagnitude() > 0)
    setView(yaw_ + look.x * lookSensitivity, pitch_ - look.y * lookSensitivity);

  if (Transform* h = head()) {
    // This height still holds last frame's bob; it is taken off before easing so the bob does not
    // build up in the base.
    Vec3 p = h->localPosition();
    float target = crouching_ ? crouchingHeadHeight : standingHeadHeight;
    float dt = world().time().deltaTime;
    // The head rides on its height a small step bob: faster and higher when running, lower
    // when crouching, fading out when the body stops.
    float base = approach(p.y - bobOffset_, target, 4.0f * dt);
    float pace = std::clamp(lastSpeed_ / std::max(walkSpeed, 0.01f), 0.0f, 2.0f);
    // At walking pace the phase gains 8 a second; the sine runs at twice that, about 2.5 bobs a
    // second.
    bobPhase_ += dt * (5.5f + 2.5f * pace) * (pace > 0.05f ? 1.0f : 0.0f);
    float amplitude = headBob * std::min(pace, 1.5f) * (crouching_ ? 0.5f : 1.0f);
    bobAmount_ = approach(bobAmount_, amplitude, 0.2f * dt);
    bobOffset_ = std::sin(bobPhase_ * 2) * bobAmount_;
    p.y = base + bobOffset_;
    h->setLocalPosition(p);
  }

  float len = move.length();
  // Diagonal keys would give 1.41 times the speed; a half-tilted stick keeps its slower pace.
  if (len > 1) move = move / len;
  float speed = crouching_ ? crouchSpeed : running() ? runSpeed : walkSpeed;
  Vec3 forward = Quat::euler(0, yaw_, 0).rotate(Vec3::forward());
  Vec3 right = Quat::euler(0, yaw_, 0).rotate(Vec3::right());
  Vec3 velocity = (forward * move.y + right * move.x) * speed;

  float dt = world().time().deltaTime;
  if (auto* cc = gameObject().getComponent<CharacterController>(); cc && cc->isActiveAndEnabled()) {
    Vec3 before = transform().position();
    cc->simpleMove(velocity);
    // Speed comes from the distance covered, so a body held by a wall stops bobbing; falling does
    // not count.
    Vec3 moved = transform().position() - before;
    moved.y = 0;
    lastSpeed_ = dt > 0 ? moved.length() / dt : 0;
  } else {
    transform().setPosition(transform().position() + velocity * dt);
    lastSpeed_ = velocity.length();
  }
}

}  // namespace engine
