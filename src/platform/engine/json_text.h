// Reading JSON that comes from outside (scene files, settings, the kits' files, the remote
// configuration): never throws, refuses nesting deeper than kMaxJsonDepth (deeper trees would
// overflow the stack when copied, compared or printed) and numbers beyond a double, and words
// its errors itself: "LINE:COLUMN: what", without the library's internal text.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Far deeper than any file of ours (scenes nest about 8 deep).
inline constexpr int kMaxJsonDepth = 64;

// Parses `text` into `out`; false with "LINE:COLUMN: what" in `error` (out is then null).
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// A whole number of the JSON value that fits the type it is kept in; false for fractions,
// texts and numbers out of the type's range (4294967297 is not an int, and is not 1).
bool jsonToInt(const nlohmann::json& j, int& out);
bool jsonToInt64(const nlohmann::json& j, std::int64_t& out);
// A number that fits a float: finite, and not beyond the float's range (1e300 is refused
// rather than kept as infinity).
bool jsonToFloat(const nlohmann::json& j, float& out);
// A finite number.
bool jsonToDouble(const nlohmann::json& j, double& out);

// The value printed for an error message: short, never recursing deep (a tree is shown as
// {…} or […]).
std::string jsonBrief(const nlohmann::json& j);

}  // namespace engine
