// The switch between walking and editing in the safehouse, and the scene's tutorial panels.
// Entering edit mode (0.7 s after the call) hides the player, the walking controls and the
// room's roof and shows the edit panel, the room's grid and the placement controller;
// closing it does the reverse and saves the furniture.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"

namespace heist::safehouse {

class NxtMission;
class EditCam;

class Editmode : public engine::Component {
 public:
  static inline engine::InstanceSlot<Editmode> instance;
  static constexpr float kSwitchSeconds = 0.7f;
  static constexpr float kInteractionLookup = 0.5f;
  static constexpr float kTutorialDelay = 0.2f;
  static constexpr float kPlacerDelay = 1.0f;

  engine::Ref<engine::GameObject> editbutton;
  engine::Ref<engine::GameObject> editPanel;
  engine::Ref<engine::GameObject> cntrlpanel;
  engine::Ref<engine::GameObject> nxtpanel;
  engine::Ref<engine::GameObject> mainHud;  // tag "Con2"
  engine::Ref<engine::GameObject> g1;
  engine::Ref<engine::GameObject> Player;              // tag "Player"
  engine::Ref<engine::GameObject> interactionmanager;  // tag "Int"
  engine::Ref<NxtMission> nxt;
  engine::Ref<engine::GameObject> placer;
  engine::Ref<engine::GameObject> tutorial;
  engine::Ref<engine::GameObject> tp2;
  engine::Ref<engine::GameObject> tutorialpanel;
  engine::Ref<EditCam> editcam;  // the room switcher, whose rooms close() hides
  // A one-time zone that started this visit: its room is the one shown (nxt stays as it is).
  engine::Ref<NxtMission> oneTime;
  bool editing = false;  // edit mode is on (after the switch, until close)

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
