/*
 * Simulates an emitter's particles on the CPU. The animation system calls simulate while the
 * component is enabled; it ages and moves the live particles, drops the dead, then emits new ones
 * through emit, which bursts also use. Since emission comes last, new particles start at age 0 and
 * first move on the next step.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

void ParticleSystem::OnEnable() {
  world().system<AnimationSystem>().add(this);
  if (playOnAwake) play();
}
void ParticleSystem::OnDisable() {
  stop(true);
  world().system<AnimationSystem>().remove(this);
}
void ParticleSystem::OnDestroy() {
  world().system<AnimationSystem>().remove(this);
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
}

void ParticleSystem::stop(bool clearToo) {
  playing_ = false;
  emitDebt_ = 0;
  if (clearToo) particles_.clear();
}

void ParticleSystem::emit(int count) {
  // Directions come from the world's shared generator, so emitting advances the sequence its other
  // users see.
  Random& rng = world().random();
  Vec3 origin = transform().position();
  Quat rot = transform().rotation();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction within the cone about local up.
    float tilt = rng.range(0.0f, coneAngle) * kDeg2Rad;
    float around = rng.range(0.0f, 360.0f) * kDeg2Rad;
    // Y is the cone's axis: tilt 0 gives (0, 1, 0), which the object's rotation then turns into
    // world space.
    Vec3 local{std::sin(tilt) * std::cos(around), std::cos(tilt),
               std::sin(tilt) * std::sin(around)};
    particles_.push_back({origin, rot.rotate(local) * startSpeed, 0, startLifetime});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity acts on the position within the same step.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  cycleTime_ += dt;
  emitDebt_ += emissionRate * dt;
  // The fraction is carried over: rate 10 and a step of 0.25 owe 2.5 particles, so 2 go out now
  // and 0.5 waits. Without it, short frames would emit nothing.
  int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  emit(whole);
  if (cycleTime_ >= duration) {
    // Looping keeps the overshoot (5.2 of 5 goes on at 0.2); the lower bound keeps fmod from
    // dividing by zero.
    if (loop)
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
    else
      stop();
  }
}

}  // namespace engine
