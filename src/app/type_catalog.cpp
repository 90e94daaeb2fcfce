#include "app/type_catalog.h"

#include "app/demo_counter.h"
#include "platform/engine/engine_settings.h"

namespace heist {

void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
  registry.component<DemoCounter>("DemoCounter")
      .field("ticks", &DemoCounter::ticks)
      .field("presses", &DemoCounter::presses)
      .field("rang", &DemoCounter::rang)
      .field("ringDelay", &DemoCounter::ringDelay)
      .field("label", &DemoCounter::label)
      .op("Press", &DemoCounter::Press)
      .op("Ring", &DemoCounter::Ring);
  registry.component<StartupJump>("StartupJump").field("scene", &StartupJump::scene);
}

void declareAllSettings(engine::Settings& settings) {
  engine::declareEngineSettings(settings);
  settings.declare("assets-dir", HEIST_ASSETS_DIR, "the folder of scenes, templates and asset definitions");
}

}  // namespace heist
