// Pin lockpicking: the pointer's horizontal position sets the pick's angle, and the turn
// control turns the cylinder, which only advances while the pick is within a hidden window
// of angles; forced outside it the pick shakes and the cylinder springs back.
#pragma once

#include <string>
#include <vector>

#include "locks/lock_minigame.h"
#include "platform/engine/field_list.h"
#include "platform/ui/rect_transform.h"

namespace heist {

class LPLockpicking : public LockMinigame {
 public:
  HEIST_FIELDS(LPLockpicking);
  // level sources paused while open
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, sounds);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, cylinder);  // its z angle is the progress
  // follows the pointer; child "Lockpick" shakes
  HEIST_FIELD(engine::Ref<engine::RectTransform>, lockpick);
  HEIST_FIELD(float, sweetspotRange) = 20;       // degrees either side of the hidden angle
  HEIST_FIELD(std::string, rotateButton) = "a";  // the turn key where there is a keyboard
  HEIST_FIELD(float, rotateSpeed) = 10;          // degrees per second
  HEIST_FIELD(float, rotateToWin) = 330;         // degrees
  HEIST_FIELD(std::string, rotateSound);
  HEIST_FIELD(std::string, clickSound);
  HEIST_FIELD(bool, isRotating) = false;
  HEIST_FIELD(bool, inSweetspot) = false;
  HEIST_FIELD(bool, isUnlocked) = false;
  HEIST_FIELD(float, sweetspotAngle) = 0;  // the hidden angle, a whole number from 0 to 179
  // Forcing the cylinder off the spot shakes the lock (these pieces: its body, cylinder and
  HEIST_FIELD(engine::Ref<engine::GameObject>, green);
  HEIST_FIELD(engine::Ref<engine::GameObject>, red);
  // pick) by up to `shakePixels` and makes the red lamp flash, so the player sees the pick is
  // wrong as well as hears it.
  HEIST_FIELD(std::vector<engine::Ref<engine::RectTransform>>, shake);
  HEIST_FIELD(float, shakePixels) = 7;

  void Start() override;
  void Update() override;

  void Activate(const engine::Value& activatorSource);
  void Deactivate();
  void RewardedUnlock();
  void GiveReward();
  void StartRotate() { isRotating = true; }
  void StopRotate() { isRotating = false; }

  engine::Routine ad();
  engine::Routine Lockpick();

 protected:
  void rewardCallback() override { GiveReward(); }

 private:
  void win();
  void pullBack();
  void showForcing(bool forcing, float dt);
  std::vector<engine::Vec3> rest_;  // where each shaken piece stands still
  float forceClock_ = 0;
  engine::Transform* pickChild() const;
};

}  // namespace heist
