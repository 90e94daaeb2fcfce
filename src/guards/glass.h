// An intact pane: hit by an object tagged "CB" it shows its shattered version and hides.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace heist {

class glass : public engine::Component {
 public:
  HEIST_FIELDS(glass);
  HEIST_FIELD(engine::Ref<engine::GameObject>, broken);  // hidden until the pane breaks

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace heist
