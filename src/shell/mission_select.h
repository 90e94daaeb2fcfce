// The main menu's mission list: one button per career mission under `bparent` (child i is
// mission i, with a "Lock" padlock child and an "s" child holding the star icons). Open
// missions are interactable without a padlock and show their stars; choosing one writes
// "Mission", opens the objective panel and refreshes the list.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class ScrollRectEnsureVisible;

class MissionSelect : public engine::Component {
 public:
  HEIST_FIELDS(MissionSelect);
  static inline engine::InstanceSlot<MissionSelect> instance;

  static constexpr int kFreeModeFirstIndex = 5;  // open buttons from here on write "FreeLock"
  static constexpr float kResetScaleSeconds = 0.01f;

  HEIST_FIELD(engine::Ref<engine::GameObject>, bparent);
  HEIST_FIELD(engine::Ref<ScrollRectEnsureVisible>, scrollRect);
  HEIST_FIELD(int, iii) = 0;  // the highest open mission of the latest scan
  HEIST_FIELD(engine::Ref<engine::GameObject>, objectivePanel);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Mission(int index);
  void level();
  void back();
  void UnlockAllLevels();
  void Up();
  void Selected() {}

 private:
  void scan(bool atStart);
  ScrollRectEnsureVisible* list() const;
  engine::Routine endPulseAtFrameEnd();
  engine::Routine centreAtFrameEnd();
  bool started_ = false;
};

}  // namespace heist
