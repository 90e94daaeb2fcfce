// The engine's own settings, declared in the program's one settings registry.
#pragma once

namespace engine {

class Settings;

void declareEngineSettings(Settings& settings);

}  // namespace engine
