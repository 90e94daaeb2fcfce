// Sums of the settings store's values: the store holds signed 32-bit integers, and a sum past
// the range stays at the nearest end instead of wrapping (a large balance never turns
// negative, a counter at its top keeps counting as "many").
#pragma once

#include <cstdint>

namespace engine {

// value + delta, clamped into the signed 32-bit range.
int saturatingAdd(int value, std::int64_t delta);

}  // namespace engine
