// The inside of a tween: one value tween, a sequence or a callback, and its clock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "platform/engine/object.h"

namespace engine {

class World;

struct TweenNode {
  enum class Kind { Value, Sequence, Callback };
  struct Child {
    float at = 0;
    std::shared_ptr<TweenNode> node;
    bool done = false;
  };

  explicit TweenNode(World& w, Kind k) : world(&w), kind(k) {}

  World* world;
  Kind kind;
  Ref<GameObject> target;
  bool hasTarget = false;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  std::function<void()> capture;     // reads the start values
  std::function<void(float)> apply;  // writes the value at an eased progress
  std::function<void()> call;        // a callback's work
  std::vector<Child> children;       // a sequence's timeline
  float lastPlaced = 0;              // where join() places

  float elapsed = 0;
  float lastSeqTime = 0;
  int loopIndex = 0;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;

  bool targetGone() const { return hasTarget && !target.get(); }
  bool refersTo(const GameObject* o) const;
  float loopCount() const { return loops < 0 ? 1.0f : static_cast<float>(loops); }
  // Delay plus every loop (an endless tween counts one loop inside a sequence).
  float span() const { return delay + duration * loopCount(); }
  // Moves to `time` seconds (delay included); returns whether it has reached its end.
  bool seek(float time);
  void finish();  // runs the completion once
};

}  // namespace engine
