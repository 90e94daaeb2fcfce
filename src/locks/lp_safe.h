// The safe dial: the pointer drags a stethoscope over a panel to find a hidden listening
// spot (the closer, the louder the safe's sounds); the dial is turned alternately one way and
// the other through a hidden combination of turns. Turning too far the wrong way starts the
// combination again from its first turn.
#pragma once

#include <string>
#include <vector>

#include "locks/lock_minigame.h"
#include "platform/engine/field_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

class LPSafe : public LockMinigame {
 public:
  HEIST_FIELDS(LPSafe);
  HEIST_FIELD(std::vector<engine::Ref<engine::AudioSource>>, sounds);
  // its position is its top-left corner
  HEIST_FIELD(engine::Ref<engine::RectTransform>, stethoscopeArea);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, stethoscope);
  HEIST_FIELD(engine::Ref<engine::RectTransform>, hotspot);
  HEIST_FIELD(float, hotspotSize) = 100;  // pixels over which the volume falls from 1 to 0
  HEIST_FIELD(engine::Ref<engine::RectTransform>, dial);
  HEIST_FIELD(std::string, dialRightButton) = "d";  // turns +1
  HEIST_FIELD(std::string, dialLeftButton) = "a";   // turns -1
  HEIST_FIELD(int, rotateDirection) = 0;
  HEIST_FIELD(float, dialRotateSpeed) = 10;  // x 3.6 degrees per second
  HEIST_FIELD(int, dialTurns) = 4;
  HEIST_FIELD(engine::Vec2, minMaxRotation){30, 180};
  HEIST_FIELD(int, dialDirection) = 1;
  HEIST_FIELD(float, dialReset) = 20;
  HEIST_FIELD(std::vector<int>, dialSequence);
  HEIST_FIELD(int, sequenceIndex) = 0;
  HEIST_FIELD(float, currentSequence) = 0;
  HEIST_FIELD(std::string, rotateSound);
  HEIST_FIELD(std::string, clickSound);
  HEIST_FIELD(std::string, resetSound);
  // [0] away, [1] at the hotspot
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, lights);
  HEIST_FIELD(engine::Ref<engine::Text>, turntext);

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
