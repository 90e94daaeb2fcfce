#include "platform/sdk/main_thread_queue.h"

#include <algorithm>
#include <exception>

namespace engine::sdk {

void MainThreadQueue::post(std::function<void()> task, double delaySeconds, std::string subsystem) {
  const Time& t = world_.time();
  tasks_.push_back(Task{t.unscaledTime + std::max(0.0, delaySeconds), t.frameCount, nextOrder_++,
                        std::move(subsystem), std::move(task)});
}

void MainThreadQueue::afterUpdate(float /*dt*/) {
  const Time& t = world_.time();
  // Due tasks run in the order of their due time, then of posting; tasks posted by a task
  // wait for a later frame.
  std::vector<Task> due;
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (it->postedFrame < t.frameCount && it->due <= t.unscaledTime + 1e-9) {
      due.push_back(std::move(*it));
      it = tasks_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Task& task : due) {
    try {
      task.fn();
    } catch (const std::exception& e) {
      world_.log().once(task.subsystem + ":callback", task.subsystem,
                        std::string("a service callback failed: ") + e.what());
    }
  }
}

}  // namespace engine::sdk
