// Templates (prefabs): object trees in assets/templates/NAME.json, parsed once and copied
// into scenes with their field values; overrides are keyed by the path below the root.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

class TemplateLibrary : public WorldSystem {
 public:
  explicit TemplateLibrary(World& world) : world_(world) {}

  void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& folder() const { return folder_; }

  // Copies a template under a parent (null: the scene root). Returns null and sets `error`
  // (file, JSON path, what was expected) when the template is missing or wrong.
  GameObject* instantiate(const std::string& name, GameObject* parent, std::string& error,
                          int depth = 0);
  GameObject* instantiate(const std::string& name, GameObject* parent, Vec3 position,
                          std::string& error);
  // Applies {"Path/Below": {"Type": {"field": value}}} to a copy.
  // References in the values resolve through `ctx` (the file being read).
  bool applyOverrides(GameObject& root, const Json& overrides, const std::string& where,
                      LoadContext& ctx, std::string& error);
  bool exists(const std::string& name) const;

 private:
  const Json* load(const std::string& name, std::string& error);
  World& world_;
  std::filesystem::path folder_;
  std::unordered_map<std::string, Json> cache_;
};

}  // namespace engine
