#include "platform/anim/tween_system.h"

#include <algorithm>

#include "platform/anim/tween_node.h"

namespace engine {

void TweenSystem::add(std::shared_ptr<TweenNode> node) {
  nodes_.push_back(std::move(node));
}

void TweenSystem::remove(const TweenNode*) {
  // A tween placed in a sequence is marked so and dropped at the end of the next step; erasing
  // now could pull the list from under a step that is running callbacks.
}

int TweenSystem::kill(const GameObject* target, bool complete) {
  int count = 0;
  // By index over a snapshot of the size: a completion may make new tweens.
  for (size_t i = 0, n = nodes_.size(); i < n; ++i) {
    std::shared_ptr<TweenNode> node = nodes_[i];
    if (node->killed || node->finished || node->inSequence || !node->refersTo(target)) continue;
    Tween(node).kill(complete);
    ++count;
  }
  return count;
}

bool TweenSystem::isTweening(const GameObject* target) const {
  for (auto& n : nodes_)
    if (!n->killed && !n->finished && !n->inSequence && n->refersTo(target)) return true;
  return false;
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto& node : nodes_) n += !node->killed && !node->finished && !node->inSequence;
  return n;
}

void TweenSystem::lateStep(float dt, float unscaledDt) {
  for (size_t i = 0, n = nodes_.size(); i < n; ++i) {
    TweenNode* node = nodes_[i].get();
    if (node->killed || node->finished || node->inSequence) continue;
    node->elapsed += node->unscaled ? unscaledDt : dt;
    if (node->targetGone()) {
      node->killed = true;
      continue;
    }
    if (node->seek(node->elapsed)) node->finish();
  }
  std::erase_if(nodes_, [](const std::shared_ptr<TweenNode>& n) {
    return n->killed || n->finished || n->inSequence;
  });
}

}  // namespace engine
