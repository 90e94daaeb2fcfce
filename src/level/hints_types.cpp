/*
 * Ties string names to the hint zone's states and panel-closing methods through one registry,
 * while the tutorial text exposes fields only.
 */
#include "level/hints_types.h"

#include "level/hint.h"
#include "level/tutarial_guider.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/text.h"

namespace heist {

void registerHintsTypes(engine::TypeRegistry& r) {
  // Each name is paired with its enumerator, so reordering this list changes no value.
  r.enumeration<hint::State>("hint.State", {{"Crouch", hint::State::Crouch},
                                            {"Hint", hint::State::Hint},
                                            {"h2", hint::State::h2},
                                            {"h3", hint::State::h3}});
  r.component<hint>("hint")
      .fields()
      .op("Tutorial", &hint::Tutorial)
      .op("tp", &hint::tp)
      .op("Tp2", &hint::Tp2);
  r.component<TutarialGuider>("TutarialGuider").fields();
}

}  // namespace heist
