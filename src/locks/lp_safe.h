// The safe dial: the pointer drags a stethoscope over a panel to find a hidden listening
// spot (the closer, the louder the safe's sounds); the dial is turned alternately one way and
// the other through a hidden combination of turns. Turning too far the wrong way starts the
// combination again from its first turn.
#pragma once

#include <string>
#include <vector>

#include "locks/lock_minigame.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

class LPSafe : public LockMinigame {
 public:
  std::vector<engine::Ref<engine::AudioSource>> sounds;
  engine::Ref<engine::RectTransform> stethoscopeArea;  // its position is its top-left corner
  engine::Ref<engine::RectTransform> stethoscope;
  engine::Ref<engine::RectTransform> hotspot;
  float hotspotSize = 100;  // pixels over which the volume falls from 1 to 0
  engine::Ref<engine::RectTransform> dial;
  std::string dialRightButton = "d";  // turns +1
  std::string dialLeftButton = "a";   // turns -1
  int rotateDirection = 0;
  float dialRotateSpeed = 10;  // x 3.6 degrees per second
  int dialTurns = 4;
  engine::Vec2 minMaxRotation{30, 180};
  int dialDirection = 1;
  float dialReset = 20;
  std::vector<int> dialSequence;
  int sequenceIndex = 0;
  float currentSequence = 0;
  std::string rotateSound, clickSound, resetSound;
  std::vector<engine::Ref<engine::GameObject>> lights;  // [0] away, [1] at the hotspot
  engine::Ref<engine::Text> turntext;

  void Start() override;
  void Update() override;

  void Activate(const engine::Value& activatorSource);
  void Deactivate();
  void RewardedUnlock();
  void GiveReward();
  void RotateDial(int direction);

  engine::Routine ad();
  engine::Routine Textoff();
  engine::Routine safe();

 protected:
  void rewardCallback() override { GiveReward(); }

 private:
  engine::Vec3 rootScale() const;
  void setTurnText(const std::string& text);
  void setLight(size_t index, bool on);
};

}  // namespace heist
