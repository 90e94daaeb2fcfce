// Room switching of the edit view: the rooms' grids are the children of the object named
// "Grid", one per room, and each carries the camera that looks down into its room, whose roof
// is off while it is shown (the roof its edit zones name). It also
// gives a first visit its starting stock of 4 stools, side tables and chairs: a gift on top
// of any pieces bought before that visit.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace heist::safehouse {

class EditCam : public engine::Component {
 public:
  HEIST_FIELDS(EditCam);
  static constexpr int kStartingStock = 4;
  static constexpr const char* kStartingStockGiven = "Starting Stock Given";
  static constexpr float kTutorialDelay = 0.5f;

  HEIST_FIELD(engine::Ref<engine::GameObject>, grid);  // the object named "Grid"
  HEIST_FIELD(int, j) = 3;                             // the highest room index
  HEIST_FIELD(int, k) = 0;                             // the room shown
  HEIST_FIELD(engine::Ref<engine::GameObject>, tutorialpanel);
  HEIST_FIELD(engine::Ref<engine::Text>, roomlabel);

  void Start() override;
  void Update() override;
  void next();
  void Previous();
  void Tutorial();

  // The room name of index k ("Tv Lounge", …), or null past the fourth.
  static const char* roomName(int k);
  // Makes `room` the current room: its index when it is one of the grid's children, else
  // -1 with the label naming it.
  void focus(engine::GameObject* room);
  // Switches every room's grid off (leaving edit mode).
  void hideRooms();

 private:
  engine::Ref<engine::GameObject> outside_;   // a focused room that is not under "Grid"
  engine::Ref<engine::GameObject> bareRoof_;  // the roof taken off the room shown
  // The roof of a room: the one its edit zones name.
  engine::GameObject* roofOf(const engine::GameObject* room) const;
  void uncover(engine::GameObject* room);
  void giveStartingStock();
  void showRoom();
  engine::Routine showTutorial();
};

}  // namespace heist::safehouse
