// The sweet-spot lock: the pointer moves a round pick over the lock face to find a hidden
// point; the pick's inner ring grows as it comes closer and turns white on the point, where
// the turn control turns the face until the lock opens.
#pragma once

#include <string>

#include "locks/lock_minigame.h"
#include "platform/engine/field_list.h"
#include "platform/ui/rect_transform.h"

namespace heist {

class LPKingdomLock : public LockMinigame {
 public:
  HEIST_FIELDS(LPKingdomLock);
  // the face; its z angle is the progress
  HEIST_FIELD(engine::Ref<engine::RectTransform>, cylinder);
  HEIST_FIELD(float, cylinderSize) = 0;  // the face's diameter, recomputed every frame
  // child "LockpickCenter" is the inner ring
  HEIST_FIELD(engine::Ref<engine::RectTransform>, lockpick);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, sweetspot);  // the hidden target "Sweetspot"
  HEIST_FIELD(float, sweetspotAccuracy) = 0.9f;  // ring scale that counts as on the target
  HEIST_FIELD(std::string, rotateButton) = "a";
  HEIST_FIELD(float, rotateSpeed) = 10;
  HEIST_FIELD(float, rotateToWin) = 330;
  HEIST_FIELD(std::string, rotateSound);
  HEIST_FIELD(std::string, clickSound);
  HEIST_FIELD(bool, isRotating) = false;
  HEIST_FIELD(bool, inSweetspot) = false;
  HEIST_FIELD(bool, isUnlocked) = false;
  HEIST_FIELD(engine::Ref<engine::GameObject>, red);
  HEIST_FIELD(engine::Ref<engine::GameObject>, green);

  void Start() override;
  void Update() override;

  void Activate(const engine::Value& activatorSource);
  void Deactivate();
  void RewardedUnlock();
  void GiveReward();
  void StartRotate() { isRotating = true; }
  void StopRotate() { isRotating = false; }

  engine::Routine ad();
  engine::Routine Kingdom();

 protected:
  void rewardCallback() override { GiveReward(); }

 private:
  engine::Vec3 rootScale() const;
  float faceSize() const;
  void pullBack();
  void showTarget(bool on);
  engine::Transform* ring() const;
};

}  // namespace heist
