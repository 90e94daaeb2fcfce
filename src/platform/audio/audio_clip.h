// A sound clip: mono float samples at 44.1 kHz, generated from a definition at start.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  std::string name;
  std::vector<float> samples;  // in [-1, 1]
  int sampleRate = kSampleRate;
  // Seconds at pitch 1.
  float length() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0;
  }
};

}  // namespace engine
