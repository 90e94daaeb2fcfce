/*
 * Parses JSON text into a tree, reporting bad input through a return value and a message, and
 * converts JSON numbers with range checks. parseJsonText runs the library's event parser into a
 * tree builder that counts depth and records the error; those records then choose the message,
 * with placeOf and shown wording the position and token. The converters write their output only on
 * success, and the narrower ones rest on the wider: int on 64-bit, float on double.
 */
#include "platform/engine/json_text.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;

// The library's own tree builder, with a depth count in front of it and the error kept
// instead of thrown.
class DepthLimitedParser : public DomParser {
 public:
  // The false turns off the base's own throwing on parse errors.
  explicit DepthLimitedParser(Json& root) : DomParser(root, false) {}

  // The depth check comes first, so a container that is too deep never reaches the builder;
  // returning false stops the parse.
  bool start_object(std::size_t n) { return deeper() && DomParser::start_object(n); }
  bool start_array(std::size_t n) { return deeper() && DomParser::start_array(n); }
  bool end_object() { return --depth_, DomParser::end_object(); }
  bool end_array() { return --depth_, DomParser::end_array(); }
  // Hides the base's version; sax_parse is a template on the handler's type, so it calls this one.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    failed = true;
    errorPosition = position;
    errorToken = token;
    errorId = e.id;
    return false;
  }

  bool failed = false;
  bool tooDeep = false;
  std::size_t errorPosition = 0;
  std::string errorToken;
  int errorId = 0;

 private:
  bool deeper() {
    // With a limit of 64, the 64th nested container still opens and the 65th sets tooDeep.
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep = true;
    return false;
  }
  int depth_ = 0;
};

// "1:7" for a byte offset (lines and columns from 1).
std::string placeOf(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    // Columns count bytes, not characters. For "{", a newline, two spaces and "x", offset 4 gives
    // 2:3.
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("{}:{}", line, column);
}

// A token as it may be shown: printable ASCII, at most 24 characters.
std::string shown(std::string_view token) {
  std::string out;
  for (char c : token) {
    if (out.size() >= 24) {
      out += "…";
      break;
    }
    // Where char is signed, a byte such as 0xc3 is negative and would print with a minus sign
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f)
      out += c;
    else
      out += fmt::format("\\x{:02x}", u);
  }
  return out;
}

}  // namespace

bool parseJsonText(std::string_view text, Json& out, std::string& error) {
  out = nullptr;
  // Built apart from out, so a half-finished tree never reaches the caller.
  Json root;
  DepthLimitedParser sax(root);
  bool ok = false;
  try {
    // The last argument makes the parse strict: anything but whitespace after the value is an
    // error.
    ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, true);
  } catch (const std::exception&) {
    ok = false;  // the tree builder itself gave up (no memory): treat as unreadable
  }
  if (ok && !sax.failed && !sax.tooDeep) {
    out = std::move(root);
    return true;
  }
  // Tested first because a depth stop records no position or token for the messages below.
  if (sax.tooDeep) {
    error = fmt::format("nested more than {} deep", kMaxJsonDepth);
    return false;
  }
  // The parser reports the position just past the token it could not take: point at its start.
  const std::size_t at =
      sax.errorPosition >= sax.errorToken.size() ? sax.errorPosition - sax.errorToken.size() : 0;
  const std::string place = placeOf(text, at);
  if (sax.errorId == 406) {
    error = fmt::format("{}: the number {} is too large", place, shown(sax.errorToken));
  } else if (sax.errorPosition >= text.size() || sax.errorToken.empty()) {
    error = fmt::format("{}: not valid JSON: the text ends too early", placeOf(text, text.size()));
  } else {
    error = fmt::format("{}: not valid JSON at '{}'", place, shown(sax.errorToken));
  }
  return false;
}

bool jsonToInt64(const Json& j, std::int64_t& out) {
  // Must precede the next test, since is_number_integer is also true for unsigned values and a
  // number above the signed maximum would turn negative there.
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
    return true;
  }
  return false;
}

bool jsonToInt(const Json& j, int& out) {
  std::int64_t v = 0;
  if (!jsonToInt64(j, v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}

bool jsonToDouble(const Json& j, double& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool jsonToFloat(const Json& j, float& out) {
  double d = 0;
  // The range is checked before the cast, as converting a double beyond float's range is
  // undefined.
  if (!jsonToDouble(j, d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = static_cast<float>(d);
  return true;
}

std::string jsonBrief(const Json& j) {
  if (j.is_object()) return j.empty() ? "{}" : "{…}";
  if (j.is_array()) return j.empty() ? "[]" : "[…]";
  // Only scalars get here, so dump cannot recurse. The replace handler substitutes invalid UTF-8,
  // where the default would throw.
  std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  // 57 bytes plus the ellipsis, three bytes in UTF-8, make 60.
  if (s.size() > 60) s = s.substr(0, 57) + "…";
  return s;
}

}  // namespace engine
