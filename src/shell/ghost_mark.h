// The Ghost mark of a mission in the objective panel: whether the mission chosen (the one
// under "Mission") was ever won without a guard going past suspicion. The words and colour
// of its Text follow the record; `icon` shows only once it is earned.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

class GhostMark : public engine::Component {
 public:
  HEIST_FIELDS(GhostMark);
  HEIST_FIELD(std::string, earned) = "Ghost: never seen";
  HEIST_FIELD(std::string, missing) = "Ghost: not yet";
  HEIST_FIELD(engine::Ref<engine::GameObject>, icon);

  void OnEnable() override;
  void Update() override;

 private:
  void refresh();
  int shownMission_ = -2;
  int shownValue_ = -1;
  std::string key_;
};

}  // namespace heist
