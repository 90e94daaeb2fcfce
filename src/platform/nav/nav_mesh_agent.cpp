/*
 * Ties a scene object to an agent slot in the NavSystem's Detour crowd. setDestination snaps and
 * records the target and marks it dirty, passing it on at once only when the agent already has a
 * slot. The distance and pending queries read the crowd agent when there is one and otherwise fall
 * back on the stored target. The crowd can be missing, so nav_, crowd_ and crowdIndex_ are checked
 * before use.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  if (nav_) nav_->removeAgent(*this);
}

void NavMeshAgent::OnEnable() {
  NavSystem& nav = world().system<NavSystem>();
  nav.addAgent(*this);
  // Placed at once when there is a mesh, so that a destination set right away has an agent.
  if (nav.ensureCrowd()) nav.place(*this);
}

void NavMeshAgent::OnDisable() {
  if (nav_) nav_->removeAgent(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
  // Compares with the point asked for, not the snapped one, so repeating the same call every frame
  // does not restart the path. The limit is a squared distance: 1e-10 means 0.00001 units.
  if (hasTarget_ && (target - requested_).sqrMagnitude() < 1e-10f) return true;
  NavMesh* mesh = nav_ ? nav_->navMesh() : nullptr;
  if (!mesh) return false;
  auto onMesh = mesh->findNearest(target);
  if (!onMesh) return false;
  requested_ = target;
  target_ = *onMesh;
  hasTarget_ = true;
  arrived_ = false;
  targetDirty_ = true;
  if (crowdIndex_ >= 0 && nav_->crowd_) nav_->requestTarget(*this);
  return true;
}

Vec3 NavMeshAgent::destination() const {
  return hasTarget_ ? target_ : transform().position() - Vec3{0, baseOffset, 0};
}

bool NavMeshAgent::pathPending() const {
  if (!nav_ || !nav_->crowd_ || crowdIndex_ < 0) return hasTarget_ && targetDirty_;
  const dtCrowdAgent* ag = nav_->crowd_->getAgent(crowdIndex_);
  return targetDirty_ || ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasTarget_ || arrived_) return 0;
  Vec3 pos = transform().position() - Vec3{0, baseOffset, 0};
  if (!nav_ || !nav_->crowd_ || crowdIndex_ < 0) return distance(pos, target_);
  const dtCrowdAgent* ag = nav_->crowd_->getAgent(crowdIndex_);
  // Until the crowd has a valid path there are no corners to add up, so the straight distance
  // stands in.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
    return distance(pos, target_);
  float sum = 0;
  Vec3 prev{ag->npos[0], ag->npos[1], ag->npos[2]};
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
    sum += distance(prev, c);
    prev = c;
  }
  // Beyond the corners looked ahead at, the rest is estimated as a straight line.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    const float* end = ag->corridor.getTarget();
    sum += distance(prev, Vec3{end[0], end[1], end[2]});
  }
  return sum;
}

bool NavMeshAgent::warp(Vec3 position) {
  if (!nav_) {
    transform().setPosition(position);
    return false;
  }
  // Leaves the crowd before the jump and joins again after it; the transform moves even when the
  // result is false.
  nav_->unplace(*this);
  transform().setPosition(position);
  bool ok = nav_->ensureCrowd() && nav_->place(*this);
  return ok;
}

void NavMeshAgent::resetPath() {
  hasTarget_ = false;
  arrived_ = false;
  targetDirty_ = false;
  if (nav_ && nav_->crowd_ && crowdIndex_ >= 0) nav_->crowd_->resetMoveTarget(crowdIndex_);
}

}  // namespace engine
