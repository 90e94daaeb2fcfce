// An agent that walks the navigation mesh: it follows Detour paths to its destination,
// steers around other agents and keeps to the mesh. The navigation system moves its object
// after Update, so a destination or speed set in Update takes effect in the same frame.
// Moving the object by code warps the agent there.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"

namespace engine {

class NavSystem;

class NavMeshAgent : public Component {
 public:
  HEIST_FIELDS(NavMeshAgent);
  ~NavMeshAgent() override;

  HEIST_FIELD(float, speed) = 3.5f;           // m/s, settable every frame
  HEIST_FIELD(float, acceleration) = 8.0f;    // m/s²
  HEIST_FIELD(float, angularSpeed) = 120.0f;  // degrees/s the object turns toward its motion
  HEIST_FIELD(float, stoppingDistance) = 0;   // it stops this far from the destination
  HEIST_FIELD(float, radius) = 0.5f;
  HEIST_FIELD(float, height) = 2.0f;
  HEIST_FIELD(float, baseOffset) = 0;  // the object stands this high above the mesh
  HEIST_FIELD(bool, updateRotation) = true;
  HEIST_FIELD(bool, isStopped) = false;  // holds the agent where it is; the destination is kept

  void OnEnable() override;
  void OnDisable() override;

  // Heads for the nearest reachable point of the mesh to `target`; false when the agent has
  // no mesh or the target is nowhere near it. Setting the same point again costs nothing.
  bool setDestination(Vec3 target);
  void SetDestination(Vec3 target) { setDestination(target); }
  // Where it is heading (on the mesh); its position when it has none.
  Vec3 destination() const;
  Vec3 velocity() const { return velocity_; }
  // Along the path to the destination; 0 when there is none or it has arrived.
  float remainingDistance() const;
  bool hasPath() const { return hasTarget_ && !arrived_; }
  bool pathPending() const;
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Places the agent at the nearest mesh point to `position`, keeping its destination.
  bool warp(Vec3 position);
  void stop() { isStopped = true; }
  void resume() { isStopped = false; }
  void Stop() { stop(); }
  void Resume() { resume(); }
  void resetPath();

 private:
  friend class NavSystem;
  NavSystem* nav_ = nullptr;
  int crowdIndex_ = -1;
  bool hasTarget_ = false;
  bool targetDirty_ = false;
  bool replan_ = false;  // the mesh's doors changed: plan afresh, do not slide the old path
  bool arrived_ = false;
  bool stoppedApplied_ = false;
  bool finalApproach_ = false;  // steering straight in, without avoiding the mesh's edges
  Vec3 requested_;
  Vec3 target_;  // on the mesh
  Vec3 velocity_;
  Vec3 written_;  // the position last given to the transform
  float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

}  // namespace engine
