#include "platform/engine/routine.h"

#include "platform/engine/time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::GameSeconds;
  until = (time ? time->time : 0.0) + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealSeconds;
  until = (time ? time->realtimeSinceStartup : 0.0) + w.seconds;
  return {};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  return NestedAwaiter{nested.release()};
}

bool Routine::promise_type::NestedAwaiter::await_suspend(Handle parentHandle) noexcept {
  // The nested routine starts at once, like a routine started by a component.
  child.promise().time = parentHandle.promise().time;
  child.resume();
  if (child.done()) {
    if (child.promise().error) parentHandle.promise().error = child.promise().error;
    child.destroy();
    child = {};
    return false;  // carry on in the parent without a frame's pause
  }
  child.promise().parent = parentHandle;
  parentHandle.promise().child = child;
  return true;
}

}  // namespace engine
