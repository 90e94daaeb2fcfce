// Tweens: values of a target (scale, position, rotation, a UI anchored position, a colour's
// alpha) moved to a goal over a duration, with a delay, an easing, game or real time, and
// loops; sequences place tweens on a timeline. They run in the tween step of the frame
// (after LateUpdate). A tween made during a frame counts that frame's time.
//
//   tween::scaleTo(t, {0.9f, 0.9f, 0.9f}, 0.8f).setLoops(-1, LoopType::Yoyo);
//   Sequence s = tween::sequence(world);
//   s.append(tween::scaleTo(t, 1.5f, 1)).append(tween::shakePosition(t, 1, 10, 10, 90));
//   tween::kill(t);  // stops every tween of t where it stands
//
// Several tweens on one target run together; each writes its property every frame in the
// order they were made, so the last one made wins a property they share. A tween whose
// target is destroyed ends quietly. A value is read as the tween's start when its delay ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class Transform;
class World;

enum class LoopType { Restart, Yoyo };

struct TweenNode;

// A handle to a running tween; copies share the tween. All setters apply before it starts.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenNode> node) : node_(std::move(node)) {}

  Tween& setDelay(float seconds);
  Tween& setEase(Ease ease);
  // True: real time (runs while the game is paused); false: game time.
  Tween& setUpdate(bool unscaledTime);
  // loops < 0 repeats forever; Yoyo plays every other loop backwards.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> fn);

  // Stops it; with `complete` it first jumps to its end and runs its completion.
  void kill(bool complete = false);
  bool isActive() const;    // made and neither finished nor killed
  bool isComplete() const;  // ran to its end
  float duration() const;   // one loop, delay excluded
  // Delay plus every loop (infinite for endless loops).
  float totalDuration() const;
  float elapsed() const;  // seconds run, delay included
  const std::shared_ptr<TweenNode>& node() const { return node_; }

 protected:
  std::shared_ptr<TweenNode> node_;
};

// Tweens on a timeline. append() places after everything so far, join() alongside the last
// one placed, insert() at a time.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenNode> node) : Tween(std::move(node)) {}

  Sequence& append(const Tween& t);
  Sequence& join(const Tween& t);
  Sequence& insert(float at, const Tween& t);
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float at, std::function<void()> fn);
};

namespace tween {

Tween scaleTo(Transform& t, Vec3 goal, float duration);
Tween scaleTo(Transform& t, float goal, float duration);
Tween moveTo(Transform& t, Vec3 worldGoal, float duration);
Tween localMoveTo(Transform& t, Vec3 localGoal, float duration);
Tween anchorMoveTo(RectTransform& rt, Vec2 goal, float duration);
// Turns by `degrees` about a local axis, relative to the rotation at the start; any number
// of turns.
Tween rotateBy(Transform& t, Vec3 localAxis, float degrees, float duration);
// Shakes the local position about its start and returns there. `vibrato` shakes per second,
// each turning away from the last by 180 ± `randomness` degrees; with `fadeOut` they shrink
// to nothing. A number strength shakes in the x-y plane (screen plane for UI).
Tween shakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween fadeTo(Graphic& g, float alpha, float duration);
// Any number of the target: `set` receives values from `from` to `to`.
Tween floatTo(GameObject& target, float from, float to, float duration,
              std::function<void(float)> set);
// Runs `fn` after `delay` seconds.
Tween delayedCall(World& world, float delay, std::function<void()> fn);
Sequence sequence(World& world);

// Ends every tween of a target (and every sequence holding one); returns how many.
int kill(GameObject& target, bool complete = false);
int kill(Transform& target, bool complete = false);
// Whether a target has a running tween.
bool isTweening(GameObject& target);

}  // namespace tween
}  // namespace engine
