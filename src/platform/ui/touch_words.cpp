/*
 * Applies the touch-screen variant on mobile: `hide` wins over `touch`, and an empty `touch` keeps
 * the label's words.
 */
#include "platform/ui/touch_words.h"

#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace engine {

void TouchWords::apply() {
  if (!world().app().isMobile()) return;
  if (hide) {
    gameObject().setActive(false);
    return;
  }
  if (touch.empty()) return;
  if (Text* text = gameObject().getComponent<Text>()) text->text = touch;
}

}  // namespace engine
