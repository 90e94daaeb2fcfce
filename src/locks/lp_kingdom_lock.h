// The sweet-spot lock: the pointer moves a round pick over the lock face to find a hidden
// point; the pick's inner ring grows as it comes closer and turns white on the point, where
// the turn control turns the face until the lock opens.
#pragma once

#include <string>

#include "locks/lock_minigame.h"
#include "platform/ui/rect_transform.h"

namespace heist {

class LPKingdomLock : public LockMinigame {
 public:
  engine::Ref<engine::RectTransform> cylinder;   // the face; its z angle is the progress
  float cylinderSize = 0;                        // the face's diameter, recomputed every frame
  engine::Ref<engine::RectTransform> lockpick;   // child "LockpickCenter" is the inner ring
  engine::Ref<engine::RectTransform> sweetspot;  // the hidden target "Sweetspot"
  float sweetspotAccuracy = 0.9f;                // ring scale that counts as on the target
  std::string rotateButton = "a";
  float rotateSpeed = 10;
  float rotateToWin = 330;
  std::string rotateSound, clickSound;
  bool isRotating = false;
  bool inSweetspot = false;
  bool isUnlocked = false;
  engine::Ref<engine::GameObject> red, green;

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
