// A particle emitter: while playing it emits particles at a rate from its object (up along
// its local Y within a cone); each lives its lifetime, moving at its start speed under
// gravity. The window draws particles(); headless they are simulated the same way.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

struct Particle {
  Vec3 position;  // world space
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5;       // seconds of emission per cycle
  float emissionRate = 10;  // particles per second
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.1f;
  Color startColor = Color::white();
  float coneAngle = 25;  // degrees either side of the emitter's up
  float gravity = 0;     // metres per second squared, downwards
  int maxParticles = 1000;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void play();
  // Stops emitting; live particles finish unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  // Emits `count` particles at once (a burst).
  void emit(int count);
  // Emitting.
  bool isPlaying() const { return playing_; }
  // Emitting or with particles left.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void simulate(float dt);

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
