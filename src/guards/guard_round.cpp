/*
 * Leads a guard round the objects that share the name in `route`, sorted by their RoutePoint
 * order. Each call to step answers with a place to walk to or a stand at the current point, and
 * hands over to advance once the wait is done. `waited_` holds the phase: below 0 the guard is
 * under way, from 0 up it counts the seconds stood.
 */
#include "guards/guard_round.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace heist {

namespace {

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  a.y = b.y = 0;
  return (a - b).length();
}

const RoutePoint* pointOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->getComponent<RoutePoint>() : nullptr;
}

}  // namespace

void GuardRound::Start() {
  collect();
}

void GuardRound::collect() {
  points.clear();
  for (engine::GameObject* o : world().objectsNamed(route)) points.emplace_back(o);
  if (points.empty()) {
    if (!route.empty())
      world().log().once("GuardRound." + route, "guards",
                         "guards: no round points named \"" + route + "\"");
    return;
  }
  // A point without a RoutePoint sorts as order 0, and equal orders keep the sequence the lookup
  // gave.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    const RoutePoint* pa = pointOf(a);
    const RoutePoint* pb = pointOf(b);
    return (pa ? pa->order : 0) < (pb ? pb->order : 0);
  });
  next = std::clamp(next, 0, static_cast<int>(points.size()) - 1);
}

void GuardRound::advance() {
  const int n = static_cast<int>(points.size());
  waited_ = -1;
  stuck_ = 0;
  if (n <= 1) return;
  if (blocked_) {
    direction = -direction;  // the way is shut: the round turns back
    blocked_ = false;
  }
  // With 3 points and direction -1, next goes from 0 to -1 and wraps to 2.
  next += direction;
  if (next >= n) next = 0;
  if (next < 0) next = n - 1;
}

// Leaves `direction` alone, so the round goes on the way it was heading.
void GuardRound::resumeNearest(engine::Vec3 here) {
  float best = 1e9f;
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i]) {
      const float d = flatDistance(points[i]->transform().position(), here);
      if (d < best) {
        best = d;
        next = static_cast<int>(i);
      }
    }
  waited_ = -1;
  stuck_ = 0;
  blocked_ = false;
}

GuardRound::Step GuardRound::step(float dt, engine::Vec3 here, const engine::NavMeshAgent* agent) {
  Step s;
  if (points.empty()) return s;
  next = std::clamp(next, 0, static_cast<int>(points.size()) - 1);
  engine::GameObject* p = points[static_cast<size_t>(next)].get();
  // A point destroyed since collect is passed over, one per call.
  if (!p) {
    advance();
    return s;
  }
  const RoutePoint* rp = p->getComponent<RoutePoint>();
  const engine::Vec3 at = p->transform().position();
  if (waited_ < 0) {
    const bool there = flatDistance(at, here) <= reached;
    // Not moving while short of the point: the way ends at a shut door (or a crowd).
    stuck_ = flatDistance(here, lastHere_) < 0.02f ? stuck_ + dt : 0;
    lastHere_ = here;
    // The agent's path runs out within 0.5 while the point is still beyond `reached`, so walking
    // on would bring it no nearer. A pending path does not count, as its distance is not settled
    // yet.
    const bool shut = !there && stuck_ > 1.0f && agent && !agent->pathPending() &&
                      agent->remainingDistance() < 0.5f;
    if (!there && !shut) {
      s.walk = true;
      s.to = at;
      return s;
    }
    blocked_ = shut;
    waited_ = 0;
  }
  waited_ += dt;
  const float wait = blocked_ ? blockedWait : (rp ? rp->wait : 2.0f);
  s.look = rp && rp->lookAround && !blocked_;
  if (waited_ >= wait) advance();
  return s;
}

}  // namespace heist
