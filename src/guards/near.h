// An obstacle that gives way: 1.5 s after the player or a "CB" object bumps into it, its box
// collider switches off for good, so they pass through.
#pragma once

#include "platform/engine/component.h"

namespace heist {

class Near : public engine::Component {
 public:
  static constexpr float kGiveWaySeconds = 1.5f;

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine giveWay();
};

}  // namespace heist
