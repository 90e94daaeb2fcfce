/*
 * Moves agents over the navigation mesh with one Detour crowd shared by all of them. Surfaces and
 * agents register themselves, and the crowd is built on the mesh of the most recently added
 * surface that yields one. Each step, afterUpdate first makes sure the crowd matches that mesh,
 * then places agents, takes in warps, changed settings and new destinations, advances the crowd
 * once, and copies positions, velocities and headings back to the objects. Callers mostly just set
 * flags on the agent, such as targetDirty_, which the next step acts on. Crowd indices hold only
 * for the current crowd, so a rebuild resets them and asks for destinations again.
 */
#include "platform/nav/nav_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/settings.h"
#include "platform/engine/whole_file.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace engine {

namespace {
constexpr int kMaxAgents = 256;
// Agent radii are clamped to this, because the crowd is initialised for agents no larger.
constexpr float kMaxAgentRadius = 2.0f;
}  // namespace

NavSystem::NavSystem(World& world) : world_(world) {}

// Agents and surfaces keep raw pointers back here. Clearing them stops one that outlives the
// system from calling into it, as the surface's destructor would.
NavSystem::~NavSystem() {
  for (NavMeshAgent* a : agents_) {
    a->nav_ = nullptr;
    a->crowdIndex_ = -1;
  }
  for (NavMeshSurface* s : surfaces_) s->nav_ = nullptr;
  dtFreeCrowd(crowd_);
}

// Erasing first means a surface added again moves to the end, which makes it the active one, and
// is never listed twice.
void NavSystem::addSurface(NavMeshSurface& s) {
  std::erase(surfaces_, &s);
  surfaces_.push_back(&s);
  s.nav_ = this;
}

void NavSystem::removeSurface(NavMeshSurface& s) {
  std::erase(surfaces_, &s);
  s.nav_ = nullptr;
  if (crowdSurface_ == &s) crowdSurface_ = nullptr;  // the crowd moves on at the next step
}

NavMeshSurface* NavSystem::activeSurface() const {
  return surfaces_.empty() ? nullptr : surfaces_.back();
}

// The choice is made once, on first use, and a null result is remembered too. A folder set earlier
// through setBakeCacheFolder therefore wins over the setting.
NavBakeCache* NavSystem::bakeCache() {
  if (!cacheChosen_) {
    cacheChosen_ = true;
    const Settings& settings = world_.settings();
    const std::filesystem::path& data = world_.app().dataPath();
    if (settings.isDeclared("nav-cache") && !data.empty()) {
      std::filesystem::path folder = dataFile(data, settings.getString("nav-cache"));
      if (!folder.empty()) cache_ = std::make_unique<NavBakeCache>(folder);
    }
  }
  return cache_.get();
}

void NavSystem::setBakeCacheFolder(const std::filesystem::path& folder) {
  cacheChosen_ = true;
  cache_ = folder.empty() ? nullptr : std::make_unique<NavBakeCache>(folder);
}

// Asking a surface for its mesh may bake it. One whose bake fails is passed over for the next
// older one, so the mesh in use need not belong to activeSurface().
NavMesh* NavSystem::navMesh() {
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
    if (NavMesh* m = (*it)->navMesh()) return m;
  return nullptr;
}

void NavSystem::obstacleChanged(const NavMeshObstacle& o) {
  bool changed = false;
  // The |= does not short-circuit, so every surface hears of the change even after one has
  // reported true.
  for (NavMeshSurface* s : surfaces_) changed |= s->applyObstacle(o);
  if (!changed || !crowd_) return;
  for (NavMeshAgent* a : agents_) {
    if (!a->hasTarget_) continue;
    // One that reached its destination stays; one waiting at the end of a partial path
    // goes on.
    if (a->arrived_ && a->crowdIndex_ >= 0) {
      // With a stopping distance of 0 an agent within 0.15 m of its target counts as there: 0.05
      // as in the arrival test, plus 0.1 of slack.
      const float* p = crowd_->getAgent(a->crowdIndex_)->npos;
      if (distance(Vec3{p[0], p[1], p[2]}, a->target_) <=
          std::max(a->stoppingDistance, 0.05f) + 0.1f)
        continue;
    }
    a->replan_ = true;
    a->targetDirty_ = true;
  }
}

void NavSystem::addAgent(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
  a.nav_ = this;
}

void NavSystem::removeAgent(NavMeshAgent& a) {
  unplace(a);
  std::erase(agents_, &a);
  a.nav_ = nullptr;
}

// The crowd follows the active surface's mesh; a new bake rebuilds it with every agent.
bool NavSystem::ensureCrowd() {
  // This call may bake, so the generation has to be read after it to describe the mesh returned.
  NavMesh* mesh = navMesh();
  NavMeshSurface* surface = nullptr;
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it)
    if ((*it)->navMesh() == mesh) {
      surface = *it;
      break;
    }
  unsigned gen = surface ? surface->generation() : 0;
  if (mesh == crowdMesh_ && surface == crowdSurface_ && gen == crowdGeneration_ && crowd_)
    return true;
  // The old indices mean nothing in a new crowd. An index of -1 makes afterUpdate place the agent
  // again, and the dirty flag renews its destination.
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->appliedSpeed_ = -1;
    if (a->hasTarget_) a->targetDirty_ = true;
  }
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  crowdMesh_ = mesh;
  crowdSurface_ = surface;
  crowdGeneration_ = gen;
  if (!mesh) return false;
  crowd_ = dtAllocCrowd();
  if (!crowd_->init(kMaxAgents, kMaxAgentRadius, mesh->detourMesh())) {
    world_.log().once("nav:crowd", "nav", "the agent crowd could not be created");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return false;
  }
  // Agents keep out of closed obstacles.
  crowd_->getEditableFilter(0)->setExcludeFlags(NavMesh::kClosedFlag);
  // Medium-quality avoidance: enough for guards, cheap enough for twenty of them a frame.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  return true;
}

// Returns true at once for an agent already in the crowd. Otherwise it snaps the agent to the
// nearest open polygon, and on failure afterUpdate tries again at the next step.
bool NavSystem::place(NavMeshAgent& a) {
  if (!crowd_ || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
  Vec3 pos = a.transform().position() - Vec3{0, a.baseOffset, 0};
  auto onMesh = crowdMesh_->findNearest(pos, NavPassage::OpenOnly);
  if (!onMesh) {
    world_.log().once("nav:off:" + a.gameObject().path(), "nav",
                      a.gameObject().path() + " is too far from the navigation mesh");
    return false;
  }
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  // For a radius of 0.5 these ranges come to 6 m and 15 m; applyParameters must use the same
  // factors.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  int idx = crowd_->addAgent(&onMesh->x, &p);
  if (idx < 0) {
    world_.log().once("nav:full", "nav", "too many navigation agents");
    return false;
  }
  a.crowdIndex_ = idx;
  // The raw values are recorded, not the clamped ones. A radius of 5 reaches the crowd as 2 but is
  // stored as 5, so applyParameters sees no change on later steps.
  a.appliedSpeed_ = a.speed;
  a.appliedAccel_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  // A new crowd entry starts unstopped, so afterUpdate sees the difference and applies the hold
  // again if isStopped is set.
  a.stoppedApplied_ = false;
  a.finalApproach_ = false;
  a.transform().setPosition(*onMesh + Vec3{0, a.baseOffset, 0});
  // Read back from the transform, so that rounding on the way in is not taken for a warp.
  a.written_ = a.transform().position();
  if (a.hasTarget_) a.targetDirty_ = true;
  return true;
}

void NavSystem::unplace(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
  a.velocity_ = {};
}

void NavSystem::applyParameters(NavMeshAgent& a) {
  if (a.speed == a.appliedSpeed_ && a.acceleration == a.appliedAccel_ &&
      a.radius == a.appliedRadius_ && a.height == a.appliedHeight_)
    return;
  const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
  // Starting from the current parameters keeps the update flags, including the avoidance bit that
  // setFinalApproach may have cleared.
  dtCrowdAgentParams p = ag->params;
  p.maxSpeed = std::max(a.speed, 0.0f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
  a.appliedSpeed_ = a.speed;
  a.appliedAccel_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
}

void NavSystem::setFinalApproach(NavMeshAgent& a, bool on) {
  if (a.finalApproach_ == on || a.crowdIndex_ < 0) return;
  a.finalApproach_ = on;
  dtCrowdAgentParams p = crowd_->getAgent(a.crowdIndex_)->params;
  if (on)
    p.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  else
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

void NavSystem::requestTarget(NavMeshAgent& a) {
  setFinalApproach(a, false);
  a.targetDirty_ = false;
  const bool replan = a.replan_;
  a.replan_ = false;
  const dtQueryFilter* f = crowd_->getFilter(0);
  dtPolyRef ref = 0;
  Vec3 nearest;
  // The half extents grow from 2, 4, 2 through 8, 16, 8 to 50, 100, 50. A search can succeed and
  // still find nothing, which is why ref is tested as well.
  for (float grow : {1.0f, 4.0f, 25.0f}) {
    Vec3 e = Vec3{2, 4, 2} * grow;
    if (dtStatusSucceed(crowd_->getNavMeshQuery()->findNearestPoly(&a.requested_.x, &e.x, f, &ref,
                                                                   &nearest.x)) &&
        ref)
      break;
  }
  if (!ref) {
    a.hasTarget_ = false;
    return;
  }
  Vec3 previous = a.target_;
  bool wasArrived = a.arrived_;
  a.target_ = nearest;
  a.arrived_ = false;
  // The snapped target is kept but not requested; resuming marks it dirty again and leads back
  // here.
  if (a.isStopped) return;
  // A target that moved a little (a chased player) slides the path's end along the mesh
  // instead of planning a new path every frame.
  dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
  // Sliding needs a valid path, a move under 1 m, and a corridor end within 1 cm of the new point.
  // The end can stop short at a mesh edge, and then a full request is made.
  if (!wasArrived && !replan && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      distance(previous, nearest) < 1.0f &&
      ag->corridor.moveTargetPosition(&nearest.x, crowdMesh_->query(), f) &&
      distance(Vec3{ag->corridor.getTarget()[0], ag->corridor.getTarget()[1],
                    ag->corridor.getTarget()[2]},
               nearest) < 0.01f) {
    // The crowd's own record of the goal must match the corridor, since it replans from that
    // record.
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
    return;
  }
  crowd_->requestMoveTarget(a.crowdIndex_, ref, &nearest.x);
}

void NavSystem::afterUpdate(float dt) {
  if (agents_.empty()) return;
  if (!ensureCrowd()) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.crowdIndex_ < 0 && !place(a)) continue;
    // Moved by code since the last step: that is a warp.
    if ((a.transform().position() - a.written_).sqrMagnitude() > 1e-8f) {
      Vec3 to = a.transform().position();
      unplace(a);
      a.transform().setPosition(to);
      if (!place(a)) continue;
    }
    applyParameters(a);
    if (a.isStopped != a.stoppedApplied_) {
      a.stoppedApplied_ = a.isStopped;
      if (a.isStopped) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        float zero[3] = {0, 0, 0};
        // A zero velocity request lets the agent brake within its acceleration limit.
        crowd_->requestMoveVelocity(a.crowdIndex_, zero);
      } else if (a.hasTarget_) {
        a.targetDirty_ = true;
      }
    }
    if (a.targetDirty_ && a.hasTarget_) requestTarget(a);
  }
  if (dt > 0) crowd_->update(dt, nullptr);
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    Vec3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
    a.velocity_ = {ag->vel[0], ag->vel[1], ag->vel[2]};
    Transform& t = a.transform();
    t.setPosition(pos + Vec3{0, a.baseOffset, 0});
    a.written_ = t.position();
    Vec3 flat{a.velocity_.x, 0, a.velocity_.z};
    // Below about 0.01 m/s the direction is mostly noise, so the object keeps its heading.
    if (a.updateRotation && flat.sqrMagnitude() > 1e-4f && dt > 0) {
      Quat want = Quat::lookRotation(flat.normalized());
      float gap = angle(t.rotation(), want);
      float stepDeg = a.angularSpeed * dt;
      // At 120 degrees/s and a 1/60 s step the turn is 2 degrees, so a gap of 90 is slerped by
      // 2/90. A smaller gap snaps, which also avoids dividing by zero.
      t.setRotation(gap <= stepDeg ? want : slerp(t.rotation(), want, stepDeg / gap));
    }
    // Arrival: within the stopping distance, or at the point when that is 0.
    if (a.hasTarget_ && !a.arrived_ && !a.isStopped &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      float left = a.remainingDistance();
      // Close to the goal, avoidance would hold the agent a radius off an edge it must reach.
      setFinalApproach(a, left < std::max(a.radius, 0.05f) * 2.5f);
      if (left <= std::max(a.stoppingDistance, 0.05f)) {
        a.arrived_ = true;
        // hasTarget_ stays set, so a crowd rebuild or a door change can send the agent on to the
        // same destination.
        crowd_->resetMoveTarget(a.crowdIndex_);
      }
    }
  }
}

}  // namespace engine
