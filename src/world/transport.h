// Fast travel from the map: the icons under `iconparents` stand, in order, for the places
// of `mapItems`. Tapping an icon opens the confirmation panel for its place, whose question
// names the place (`placeNames`, in icon order) and what is left to take there; confirming
// moves the level's player there at once, facing as before, and takes down what only the
// walk from the start needed (`travelHides`: the route's hint).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/kits/minimap.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

class transport : public engine::Component {
 public:
  HEIST_FIELDS(transport);
  static inline engine::InstanceSlot<transport> instance;

  HEIST_FIELD(engine::Ref<engine::GameObject>, iconparents);
  HEIST_FIELD(std::vector<engine::Ref<engine::MapItem>>, mapItems);     // the places, in icon order
  HEIST_FIELD(std::vector<engine::Ref<engine::IconItem>>, Iconbutton);  // collected at start
  HEIST_FIELD(engine::Ref<engine::GameObject>, transportpanel);
  HEIST_FIELD(int, i) = 0;                            // the place chosen last
  HEIST_FIELD(engine::Ref<engine::Text>, question);   // the panel's question
  HEIST_FIELD(std::vector<std::string>, placeNames);  // "Blue house", … in icon order
  // hidden once the player travels
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, travelHides);

  void Awake() override;
  void Start() override;

  // Controls.
  void transpoter(int index);
  void Yes_transport();

 private:
  engine::Routine collectIcons();
};

}  // namespace heist
