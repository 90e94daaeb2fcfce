// Moves the world's animators and particle systems in the frame's late step (animators in
// game time unless they ask for real time; particles in game time).
#pragma once

#include <vector>

#include "platform/engine/world.h"

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World&) {}
  void add(Animator* a);
  void remove(Animator* a);
  void add(ParticleSystem* p);
  void remove(ParticleSystem* p);
  const std::vector<Animator*>& animators() const { return animators_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  void lateStep(float dt, float unscaledDt) override;

 private:
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
