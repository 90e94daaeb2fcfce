// Opens the sell panel's list at the first kind of loot the player holds: each time the
// panel comes up, once its rows are refreshed, the list scrolls so that row stands at the
// top (the list's top when nothing is held), so what can be sold is in view at once.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class ScrollRect;
}

namespace heist {

class Marketsell;

class SellListStart : public engine::Component {
 public:
  HEIST_FIELDS(SellListStart);
  HEIST_FIELD(engine::Ref<Marketsell>, market);        // whose rows' sell buttons show what is held
  HEIST_FIELD(engine::Ref<engine::ScrollRect>, list);  // the rows' scroll view

  void OnEnable() override { pending_ = true; }
  void LateUpdate() override;

 private:
  bool pending_ = false;
};

}  // namespace heist
