#include "level/hints_types.h"

#include "level/hint.h"
#include "level/tutarial_guider.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/text.h"

namespace heist {

void registerHintsTypes(engine::TypeRegistry& r) {
  r.enumeration<hint::State>("hint.State", {{"Crouch", hint::State::Crouch},
                                            {"Hint", hint::State::Hint},
                                            {"h2", hint::State::h2},
                                            {"h3", hint::State::h3}});
  r.component<hint>("hint")
      .field("text", &hint::text)
      .field("crouchbutton", &hint::crouchbutton)
      .field("tutorialpanel", &hint::tutorialpanel)
      .field("tps", &hint::tps)
      .field("tp2", &hint::tp2)
      .field("state", &hint::state)
      .op("Tutorial", &hint::Tutorial)
      .op("tp", &hint::tp)
      .op("Tp2", &hint::Tp2);
  r.component<TutarialGuider>("TutarialGuider")
      .field("DialogueText", &TutarialGuider::DialogueText)
      .field("sentence", &TutarialGuider::sentence)
      .field("touchSentence", &TutarialGuider::touchSentence);
}

}  // namespace heist
