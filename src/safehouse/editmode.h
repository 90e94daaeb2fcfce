// The switch between walking and editing in the safehouse, and the scene's tutorial panels.
// Entering edit mode (0.7 s after the call) hides the player, the walking controls and the
// room's roof and shows the edit panel, the room's grid and the placement controller;
// closing it does the reverse and saves the furniture.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace heist::safehouse {

class NxtMission;
class EditCam;

class Editmode : public engine::Component {
 public:
  HEIST_FIELDS(Editmode);
  static inline engine::InstanceSlot<Editmode> instance;
  static constexpr float kSwitchSeconds = 0.7f;
  static constexpr float kInteractionLookup = 0.5f;
  static constexpr float kTutorialDelay = 0.2f;
  static constexpr float kPlacerDelay = 1.0f;

  HEIST_FIELD(engine::Ref<engine::GameObject>, editbutton);
  HEIST_FIELD(engine::Ref<engine::GameObject>, editPanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, cntrlpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, nxtpanel);
  HEIST_FIELD(engine::Ref<engine::GameObject>, mainHud);  // tag "Con2"
  HEIST_FIELD(engine::Ref<engine::GameObject>, g1);
  HEIST_FIELD(engine::Ref<engine::GameObject>, Player);              // tag "Player"
  HEIST_FIELD(engine::Ref<engine::GameObject>, interactionmanager);  // tag "Int"
  HEIST_FIELD(engine::Ref<NxtMission>, nxt);
  HEIST_FIELD(engine::Ref<engine::GameObject>, placer);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorial);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tp2);
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorialpanel);
  HEIST_FIELD(engine::Ref<EditCam>, editcam);  // the room switcher, whose rooms close() hides
  // A one-time zone that started this visit: its room is the one shown (nxt stays as it is).
  HEIST_FIELD(engine::Ref<NxtMission>, oneTime);
  HEIST_FIELD(bool, editing) = false;  // edit mode is on (after the switch, until close)

  void Awake() override;
  void Start() override;

  void editButton();
  void close();
  void exitsafehouse();
  void Freemodeexit();
  void tutorial1();
  void Tp2();
  void htp();

 private:
  engine::RoutineId entering_ = 0;  // the switch under way, stopped by a close before it ends
  engine::Routine setUp();
  engine::Routine enter();
};

}  // namespace heist::safehouse
