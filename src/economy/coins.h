// The cash display: shows the balance under "Coins", re-read every frame, so it follows a
// sale or a purchase on any screen within the frame. A scene with a cash display runs at
// normal speed, and outside a game without ads it moves the banner to the top.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
}

namespace heist {

class Coins : public engine::Component {
 public:
  HEIST_FIELDS(Coins);
  HEIST_FIELD(int, numberOfCoins) = 0;  // the balance shown
  HEIST_FIELD(engine::Ref<engine::Text>, coinsText);

  void Start() override;
  void Update() override;

 private:
  engine::Routine banner();
};

}  // namespace heist
