// A guard's round: the points of its route in their order, a wait at each and, where the
// map says, a look about while it waits. The guard's senses hand it the walk while the guard
// is Unaware. A point the guard cannot reach (a door the player has not opened stands in
// the way) is waited at, as near as the way goes, and then the round turns back.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace heist {

// One point of a round: the object's place, its order on the route, seconds to wait there,
// and whether the guard looks about while it waits.
class RoutePoint : public engine::Component {
 public:
  HEIST_FIELDS(RoutePoint);
  HEIST_FIELD(int, order) = 0;
  HEIST_FIELD(float, wait) = 2;
  HEIST_FIELD(bool, lookAround) = false;
};

class GuardRound : public engine::Component {
 public:
  HEIST_FIELDS(GuardRound);
  HEIST_FIELD(std::string, route);      // the name its points share
  HEIST_FIELD(float, reached) = 0.8f;   // metres from a point that count as there
  HEIST_FIELD(float, blockedWait) = 3;  // seconds it waits at a shut way before it turns back
  HEIST_FIELD(int, next) = 0;           // the point it walks to
  HEIST_FIELD(int, direction) = 1;      // 1 along the order, -1 back
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, points);

  void Start() override;

  // What the round wants this frame.
  struct Step {
    bool walk = false;  // walk to `to`; else stand
    engine::Vec3 to;
    bool look = false;  // standing: look about
  };
  Step step(float dt, engine::Vec3 here, const engine::NavMeshAgent* agent);
  // Resumes at the nearest point (after a search).
  void resumeNearest(engine::Vec3 here);
  bool empty() const { return points.empty(); }

 private:
  void collect();
  void advance();
  float waited_ = -1;  // seconds waited at the current point; -1 walking
  float stuck_ = 0;
  engine::Vec3 lastHere_;
  bool blocked_ = false;
};

}  // namespace heist
