// Where the services deliver their results: tasks posted here run on the main thread, in
// the frame loop right after Update, never inside the call that posted them. A task waits
// at least until the next frame and, when given a delay, that many seconds of real time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace engine::sdk {

class MainThreadQueue : public WorldSystem {
 public:
  explicit MainThreadQueue(World& world) : world_(world) {}

  // Runs `task` on a later frame, once `delaySeconds` of real time have passed. `subsystem`
  // prefixes the one log line written if the task fails.
  void post(std::function<void()> task, double delaySeconds = 0, std::string subsystem = "sdk");
  size_t pending() const { return tasks_.size(); }

  void afterUpdate(float dt) override;

 private:
  struct Task {
    double due = 0;
    std::uint32_t postedFrame = 0;
    std::uint64_t order = 0;
    std::string subsystem;
    std::function<void()> fn;
  };
  World& world_;
  std::vector<Task> tasks_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine::sdk
