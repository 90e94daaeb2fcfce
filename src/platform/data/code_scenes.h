// Scenes made by C++ builders, for tests and tools: name → function that creates objects.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

namespace engine {

class CodeScenes : public SceneProvider {
 public:
  using Builder = std::function<void(World&)>;
  // Adds a scene at the next build index.
  CodeScenes& add(std::string name, Builder builder) {
    scenes_.emplace_back(std::move(name), std::move(builder));
    return *this;
  }
  int sceneCount() const override { return static_cast<int>(scenes_.size()); }
  std::string sceneName(int i) const override {
    return i >= 0 && i < sceneCount() ? scenes_[static_cast<size_t>(i)].first : std::string();
  }
  int buildIndex(std::string_view name) const override {
    for (size_t i = 0; i < scenes_.size(); ++i)
      if (scenes_[i].first == name) return static_cast<int>(i);
    return -1;
  }
  bool build(World& world, const std::string& name, std::string& error) override {
    int i = buildIndex(name);
    if (i < 0) {
      error = "no scene named \"" + name + "\"";
      return false;
    }
    scenes_[static_cast<size_t>(i)].second(world);
    return true;
  }

 private:
  std::vector<std::pair<std::string, Builder>> scenes_;
};

}  // namespace engine
