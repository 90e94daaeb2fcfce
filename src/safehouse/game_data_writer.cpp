/*
 * Appends values to the caller's buffer four bytes at a time; the Write overloads all end in
 * writeBits, and the compound ones fix the field order that GameDataReader expects.
 */
#include "safehouse/game_data_writer.h"

#include <bit>

namespace heist::safehouse {

void GameDataWriter::writeBits(std::uint32_t bits) {
  // Byte by byte, so the file reads the same on any host.
  for (int i = 0; i < 4; ++i) stream_.push_back(static_cast<char>((bits >> (8 * i)) & 0xffu));
}

void GameDataWriter::Write(float value) {
  // The float's bits are copied unchanged, so 1.5 is not cut to 1.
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
