#include "shell/shell_types.h"

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "shell/gamemanager.h"
#include "shell/save_held_notice.h"

namespace heist {

namespace {

// Operations by name carry one argument; the two-number record operations take a list
// [mission, value] (from code or a tool). Anything else is refused with one log line.
void callWithPair(gamemanager& g, const engine::Value& v, void (gamemanager::*fn)(int, int),
                  const char* name) {
  const auto* list = v.as<engine::ValueList>();
  double a = 0, b = 0;
  if (list && list->size() == 2 && (*list)[0].toNumber(a) && (*list)[1].toNumber(b)) {
    (g.*fn)(static_cast<int>(a), static_cast<int>(b));
    return;
  }
  g.world().log().once(std::string("gamemanager.") + name, "shell",
                       std::string(name) + " needs [mission, value], got " + v.describe());
}

}  // namespace

void registerShellTypes(engine::TypeRegistry& registry) {
  registry.component<SaveHeldNotice>("SaveHeldNotice").fields();
  registry.component<gamemanager>("gamemanager")
      .fields()
      .op("setOwnLevel", engine::ArgKind::Any,
          [](gamemanager& g, const engine::Value& v) {
            callWithPair(g, v, &gamemanager::setOwnLevel, "setOwnLevel");
          })
      .op("setStars", engine::ArgKind::Any, [](gamemanager& g, const engine::Value& v) {
        callWithPair(g, v, &gamemanager::setStars, "setStars");
      });
}

}  // namespace heist
