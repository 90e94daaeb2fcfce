/*
 * Appends numbers to the caller's string as four-byte words. Each Write overload ends in
 * writeBits, the composite ones through the float overload, so the byte order is decided in one
 * place.
 */
#include "safehouse/game_data_writer.h"

#include <bit>

namespace heist::safehouse {

void GameDataWriter::writeBits(std::uint32_t bits) {
  // Little-endian byte by byte, so the file reads the same on any host.
  const char bytes[4] = {static_cast<char>(bits & 0xffu), static_cast<char>((bits >> 8) & 0xffu),
                         static_cast<char>((bits >> 16) & 0xffu),
                         static_cast<char>((bits >> 24) & 0xffu)};
  stream_.append(bytes, 4);
}

void GameDataWriter::reserve(size_t bytes) {
  // The string's reserve takes a total capacity, so the bytes already held are added.
  stream_.reserve(stream_.size() + bytes);
}

void GameDataWriter::Write(float value) {
  // Keeps the bit pattern: 1.0f becomes 0x3f800000, stored as 00 00 80 3f.
  writeBits(std::bit_cast<std::uint32_t>(value));
}

void GameDataWriter::Write(int value) {
  writeBits(static_cast<std::uint32_t>(value));
}

void GameDataWriter::Write(engine::Quat value) {
  Write(value.x);
  Write(value.y);
  Write(value.z);
  Write(value.w);
}

void GameDataWriter::Write(engine::Vec3 value) {
  Write(value.x);
  Write(value.y);
  Write(value.z);
}

void GameDataWriter::Write(engine::Color value) {
  Write(value.r);
  Write(value.g);
  Write(value.b);
  Write(value.a);
}

}  // namespace heist::safehouse
