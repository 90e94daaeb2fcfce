// Fills the objective panel: the three lines naming the chosen mission's loot and the
// picture beside each. Runs at start and whenever the mission list picks a mission.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/instance_slots.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace heist {

class Texts : public engine::Component {
 public:
  HEIST_FIELDS(Texts);
  static inline engine::InstanceSlot<Texts> instance;

  HEIST_FIELD(engine::Ref<engine::Text>, ob1);
  HEIST_FIELD(engine::Ref<engine::Text>, ob2);
  HEIST_FIELD(engine::Ref<engine::Text>, ob3);
  // The 22 pictures by name, one per loot item (see ObjectiveTexts).
  HEIST_FIELD(engine::Ref<engine::Image>, character);
  HEIST_FIELD(engine::Ref<engine::Image>, character1);
  HEIST_FIELD(engine::Ref<engine::Image>, character2);
  HEIST_FIELD(std::vector<std::string>, avatars);

  void Start() override;
  void SetText();
};

}  // namespace heist
