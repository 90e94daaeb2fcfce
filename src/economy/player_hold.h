// Keeps the player still while a shop panel is up: walking and looking stop as soon as one
// of `panels` is shown and come back when the last one closes, so pointing at the panel's
// buttons does not swing the view away from them.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class FirstPersonController;
class GameObject;
}  // namespace engine

namespace heist {

class PlayerHold : public engine::Component {
 public:
  HEIST_FIELDS(PlayerHold);
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, panels);
  // the one tagged "Player" when unset
  HEIST_FIELD(engine::Ref<engine::FirstPersonController>, player);

  void LateUpdate() override;
  void OnDisable() override;

  bool holding() const { return holding_; }

 private:
  void hold(bool on);
  bool holding_ = false;
};

}  // namespace heist
