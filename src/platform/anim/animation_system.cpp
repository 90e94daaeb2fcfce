/*
 * Keeps the lists of enabled animators and particle systems, which those components join and leave
 * themselves, and steps them once per late step, animators first.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"

namespace engine {

namespace {
template <class T>
void addOnce(std::vector<T*>& v, T* x) {
  // Adding twice must not give two entries, or the component would be stepped twice in a frame.
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
}  // namespace

void AnimationSystem::add(Animator* a) {
  addOnce(animators_, a);
}
void AnimationSystem::remove(Animator* a) {
  std::erase(animators_, a);
}
void AnimationSystem::add(ParticleSystem* p) {
  addOnce(particles_, p);
}
void AnimationSystem::remove(ParticleSystem* p) {
  std::erase(particles_, p);
}

void AnimationSystem::lateStep(float dt, float unscaledDt) {
  // Indexing with a fresh size() stays valid if a step adds an entry and the vector reallocates;
  // iterators would not.
  for (size_t i = 0; i < animators_.size(); ++i)
    animators_[i]->advance(animators_[i]->unscaledTime ? unscaledDt : dt);
  for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(dt);
}

}  // namespace engine
