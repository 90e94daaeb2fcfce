// Reads the furniture file's values back from bytes its creator owns, the exact inverse of
// GameDataWriter. Reading past the end never touches memory outside the bytes: the read
// yields 0 and the reader remembers that it ran short (failed()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"

namespace heist::safehouse {

class GameDataReader {
 public:
  GameDataReader(std::string_view stream, int version) : stream_(stream), version_(version) {}

  int Version() const { return version_; }

  float ReadFloat();
  int ReadInt();
  engine::Quat ReadQuaternion();
  engine::Vec3 ReadVector3();
  engine::Color ReadColor();

  // Bytes not yet read; whether a read ran past the end.
  size_t remaining() const { return stream_.size() - pos_; }
  bool failed() const { return failed_; }
  // The next `count` bytes without consuming them (empty when fewer are left).
  std::string_view peek(size_t count) const;

 private:
  std::uint32_t readBits();
  std::string_view stream_;
  size_t pos_ = 0;
  int version_ = 0;
  bool failed_ = false;
};

// The 32-bit little-endian word at the front of `bytes` (at least 4 bytes long).
std::uint32_t littleEndianWord(std::string_view bytes);

}  // namespace heist::safehouse
