// The name and price under a furniture catalogue's shown model: the model's name, and its
// price beside a coin while it is for sale; once owned, "Owned", or "In use" for the model
// chosen to stand in the safehouse.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

class CatalogueCaption : public engine::Component {
 public:
  HEIST_FIELDS(CatalogueCaption);
  HEIST_FIELD(engine::Ref<engine::GameObject>, screen);  // the object holding the catalogue screen
  HEIST_FIELD(engine::Ref<engine::Text>, nameText);
  HEIST_FIELD(engine::Ref<engine::Text>, priceText);
  HEIST_FIELD(engine::Ref<engine::GameObject>,
              coin);  // shown beside a price, hidden beside "Owned"

  void Update() override;
};

}  // namespace heist
