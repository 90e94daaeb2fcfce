/*
 * Judges option values given as text and answers with an empty string or a message that quotes the
 * value. Whole numbers share one strict parser, which the seed's later conversion uses again, so a
 * checked seed reads the same both times.
 */
#include "app/option_checks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace heist {

namespace {

// The text as shown in a message: an empty one in quotes, so the player sees what was given.
std::string shown(const std::string& text) {
  return text.empty() ? "''" : text;
}

// Takes a number only when it fills the whole text: "12x" stops before the end and is refused, as
// is a value too large for T. For an unsigned T a minus sign does not parse either, so "-1" fails.
template <class T>
bool parseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

std::string checkFrameTime(const std::string& text) {
  double v = 0;
  bool ok = false;
  try {
    std::size_t used = 0;
    v = std::stod(text, &used);
    // stod stops at the first character it can't use, so "0.5s" gives 0.5 with 3 of 4 characters
    // used and is refused. Empty or out-of-range text throws and leaves ok false.
    ok = used == text.size();
  } catch (const std::exception&) {
  }
  // "nan" passes a range check (every comparison with it is false): test finiteness first.
  if (!ok || !std::isfinite(v) || v < 0.0001 || v > 1.0)
    return "expected a number of seconds from 0.0001 to 1, got " + shown(text);
  return {};
}

std::string checkSeed(const std::string& text) {
  std::uint64_t v = 0;
  if (!parseWhole(text, v))
    return "expected a whole number from 0 to " +
           std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got " + shown(text);
  return {};
}

std::string checkFrameCount(const std::string& text) {
  int v = 0;
  if (!parseWhole(text, v) || v < 0)
    return "expected a whole number of frames from 0 to " +
           std::to_string(std::numeric_limits<int>::max()) + ", got " + shown(text);
  return {};
}

std::string checkNotEmpty(const std::string& text, const std::string& what) {
  if (text.empty()) return "expected " + what + ", got ''";
  return {};
}

std::string checkScriptFile(const std::string& text) {
  if (text.empty()) return "expected a script file, got ''";
  std::error_code ec;
  // The error code overload does not throw; a path that can't be looked up ends in the "no script
  // file" answer. Links are followed, so a link to a regular file passes.
  const auto status = std::filesystem::status(text, ec);
  if (!std::filesystem::exists(status)) return "no script file named " + text;
  if (!std::filesystem::is_regular_file(status)) return text + " is not a file";
  return {};
}

// The parse result is not looked at, so text that did not pass checkSeed gives 0.
std::uint64_t parseSeed(const std::string& text) {
  std::uint64_t v = 0;
  parseWhole(text, v);
  return v;
}

}  // namespace heist
