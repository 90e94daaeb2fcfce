// The career scene's switch of mission setups: on creation it reads "Mission" and switches
// that mission's setup object on (and every other one off).
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class SelectedMission : public engine::Component {
 public:
  HEIST_FIELDS(SelectedMission);
  // one setup per mission number
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, missions);
  HEIST_FIELD(int, current) = 0;

  void Awake() override;
  // On, all off, on again: the chosen setup ends on and every other one off. A number that
  // does not index `missions` leaves the setups as they are.
  void LoadMission();
};

}  // namespace heist
