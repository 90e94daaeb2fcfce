// Runs the world's tweens in the frame's tween step, in the order they were made.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/world.h"

namespace engine {

struct TweenNode;

class TweenSystem : public WorldSystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  void add(std::shared_ptr<TweenNode> node);
  void remove(const TweenNode* node);
  int kill(const GameObject* target, bool complete);
  bool isTweening(const GameObject* target) const;
  size_t activeCount() const;
  void lateStep(float dt, float unscaledDt) override;

 private:
  World& world_;
  std::vector<std::shared_ptr<TweenNode>> nodes_;
};

}  // namespace engine
