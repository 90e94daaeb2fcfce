// The noises made in a world this moment: where, how far they carry and what made them.
// The game's actions report into it (a step, a landing, breaking glass, a siren) and
// listeners (the guards' ears) read what came since they last looked. It keeps the last
// kNoises in a ring and a small table of radii by name that settings can tune, so reporting
// and reading allocate nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace engine {

struct Noise {
  Vec3 at;
  float radius = 0;          // metres it carries in the open; walls and closed doors damp it
  std::string_view what;     // a name with static storage ("run", "glass")
  std::uint32_t serial = 0;  // 1 for the first noise of the world, then counting up
};

class NoiseBoard : public WorldSystem {
 public:
  static constexpr std::size_t kNoises = 32;
  static constexpr std::size_t kKinds = 16;

  explicit NoiseBoard(World& /*world*/) {}

  // Reports a noise named `what` (static storage): it carries the radius set for that name,
  // else `radius`, times `scale` (a louder or softer one of its kind). A radius of 0 or less
  // is no noise.
  void make(Vec3 at, std::string_view what, float radius, float scale = 1);
  // Sets the radius every later noise of that name carries (names beyond kKinds are ignored).
  void setRadius(std::string_view what, float radius);
  float radiusOf(std::string_view what, float fallback) const;

  // The serial of the latest noise (0 before any).
  std::uint32_t latest() const { return next_ - 1; }
  // Visits every noise after `since` still held, oldest first; returns the latest serial.
  template <class Visit>
  std::uint32_t forEachSince(std::uint32_t since, Visit&& visit) const {
    const std::uint32_t last = latest();
    std::uint32_t first = since + 1;
    if (last >= kNoises && first < last - kNoises + 1) first = last - kNoises + 1;
    for (std::uint32_t s = first; s <= last; ++s)
      if (ring_[s % kNoises].radius > 0) visit(ring_[s % kNoises]);
    return last;
  }

  void sceneUnloaded() override;

 private:
  struct Kind {
    std::string_view what;
    float radius = 0;
  };
  std::array<Noise, kNoises> ring_{};
  std::array<Kind, kKinds> kinds_{};
  std::uint32_t next_ = 1;
};

// Reports a noise to the world's board: the short form the game's actions call.
inline void makeNoise(World& world, Vec3 at, std::string_view what, float radius) {
  world.system<NoiseBoard>().make(at, what, radius);
}

}  // namespace engine
