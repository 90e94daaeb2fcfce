// Opens the sell panel's list with the loot the player holds first: each time the panel
// comes up, once its rows are refreshed, the rows of the kinds held take the first places of
// the list (in reading order: along a line, then down), the other rows follow in their own
// order, and the list starts at its top, so everything that can be sold is in view at once.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class ScrollRect;
}

namespace heist {

class Marketsell;

class SellListStart : public engine::Component {
 public:
  HEIST_FIELDS(SellListStart);
  HEIST_FIELD(engine::Ref<Marketsell>, market);        // its rows' sell buttons show what is held
  HEIST_FIELD(engine::Ref<engine::ScrollRect>, list);  // the rows' scroll view

  void OnEnable() override { pending_ = true; }
  void LateUpdate() override;

 private:
  bool pending_ = false;
  std::vector<engine::Vec2> places_;  // the rows' places as the scene set them, in reading order
};

}  // namespace heist
