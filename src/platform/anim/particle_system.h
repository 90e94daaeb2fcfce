// A particle emitter: while playing it emits particles at a rate from its object (up along
// its local Y within a cone); each lives its lifetime, moving at its start speed under
// gravity. The window draws particles(); headless they are simulated the same way.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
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
  HEIST_FIELDS(ParticleSystem);
  HEIST_FIELD(bool, playOnAwake) = true;
  HEIST_FIELD(bool, loop) = true;
  HEIST_FIELD(float, duration) = 5;       // seconds of emission per cycle
  HEIST_FIELD(float, emissionRate) = 10;  // particles per second
  HEIST_FIELD(float, startLifetime) = 1;
  HEIST_FIELD(float, startSpeed) = 1;
  HEIST_FIELD(float, startSize) = 0.1f;
  HEIST_FIELD(Color, startColor) = Color::white();
  HEIST_FIELD(float, coneAngle) = 25;  // degrees either side of the emitter's up
  HEIST_FIELD(float, gravity) = 0;     // metres per second squared, downwards
  HEIST_FIELD(int, maxParticles) = 1000;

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
