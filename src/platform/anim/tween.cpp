/*
 * Implements tweens as nodes placed at a time by seek, with Tween and Sequence as light handles
 * that share them. Factories build a node and register it with the world's TweenSystem; adding it
 * to a sequence takes it off again, and from then on the parent seeks it. A value node captures
 * its start when it first plays, then applies eased progress. Seek reports when a node is over,
 * and its caller then calls finish, which fires onComplete.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/tween_node.h"
#include "platform/anim/tween_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// ---- the clock -------------------------------------------------------------------------------

bool TweenNode::refersTo(const GameObject* o) const {
  // A sequence answers for its children, at whatever depth, so an object is found even when its
  // tween sits inside a sequence.
  if (hasTarget && target.get() == o) return true;
  for (const Child& c : children)
    if (c.node->refersTo(o)) return true;
  return false;
}

void TweenNode::finish() {
  if (finished) return;
  // Set before the callback runs, so a kill or finish from inside it returns at once instead of
  // firing it again.
  finished = true;
  if (onComplete) {
    auto fn = onComplete;  // the callback may make new tweens or kill this one
    fn();
  }
}

// Places the node at an absolute time, counted from before its delay, and returns true once it is
// over. Time may go backwards, which is how a sequence rewinds its children, so the result is
// worked out from time and not accumulated.
bool TweenNode::seek(float time) {
  if (targetGone()) return true;
  float t = time - delay;
  if (t < 0) {
    if (started && kind == Kind::Value && apply) apply(0);  // rewound into the delay
    return false;
  }
  if (!started) {
    started = true;
    // The start value is read when the delay has passed, not when the tween is built, so a tween
    // later in a sequence starts from where the earlier ones left the object.
    if (capture) capture();
  }
  if (kind == Kind::Callback) {
    // The caller's finish sets finished after the true result, which keeps a later seek from
    // making the call again.
    if (!finished && call) {
      auto fn = call;
      fn();
    }
    return true;
  }
  const bool endless = loops < 0;
  const float total = endless ? std::numeric_limits<float>::infinity() : duration * loopCount();
  const bool end = !endless && t >= total;
  int k = 0;
  float local = duration;
  // Without a length there is nothing to divide: the node sits at the end of its last loop,
  // progress 1.
  if (duration <= 0) {
    k = endless ? 0 : std::max(0, loops - 1);
  } else if (end) {
    // At the end local stays equal to duration. The floor below would give the start of a loop
    // that does not exist: 3 loops of 1 second at t = 3 would become loop 3, local 0.
    k = loops - 1;
  } else {
    k = static_cast<int>(std::floor(t / duration));
    local = t - static_cast<float>(k) * duration;
  }
  // Odd yoyo loops run in reverse: with duration 1, t = 1.25 is loop 1, local 0.25, progress 0.75.
  // Two yoyo loops therefore end back at the start.
  const bool backwards = loopType == LoopType::Yoyo && (k % 2) == 1;
  if (kind == Kind::Value) {
    float p = duration > 0 ? local / duration : 1.0f;
    if (backwards) p = 1 - p;
    // Easing comes after the mirroring, so the way back retraces the same curve.
    if (apply) apply(evaluateEase(ease, p));
    return end;
  }
  // A sequence: rewind on a restarted loop, then play its timeline to the new time.
  if (k != loopIndex) {
    if (loopType == LoopType::Restart) {
      // Last child first: when several tweens change the same property, the earliest one writes
      // last and its start value stands. Children that have not started have no captured value to
      // go back to.
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (it->node->started) it->node->seek(0);
        it->done = false;
      }
      lastSeqTime = 0;
    }
    loopIndex = k;
  }
  float seqTime = backwards ? duration - local : local;
  if (seqTime >= lastSeqTime) {
    for (Child& c : children) {
      // Finished children are skipped, so a later tween of the same property is not overwritten by
      // an earlier one's end value.
      if (c.done || seqTime < c.at) continue;
      if (c.node->seek(seqTime - c.at)) {
        c.done = true;
        c.node->finish();
      }
    }
  } else {
    // Running backwards also goes last to first. The clamp holds a child at its ends: one placed
    // at 2 with span 1 is sought to 0.4 at time 2.4, and to 0 at time 1.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!it->node->started) continue;
      it->node->seek(std::clamp(seqTime - it->at, 0.0f, it->node->span()));
      // Clearing done lets the next forward pass play the child again.
      it->done = false;
    }
  }
  lastSeqTime = seqTime;
  return end;
}

// ---- handles ---------------------------------------------------------------------------------

Tween& Tween::setDelay(float s) {
  // The setters on an empty handle do nothing and still return it, so chains need no check.
  if (node_) node_->delay = std::max(0.0f, s);
  return *this;
}
Tween& Tween::setEase(Ease e) {
  if (node_) node_->ease = e;
  return *this;
}
Tween& Tween::setUpdate(bool unscaledTime) {
  if (node_) node_->unscaled = unscaledTime;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  if (node_) {
    // Zero loops means one; a negative count runs without end.
    node_->loops = loops == 0 ? 1 : loops;
    node_->loopType = type;
  }
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (node_) node_->onComplete = std::move(fn);
  return *this;
}

void Tween::kill(bool complete) {
  // A kill from inside onComplete stops here, because finished is already set.
  if (!node_ || node_->killed || node_->finished) return;
  if (complete) {
    if (node_->loops < 0) node_->loops = 1;  // an endless tween completes at its goal
    // Seeking to the end applies the final value and, for a sequence, plays what is left of its
    // children before onComplete fires.
    node_->seek(node_->span());
    node_->finish();
  }
  node_->killed = true;
}

bool Tween::isActive() const {
  return node_ && !node_->killed && !node_->finished;
}
bool Tween::isComplete() const {
  return node_ && node_->finished;
}
float Tween::duration() const {
  return node_ ? node_->duration : 0;
}
float Tween::totalDuration() const {
  if (!node_) return 0;
  return node_->loops < 0 ? std::numeric_limits<float>::infinity() : node_->span();
}
float Tween::elapsed() const {
  return node_ ? node_->elapsed : 0;
}

namespace {

// Puts a tween on a sequence's timeline. A node already in a sequence is refused, and leaving the
// TweenSystem keeps it from being driven twice. Its span is read here, so delay, duration and
// loops must be set beforehand. Inserting a span of 2 at 0.5 into a sequence of length 1 makes it
// 2.5 long.
void place(TweenNode& seq, float at, const Tween& t) {
  if (!t.node() || t.node()->inSequence) return;
  TweenNode& n = *t.node();
  n.inSequence = true;
  n.world->system<TweenSystem>().remove(&n);
  seq.children.push_back({at, t.node(), false});
  seq.lastPlaced = at;
  seq.duration = std::max(seq.duration, at + n.span());
}

std::shared_ptr<TweenNode> make(World& w, TweenNode::Kind kind, GameObject* target) {
  auto n = std::make_shared<TweenNode>(w, kind);
  if (target) {
    n->target = target;
    n->hasTarget = true;
  }
  // Registered from the start, so a tween plays without a separate start call.
  w.system<TweenSystem>().add(n);
  return n;
}

Tween valueTween(GameObject& target, float duration, std::function<void()> capture,
                 std::function<void(float)> apply) {
  auto n = make(target.world(), TweenNode::Kind::Value, &target);
  n->duration = std::max(0.0f, duration);
  n->capture = std::move(capture);
  n->apply = std::move(apply);
  return Tween(n);
}

}  // namespace

Sequence& Sequence::append(const Tween& t) {
  if (node_) place(*node_, node_->duration, t);
  return *this;
}
Sequence& Sequence::join(const Tween& t) {
  // Starts together with the last placed tween: append A (1 s), append B (2 s), join C puts B and
  // C at 1, and the length is 3 if C is no longer than B.
  if (node_) place(*node_, node_->lastPlaced, t);
  return *this;
}
Sequence& Sequence::insert(float at, const Tween& t) {
  if (node_) place(*node_, std::max(0.0f, at), t);
  return *this;
}
Sequence& Sequence::appendInterval(float s) {
  // Just lengthens the timeline: the next append starts later, while join still refers to the last
  // tween.
  if (node_) node_->duration += std::max(0.0f, s);
  return *this;
}
Sequence& Sequence::prependInterval(float s) {
  if (!node_) return *this;
  s = std::max(0.0f, s);
  for (auto& c : node_->children) c.at += s;
  node_->duration += s;
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  return insertCallback(node_ ? node_->duration : 0, std::move(fn));
}
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
  if (!node_) return *this;
  auto c = make(*node_->world, TweenNode::Kind::Callback, nullptr);
  c->call = std::move(fn);
  float keep = node_->lastPlaced;
  place(*node_, at, Tween(c));
  node_->lastPlaced = keep;  // a callback is not something to join
  return *this;
}

// ---- the kinds of tween ----------------------------------------------------------------------

namespace tween {

Tween scaleTo(Transform& t, Vec3 goal, float duration) {
  // Capture and apply are separate closures, so the start value lives on the heap and both share
  // it. The other tweens below use the same pattern.
  auto from = std::make_shared<Vec3>();
  Transform* tr = &t;
  return valueTween(
      t.gameObject(), duration, [tr, from] { *from = tr->localScale(); },
      [tr, from, goal](float p) { tr->setLocalScale(lerp(*from, goal, p)); });
}
Tween scaleTo(Transform& t, float goal, float duration) {
  return scaleTo(t, Vec3{goal, goal, goal}, duration);
}

Tween moveTo(Transform& t, Vec3 goal, float duration) {
  auto from = std::make_shared<Vec3>();
  Transform* tr = &t;
  return valueTween(
      t.gameObject(), duration, [tr, from] { *from = tr->position(); },
      [tr, from, goal](float p) { tr->setPosition(lerp(*from, goal, p)); });
}

Tween localMoveTo(Transform& t, Vec3 goal, float duration) {
  auto from = std::make_shared<Vec3>();
  Transform* tr = &t;
  return valueTween(
      t.gameObject(), duration, [tr, from] { *from = tr->localPosition(); },
      [tr, from, goal](float p) { tr->setLocalPosition(lerp(*from, goal, p)); });
}

Tween anchorMoveTo(RectTransform& rt, Vec2 goal, float duration) {
  auto from = std::make_shared<Vec2>();
  RectTransform* r = &rt;
  return valueTween(
      rt.gameObject(), duration, [r, from] { *from = r->anchoredPosition(); },
      [r, from, goal](float p) { r->setAnchoredPosition(*from + (goal - *from) * p); });
}

Tween rotateBy(Transform& t, Vec3 axis, float degrees, float duration) {
  auto from = std::make_shared<Quat>();
  Transform* tr = &t;
  return valueTween(
      t.gameObject(), duration, [tr, from] { *from = tr->localRotation(); },
      [tr, from, axis, degrees](float p) {
        // Built from the start rotation at each step, so errors do not add up, and by angle, so
        // 360 degrees makes a full turn. Multiplying on the right turns about the object's own
        // axis.
        tr->setLocalRotation((*from * Quat::angleAxis(degrees * p, axis)).normalized());
      });
}

Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  struct Shake {
    Vec3 start;
    std::vector<Vec3> points;  // offsets; the last is zero
  };
  auto s = std::make_shared<Shake>();
  Transform* tr = &t;
  World* w = &t.gameObject().world();
  // Vibrato is points per second: 10 over 0.5 s gives 5. At least 2 keeps the fade's n - 1 from
  // being zero.
  int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  auto capture = [tr, s, w, n, strength, randomness, fadeOut] {
    s->start = tr->localPosition();
    s->points.clear();
    Random& rng = w->random();
    float angle = rng.range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
      // Half a turn plus a random part throws each offset to roughly the opposite side of the one
      // before.
      if (i > 0) angle += 180 + rng.range(-randomness, randomness);
      // With 5 points the four offsets are scaled by 1, 0.75, 0.5 and 0.25.
      float fade = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
      float a = angle * kDeg2Rad;
      s->points.push_back(Vec3{std::cos(a) * strength.x, std::sin(a) * strength.y,
                               rng.range(-1.0f, 1.0f) * strength.z} *
                          fade);
    }
    s->points.push_back({});
  };
  auto apply = [tr, s](float p) {
    if (s->points.empty()) return;
    // Walks from offset to offset: with 5 points, progress 0.5 gives x = 2.5, halfway between
    // points 1 and 2. At progress 1 the index is held at the last point, which is zero, so the
    // object ends where it started.
    float x = p * static_cast<float>(s->points.size());
    size_t i = std::min(s->points.size() - 1, static_cast<size_t>(x));
    float f = std::clamp(x - static_cast<float>(i), 0.0f, 1.0f);
    Vec3 a = i == 0 ? Vec3{} : s->points[i - 1];
    tr->setLocalPosition(s->start + lerp(a, s->points[i], f));
  };
  Tween tw = valueTween(t.gameObject(), duration, capture, apply);
  // Linear keeps the offsets evenly spaced in time.
  tw.setEase(Ease::Linear);
  return tw;
}

Tween shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
  return shakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween fadeTo(Graphic& g, float alpha, float duration) {
  auto from = std::make_shared<float>();
  // The node's target covers the object; the picture is checked separately at each step, so its
  // absence is harmless to the tween.
  Ref<Graphic> ref(&g);
  return valueTween(
      g.gameObject(), duration, [ref, from] { *from = ref ? ref->color.a : 0; },
      [ref, from, alpha](float p) {
        if (Graphic* gr = ref.get()) gr->color.a = *from + (alpha - *from) * p;
      });
}

Tween floatTo(GameObject& target, float from, float to, float duration,
              std::function<void(float)> set) {
  // The start is given, so there is nothing to capture; seek tests for that.
  return valueTween(target, duration, nullptr,
                    [from, to, set = std::move(set)](float p) { set(from + (to - from) * p); });
}

Tween delayedCall(World& world, float delay, std::function<void()> fn) {
  // With no target, refersTo does not match this call to an object, so keep the handle to cancel
  // it.
  auto n = make(world, TweenNode::Kind::Callback, nullptr);
  n->call = std::move(fn);
  n->delay = std::max(0.0f, delay);
  return Tween(n);
}

Sequence sequence(World& world) {
  // The sequence has no target of its own; an object is matched through the children.
  auto n = make(world, TweenNode::Kind::Sequence, nullptr);
  n->ease = Ease::Linear;
  return Sequence(n);
}

int kill(GameObject& target, bool complete) {
  return target.world().system<TweenSystem>().kill(&target, complete);
}
int kill(Transform& target, bool complete) {
  return kill(target.gameObject(), complete);
}
bool isTweening(GameObject& target) {
  return target.world().system<TweenSystem>().isTweening(&target);
}

}  // namespace tween
}  // namespace engine
