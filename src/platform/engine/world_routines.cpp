// The world's routines and invokes: started by components, resumed at their points of the
// frame, ended with their owners.
#include <algorithm>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

// ---- routines and invokes -----------------------------------------------------------------

RoutineId World::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (!owner.isActiveAndEnabled()) {
    // A routine cannot start on an inactive component.
    h.destroy();
    return 0;
  }
  // Set before the first resume, because the body starts running within this call.
  h.promise().time = &time_;
  RoutineId id = ++nextRoutineId_;
  routines_.push_back(RoutineEntry{id, &owner, owner.lifeToken(), h, time_.frameCount});
  // Counted before resume: a routine that finishes in its first run is marked stopped there, which
  // takes the count down again.
  ++owner.liveRoutines_;
  // Runs at once up to its first wait, like any routine start.
  resume(routines_.size() - 1);
  return id;
}

void World::destroyHandleChain(Routine::Handle h) {
  // From the innermost nested routine out to the root.
  std::vector<Routine::Handle> chain;
  // Collected first, since destroying a frame also frees the promise that holds its child link.
  for (Routine::Handle x = h; x; x = x.promise().child) chain.push_back(x);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Runs the innermost routine of the chain; when it finishes, its parent goes on in the same call,
// until one waits or fails or the root ends.
void World::resume(size_t index) {
  // Entries are only appended during a frame (compaction waits for its end), so the index
  // stays valid while the routine runs and starts others.
  RoutineId id = routines_[index].id;
  Routine::Handle leaf = routines_[index].handle;
  while (leaf.promise().child) leaf = leaf.promise().child;
  // While this is set, the stop methods only mark the entry; a coroutine must not be destroyed
  // while it is executing.
  routines_[index].running = true;
  Component* owner = routines_[index].owner;
  bool failed = false;
  for (;;) {
    leaf.resume();
    // An error in a nested routine ends the whole chain; the parent gets no chance to catch it.
    if (leaf.promise().error) {
      try {
        std::rethrow_exception(leaf.promise().error);
      } catch (const std::exception& e) {
        log_.once("routine:" + std::to_string(id), "engine",
                  "a routine of " + owner->gameObject().name() + " failed: " + e.what());
      } catch (...) {
      }
      failed = true;
      break;
    }
    if (!leaf.done()) break;
    Routine::Handle parent = leaf.promise().parent;
    if (!parent) break;  // the root finished
    parent.promise().child = {};
    leaf.destroy();
    leaf = parent;
  }
  // Looked up again by index: routines started meanwhile may have grown routines_ and moved its
  // entries.
  RoutineEntry& e = routines_[index];
  e.running = false;
  e.waitFrame = time_.frameCount;
  if (failed || e.handle.done()) markStopped(e);
  if (e.stopped && e.handle) {
    destroyHandleChain(e.handle);
    e.handle = {};
  }
}

void World::markStopped(RoutineEntry& e) {
  if (e.stopped) return;
  e.stopped = true;
  // The token's object is null once the owner is gone, and then its counter must not be touched.
  if (e.ownerToken->object) --e.owner->liveRoutines_;
}

void World::stopRoutine(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && !e.stopped) {
      markStopped(e);
      if (!e.running && e.handle) {
        destroyHandleChain(e.handle);
        e.handle = {};
      }
    }
}

void World::stopRoutines(const Component& owner) {
  if (owner.liveRoutines_ == 0) return;  // most components own none: skip the scan
  for (auto& e : routines_)
    if (e.owner == &owner && !e.stopped) {
      markStopped(e);
      if (!e.running && e.handle) {
        destroyHandleChain(e.handle);
        e.handle = {};
      }
    }
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& e : routines_)
    if (!e.stopped) ++n;
  return n;
}

void World::runRoutines(bool endOfFrame) {
  // Fixed before the loop, so routines started during this pass are not visited by it.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped || e.running || !e.handle || !e.ownerToken->object) continue;
    Routine::Handle leaf = e.handle;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    if (endOfFrame) {
      // No frame check here: a wait for the end of frame begun earlier in this frame ends in this
      // frame.
      ready = p.wait == WaitKind::EndOfFrame;
    } else if (time_.frameCount > e.waitFrame) {
      switch (p.wait) {
        case WaitKind::NextFrame:
          ready = true;
          break;
        case WaitKind::GameSeconds:
          ready = time_.time >= p.until - 1e-9;
          break;
        case WaitKind::RealSeconds:
          ready = time_.realtimeSinceStartup >= p.until - 1e-9;
          break;
        case WaitKind::Until: {
          bool ok = false;
          // ok stays false unless the condition returns true, so the wait goes on; a missing
          // condition counts as met.
          guarded(*e.owner, "routine", [&] { ok = !p.condition || (*p.condition)(); });
          ready = ok;
          break;
        }
        case WaitKind::EndOfFrame:
          break;
      }
    }
    if (ready) resume(i);
  }
}

void World::compactRoutines() {
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void World::invoke(Component& owner, std::string_view op, float delay, float rate) {
  // A negative delay counts as zero, and the recorded frame keeps the first call out of the
  // current one.
  invokes_.push_back(InvokeEntry{++nextInvokeId_, &owner, owner.lifeToken(), std::string(op),
                                 time_.time + std::max(0.0f, delay), rate, time_.frameCount,
                                 false});
  ++owner.liveInvokes_;
}

void World::cancelInvoke(InvokeEntry& e) {
  if (e.cancelled) return;
  e.cancelled = true;
  if (e.ownerToken->object) --e.owner->liveInvokes_;
}

void World::cancelInvokes(const Component& owner, std::string_view op) {
  if (owner.liveInvokes_ == 0) return;
  for (auto& e : invokes_)
    if (e.owner == &owner && (op.empty() || e.op == op)) cancelInvoke(e);
}

bool World::isInvoking(const Component& owner, std::string_view op) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == &owner && (op.empty() || e.op == op)) return true;
  return false;
}

void World::runInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled) continue;
    if (!e.ownerToken->object) {
      e.cancelled = true;  // the owner is gone: nothing left to count down
      continue;
    }
    if (time_.time < e.at - 1e-9 || time_.frameCount <= e.setFrame) continue;
    Component* c = e.owner;
    // Copied because the called operation may add invokes, which can move the entries; e is not
    // used after the call starts.
    std::string op = e.op;
    if (e.rate >= 0) {
      // Stepped from the due time, not from now, so late frames cause no drift: due at 1.0 with
      // rate 0.5 and run at 2.2, it becomes 1.5 and runs again next frame.
      e.at += std::max(e.rate, 1e-4f);
    } else {
      // Ended before the call, so the operation can schedule itself again without this entry
      // counting as pending.
      cancelInvoke(e);
    }
    std::string error;
    guarded(*c, "invoke", [&] {
      if (!registry_.call(*c, op, Value(), error))
        log_.once("invoke:" + op, "engine",
                  "invoke " + op + " on " + c->gameObject().name() + ": " + error);
    });
  }
}

}  // namespace engine
