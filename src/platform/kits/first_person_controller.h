// The player (tagged "Player"): walks with WASD or the left half of a phone screen as a
// virtual stick, runs while Left Shift is held (or the run button toggles it), crouches with
// C (or the crouch button), and looks with the mouse or a drag on the right half of a phone
// screen. It moves on the physics character controller of its object when there is one.
// A child "Head" holds the camera; the body turns for yaw, the head for pitch.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class Transform;

class FirstPersonController : public Component {
 public:
  HEIST_FIELDS(FirstPersonController);
  HEIST_FIELD(float, walkSpeed) = 2.5f;
  HEIST_FIELD(float, runSpeed) = 5.0f;
  HEIST_FIELD(float, crouchSpeed) = 1.2f;
  HEIST_FIELD(float, lookSensitivity) = 0.15f;
  HEIST_FIELD(float, reach) = 2.2f;
  HEIST_FIELD(float, standingHeadHeight) = 1.6f;  // head height above the body's origin, metres
  HEIST_FIELD(float, crouchingHeadHeight) = 0.9f;
  HEIST_FIELD(float, headBob) = 0.035f;  // metres the head rises and falls a step at walking pace
  float crouchingHeight = 1.1f;          // the capsule's height while crouching, metres
  HEIST_FIELD(float, pitchLimit) = 85;   // degrees up and down
  // pixels of thumb travel for full speed on the virtual stick
  HEIST_FIELD(float, stickRadius) = 120;
  // a drag on a phone turns this many times the mouse's rate
  HEIST_FIELD(float, touchLookScale) = 2;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void setControlsEnabled(bool enabled);
  bool controlsEnabled() const { return controlsEnabled_; }
  // Turns body (yaw) and head (pitch) to face a point.
  void lookAt(Vec3 worldPoint);
  Transform* head() const;

  // Yaw of the body and pitch of the head, degrees (pitch positive looks down).
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void setView(float yawDegrees, float pitchDegrees);
  // Moves the player at once (a load, a teleport), keeping the controller in step.
  void teleport(Vec3 position);

  // Controls (on-screen buttons) and their state.
  void ToggleRun() { runToggled_ = !runToggled_; }
  // Crouching shrinks the capsule to crouchingHeight (feet kept in place); standing up again
  // waits for headroom.
  void ToggleCrouch();
  bool running() const;
  bool crouching() const { return crouching_; }
  // A move input that stands in for the keys and stick (x right, y forward, each -1..1),
  // used by automation; zero gives the keys back.
  void setScriptedMove(Vec2 move) { scriptedMove_ = move; }
  // The speed the player moved at in the last frame, metres per second.
  float lastSpeed() const { return lastSpeed_; }

 private:
  Vec2 readMove();
  Vec2 readLook();
  void applyView();
  void readTouches(Vec2& move, Vec2& look);

  bool controlsEnabled_ = true;
  bool runToggled_ = false;
  bool crouching_ = false;
  float standingHeight_ = -1;  // the capsule's own height, read at the first crouch
  Vec3 standingCenter_{};
  bool applyCrouch(bool crouch);
  float yaw_ = 0, pitch_ = 0;
  Vec2 scriptedMove_;
  float lastSpeed_ = 0;
  float bobPhase_ = 0, bobAmount_ = 0, bobOffset_ = 0;
  int stickFinger_ = -1, lookFinger_ = -1;
  Vec2 stickOrigin_, lookLast_;
};

}  // namespace engine
