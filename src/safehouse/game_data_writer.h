// Writes the furniture file's values into a byte buffer that its creator owns: 32-bit
// little-endian integers and IEEE 754 single-precision floats, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/math.h"

namespace heist::safehouse {

class GameDataWriter {
 public:
  explicit GameDataWriter(std::string& stream) : stream_(stream) {}

  // Room for `bytes` more, so a whole set is written without growing the buffer.
  void reserve(size_t bytes);
  void Write(float value);
  void Write(int value);
  void Write(engine::Quat value);   // x, y, z, w
  void Write(engine::Vec3 value);   // x, y, z
  void Write(engine::Color value);  // r, g, b, a

 private:
  void writeBits(std::uint32_t bits);
  std::string& stream_;
};

}  // namespace heist::safehouse
