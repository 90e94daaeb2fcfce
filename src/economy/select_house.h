// Shows the selected house model ("selectedHouse") in a scene that shows one.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace heist {

class SelectHouse : public engine::Component {
 public:
  HEIST_FIELDS(SelectHouse);
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, houses);
  HEIST_FIELD(int, currentIndex) = 0;

  void Awake() override;
};

}  // namespace heist
