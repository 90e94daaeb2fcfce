// Adding to an integer key of the settings store without wrapping: the store holds signed
// 32-bit values, and a sum past the range stays at the nearest end instead of turning a
// large balance negative.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace heist {

// The sum clamped into the signed 32-bit range.
int saturatingAdd(int value, std::int64_t delta);

// Reads `key` (0 when absent), adds `delta` with saturation, writes it back; returns it.
int addToKey(engine::PrefsStore& store, std::string_view key, std::int64_t delta);

}  // namespace heist
