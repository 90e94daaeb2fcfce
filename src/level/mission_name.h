// Names the mission being played on a panel: when its object is switched on, its text takes
// the title of the level's map (the setup the mission chooser switched on), or keeps its own
// words when there is none.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace heist {

class MissionName : public engine::Component {
 public:
  HEIST_FIELDS(MissionName);
  HEIST_FIELD(engine::Ref<engine::Text>, text);  // the own object's text when not set

  void Awake() override;
  void OnEnable() override;
};

}  // namespace heist
