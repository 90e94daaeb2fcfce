// Fills the objective panel: the three lines naming the chosen mission's loot and the
// picture beside each. Runs at start and whenever the mission list picks a mission.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace heist {

class Texts : public engine::Component {
 public:
  static inline engine::InstanceSlot<Texts> instance;

  engine::Ref<engine::Text> ob1, ob2, ob3;
  engine::Ref<engine::Image> character, character1, character2;
  // The 22 pictures by name, one per loot item (see ObjectiveTexts).
  std::vector<std::string> avatars;

  void Start() override;
  void SetText();
};

}  // namespace heist
