// One point of a route of markers: the player walking into its trigger hides `p1`, shows
// `p2` and the next point, and hides this point, so each point works once.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace heist {

class MissionPoint : public engine::Component {
 public:
  HEIST_FIELDS(MissionPoint);
  HEIST_FIELD(engine::Ref<engine::GameObject>, p1);        // hidden when reached
  HEIST_FIELD(engine::Ref<engine::GameObject>, p2);        // shown when reached
  HEIST_FIELD(engine::Ref<engine::GameObject>, nxtpoint);  // shown when reached

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace heist
