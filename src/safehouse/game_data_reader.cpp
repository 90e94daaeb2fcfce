/*
 * Walks a byte view with one position: the typed reads all go through readBits, four bytes at a
 * time, so their bounds check sits in one place and failed_ stays set after the first short read.
 */
#include "safehouse/game_data_reader.h"

#include <bit>

namespace heist::safehouse {

std::uint32_t littleEndianWord(std::string_view bytes) {
  std::uint32_t bits = 0;
  // The cast to unsigned char keeps bytes of 0x80 and up from sign-extending; 01 02 00 00 gives 1
  // + 2 * 256 = 513.
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return bits;
}

std::uint32_t GameDataReader::readBits() {
  if (remaining() < 4) {
    failed_ = true;
    // Skipping the leftover bytes makes later reads fail too.
    pos_ = stream_.size();
    return 0;
  }
  std::uint32_t bits = littleEndianWord(stream_.substr(pos_, 4));
  pos_ += 4;
  return bits;
}

std::string_view GameDataReader::peek(size_t count) const {
  if (remaining() < count) return {};
  return stream_.substr(pos_, count);
}

float GameDataReader::ReadFloat() {
  return std::bit_cast<float>(readBits());
}

int GameDataReader::ReadInt() {
  return static_cast<int>(readBits());
}

engine::Quat GameDataReader::ReadQuaternion() {
  engine::Quat q;
  q.x = ReadFloat();
  q.y = ReadFloat();
  q.z = ReadFloat();
  q.w = ReadFloat();
  return q;
}

engine::Vec3 GameDataReader::ReadVector3() {
  engine::Vec3 v;
  v.x = ReadFloat();
  v.y = ReadFloat();
  v.z = ReadFloat();
  return v;
}

engine::Color GameDataReader::ReadColor() {
  engine::Color c;
  c.r = ReadFloat();
  c.g = ReadFloat();
  c.b = ReadFloat();
  c.a = ReadFloat();
  return c;
}

}  // namespace heist::safehouse
