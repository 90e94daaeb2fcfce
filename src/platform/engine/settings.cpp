/*
 * Holds named settings as text in three layers: the declared default, a value from a JSON file and
 * a `--set` override. Reads take the override first, then the file value, then the default, and
 * parse the text anew on each call. Declarations must come first, because loading and overriding
 * refuse names that the index does not know. Both store text without checking its range, so
 * validate() belongs after them and before the first read. Bad user input comes back as false with
 * a message, while a mistake in the program's own declarations or reads aborts.
 */
#include "platform/engine/settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/json_text.h"
#include "platform/engine/whole_file.h"

namespace engine {

namespace {

// A string_view need not end in a NUL, so both texts are printed with an explicit length.
[[noreturn]] void programmerError(std::string_view what, std::string_view name) {
  std::fprintf(stderr, "settings: %.*s \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(name.size()), name.data());
  std::abort();
}

// The result is a view into the caller's text, so it must not outlive that text. Input that is all
// blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool parseInt(std::string_view text, int& out) {
  text = trimmed(text);
  // from_chars takes a leading minus but not a plus, so one plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Requiring ptr == end refuses trailing text: "12px" stops at the p and fails, and so does
  // "5.0". By then out may already hold 12, so callers use it only on true.
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseNumber(std::string_view text, double& out) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// The return value says whether the word was recognised, and out carries its meaning: "Off"
// returns true with out set to false. An unknown word leaves out alone.
bool parseBool(std::string_view text, bool& out) {
  std::string lower(trimmed(text));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  for (const char* yes : {"true", "1", "yes", "on"}) {
    if (lower == yes) return out = true, true;
  }
  for (const char* no : {"false", "0", "no", "off"}) {
    if (lower == no) return out = false, true;
  }
  return false;
}

// loadFile() calls this only after taking strings, booleans and numbers, so those need no names of
// their own.
const char* kindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::null:
      return "null";
    default:
      return "a value";
  }
}

// The JSON pointer of a top-level key ("/window-width"), with '~' and '/' escaped.
std::string pointerTo(const std::string& key) {
  std::string out = "/";
  for (char c : key) {
    // Each source character is escaped once, so the tilde of an inserted escape is not escaped
    // again: "a/b~c" becomes "/a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string bound(double v) {
  return fmt::format("{}", v);
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the searched set; without it the literal would end
  // before that character.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The phrases must read well after "expected", "is not" and "takes", since validate() and
// helpText() put them there.
std::string SettingRange::describe() const {
  switch (kind) {
    case Kind::Text:
      return "any text";
    case Kind::Whole:
      return fmt::format("a whole number from {} to {}", bound(min), bound(max));
    case Kind::Number:
      return fmt::format("a number from {} to {}", bound(min), bound(max));
    case Kind::Truth:
      return "true or false (also yes/no, on/off, 1/0)";
    case Kind::FileName:
      return "a file name in the data folder (no folder part, no \"..\"), or empty";
    case Kind::Choice: {
      std::string out = "one of";
      for (std::size_t i = 0; i < choices.size(); ++i) out += (i == 0 ? " " : ", ") + choices[i];
      return out;
    }
  }
  return {};
}

// Numbers and truth words may have blanks around them because their parsers trim. File names and
// choices are compared as they stand, so " low" does not match the choice "low". Both range ends
// are included.
bool SettingRange::admits(std::string_view value) const {
  switch (kind) {
    case Kind::Text:
      return true;
    case Kind::Whole: {
      int v = 0;
      return parseInt(value, v) && v >= min && v <= max;
    }
    case Kind::Number: {
      double v = 0;  // parseNumber refuses "nan" and "inf", which from_chars would take
      return parseNumber(value, v) && v >= min && v <= max;
    }
    case Kind::Truth: {
      bool b = false;
      return parseBool(value, b);
    }
    case Kind::FileName:
      return value.empty() || isPlainFileName(value);
    case Kind::Choice:
      return std::find(choices.begin(), choices.end(), value) != choices.end();
  }
  return true;
}

void Settings::declare(std::string name, std::string defaultValue, std::string help,
                       SettingRange range) {
  if (isDeclared(name)) programmerError("declared twice:", name);
  if (!range.admits(defaultValue)) programmerError("default out of its range:", name);
  // This runs before the push: the old size is the new entry's position, and name is still intact
  // until the move below.
  index_.emplace(name, declarations_.size());
  declarations_.push_back(
      {std::move(name), std::move(defaultValue), std::move(help), std::move(range)});
  // Keeps values_ in step with declarations_, as one index serves both.
  values_.emplace_back();
}

std::size_t Settings::indexOf(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) programmerError("read of an undeclared setting:", name);
  return it->second;
}

bool Settings::loadFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file, ec);
  // A missing file is no error and leaves the defaults in force. symlink_status does not follow
  // links, so a link whose target is gone does not count as missing and goes on to the read.
  if (status.type() == std::filesystem::file_type::not_found) return true;
  std::string text, why;
  // Refused at once: a FIFO, a device or a folder, a link out of the data folder, a file past
  // the size any settings file has.
  if (!readFileWhole(file, text, why, kSettingsFileMaxBytes)) {
    const std::string name = file.string();
    // The reason may already begin with the file name. Cutting it off keeps the name from
    // appearing twice: "x.json cannot be read" ends up as "x.json: cannot be read".
    if (why.compare(0, name.size(), name) == 0) why.erase(0, name.size());
    if (!why.empty() && why[0] == ' ') why.erase(0, 1);
    error = fmt::format("{}: {}", name, why);
    return false;
  }

  nlohmann::json root;
  why.clear();
  if (!parseJsonText(text, root, why)) {
    // A reason that starts with a digit is taken as a position and joined without a space: "3:
    // bad" gives "x.json:3: bad".
    const bool placed = !why.empty() && why[0] >= '0' && why[0] <= '9';
    error = fmt::format("{}{}{}", file.string(), placed ? ":" : ": ", why);
    return false;
  }
  if (!root.is_object()) {
    error = fmt::format("{}: expected an object of setting names and values, got {}", file.string(),
                        root.is_array() ? "an array" : "a single value");
    return false;
  }

  // Values wait here until every key has passed, so a file refused at its last key changes
  // nothing.
  std::vector<std::pair<std::size_t, std::string>> staged;
  for (const auto& [key, value] : root.items()) {
    auto it = index_.find(key);
    if (it == index_.end()) {
      error = fmt::format("{}: {}: unknown setting \"{}\" (see --help-settings)", file.string(),
                          pointerTo(key), key);
      return false;
    }
    std::string textValue;
    if (value.is_string()) {
      textValue = value.get<std::string>();
    } else if (value.is_boolean() || value.is_number()) {
      // dump() gives a number or boolean as plain text, so 5 and "5" are stored alike. On a string
      // it would add quotes, hence the separate branch above.
      textValue = value.dump();
    } else {
      error = fmt::format("{}: {}: expected a string, a number or true/false, got {}",
                          file.string(), pointerTo(key), kindOf(value));
      return false;
    }
    staged.emplace_back(it->second, std::move(textValue));
  }
  for (auto& [index, textValue] : staged) values_[index].file = std::move(textValue);
  fileName_ = file.string();
  return true;
}

// Reports the first bad value in declaration order. Defaults need no check here because declare()
// has made it.
bool Settings::validate(std::string& error) const {
  for (std::size_t i = 0; i < declarations_.size(); ++i) {
    const Declaration& d = declarations_[i];
    if (values_[i].override && !d.range.admits(*values_[i].override)) {
      error =
          fmt::format("--set {}={}: expected {}", d.name, *values_[i].override, d.range.describe());
      return false;
    }
    // A file value hidden by an override is not checked, so a good `--set` lets the program run
    // despite a bad entry in the file.
    if (!values_[i].override && values_[i].file && !d.range.admits(*values_[i].file)) {
      error = fmt::format("{}: {}: \"{}\" is not {}", fileName_, pointerTo(d.name),
                          *values_[i].file, d.range.describe());
      return false;
    }
  }
  return true;
}

bool Settings::applyOverride(std::string_view nameEqualsValue, std::string& error) {
  // Only the first equals sign splits, so "a=b=c" sets a to "b=c".
  const std::size_t eq = nameEqualsValue.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    error = fmt::format("--set {}: expected name=value", nameEqualsValue);
    return false;
  }
  const std::string_view name = nameEqualsValue.substr(0, eq);
  auto it = index_.find(name);
  if (it == index_.end()) {
    error = fmt::format("--set {}: unknown setting \"{}\" (see --help-settings)", nameEqualsValue,
                        name);
    return false;
  }
  // An empty value, as in "a=", still counts as an override and hides the file value and the
  // default. A repeated name keeps the last value.
  values_[it->second].override = std::string(nameEqualsValue.substr(eq + 1));
  return true;
}

// The reference points into the store, so copy the text if it must survive a later declaration,
// load or override.
const std::string& Settings::getString(std::string_view name) const {
  const std::size_t i = indexOf(name);
  if (values_[i].override) return *values_[i].override;
  if (values_[i].file) return *values_[i].file;
  return declarations_[i].defaultValue;
}

bool Settings::tryGetInt(std::string_view name, int& out, std::string& error) const {
  const std::string& text = getString(name);
  if (parseInt(text, out)) return true;
  error = fmt::format("setting {}: \"{}\" is not a whole number", name, text);
  return false;
}

bool Settings::tryGetNumber(std::string_view name, double& out, std::string& error) const {
  const std::string& text = getString(name);
  if (parseNumber(text, out)) return true;
  error = fmt::format("setting {}: \"{}\" is not a number", name, text);
  return false;
}

bool Settings::tryGetBool(std::string_view name, bool& out, std::string& error) const {
  const std::string& text = getString(name);
  if (parseBool(text, out)) return true;
  error = fmt::format("setting {}: \"{}\" is not true/false, yes/no, on/off or 1/0", name, text);
  return false;
}

int Settings::getInt(std::string_view name) const {
  int out = 0;
  std::string error;
  if (tryGetInt(name, out, error)) return out;
  // Text that does not parse falls back to the declared default. The literal 0 covers a setting
  // whose default is not a whole number, since out may hold a partial result. Range limits are not
  // applied here.
  return parseInt(declarations_[indexOf(name)].defaultValue, out) ? out : 0;
}

double Settings::getNumber(std::string_view name) const {
  double out = 0;
  std::string error;
  if (tryGetNumber(name, out, error)) return out;
  return parseNumber(declarations_[indexOf(name)].defaultValue, out) ? out : 0.0;
}

bool Settings::getBool(std::string_view name) const {
  bool out = false;
  std::string error;
  if (tryGetBool(name, out, error)) return out;
  // As in getInt(), the default is the fallback, and false stands in when that is not a truth word
  // either.
  return parseBool(declarations_[indexOf(name)].defaultValue, out) ? out : false;
}

std::string Settings::helpText() const {
  std::string out;
  for (const auto& [name, index] : index_) {  // the map keeps names sorted
    const Declaration& d = declarations_[index];
    out += fmt::format("  {} (default: \"{}\")\n      {}\n", d.name, d.defaultValue, d.help);
    // For free text the line would say only "any text", so it is left out.
    if (d.range.kind != SettingRange::Kind::Text)
      out += fmt::format("      takes {}\n", d.range.describe());
  }
  return out;
}

}  // namespace engine
