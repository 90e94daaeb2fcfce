// Checks of the command line's values, in the game's words: each names what it expected and
// the value it got ("--seed: expected a whole number from 0 to 18446744073709551615, got -1").
// An empty string means the value is good.
#pragma once

#include <cstdint>
#include <string>

namespace heist {

// A fixed frame time: a finite number of seconds from 0.0001 to 1 ("nan" and "inf" refused).
std::string checkFrameTime(const std::string& text);
// A seed: a whole number from 0 to the largest 64-bit unsigned number.
std::string checkSeed(const std::string& text);
// A frame count: a whole number from 0 to 2147483647.
std::string checkFrameCount(const std::string& text);
// A file or folder name that must not be empty (`what`: "a folder", "a scene name", ...).
std::string checkNotEmpty(const std::string& text, const std::string& what);
// A script: an existing regular file.
std::string checkScriptFile(const std::string& text);

// The seed of a text that passed checkSeed.
std::uint64_t parseSeed(const std::string& text);

}  // namespace heist
