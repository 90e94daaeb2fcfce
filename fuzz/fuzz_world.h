// What the fuzz targets share: the game's type registry and settings, a data folder of the
// process's own, and a fresh world per input (an input never sees another's objects).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/type_catalog.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace fuzz {

inline engine::TypeRegistry& registry() {
  static engine::TypeRegistry* r = [] {
    auto* reg = new engine::TypeRegistry;
    heist::registerAllTypes(*reg);
    return reg;
  }();
  return *r;
}

// A folder of this process's own, emptied per input by the targets that need it.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("heist-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::unique_ptr<engine::World> makeWorld() {
  auto w = std::make_unique<engine::World>(registry());
  w->log().setEcho(false);
  heist::declareAllSettings(w->settings());
  w->app().setDataPath(scratch() / "data");
  return w;
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
