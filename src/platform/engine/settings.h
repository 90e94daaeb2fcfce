// The one registry of every setting of the program: each is declared once in code with its
// default and a line of help. A settings file and `--set name=value` overrides change them;
// an override wins over the file. Values are kept as text and read back typed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What values a setting takes. A value outside its range stops the game with the file, the
// key and the range (Settings::validate).
struct SettingRange {
  enum class Kind { Text, Whole, Number, Truth, FileName, Choice };
  Kind kind = Kind::Text;
  double min = 0, max = 0;           // Whole and Number: inclusive bounds
  std::vector<std::string> choices;  // Choice

  static SettingRange text() { return {}; }
  static SettingRange whole(int min, int max) {
    return {Kind::Whole, double(min), double(max), {}};
  }
  static SettingRange number(double min, double max) { return {Kind::Number, min, max, {}}; }
  static SettingRange truth() { return {Kind::Truth, 0, 0, {}}; }
  // A plain file name inside the data folder (no folder part, no "..", not absolute); empty
  // means none.
  static SettingRange fileName() { return {Kind::FileName, 0, 0, {}}; }
  static SettingRange oneOf(std::vector<std::string> names) {
    return {Kind::Choice, 0, 0, std::move(names)};
  }

  bool admits(std::string_view value) const;
  // "a number from 0.001 to 0.1", as messages and --help-settings show it.
  std::string describe() const;
};

// True for a name that stays inside the folder it is joined to: not empty, no '/' or '\\',
// not "." or "..", no NUL.
bool isPlainFileName(std::string_view name);

class Settings {
 public:
  struct Declaration {
    std::string name;
    std::string defaultValue;
    std::string help;
    SettingRange range;
  };

  // Declaring a name twice, or with a default outside its range, is a programmer error
  // (aborts with a message).
  void declare(std::string name, std::string defaultValue, std::string help,
               SettingRange range = SettingRange::text());
  bool isDeclared(std::string_view name) const { return index_.find(name) != index_.end(); }

  // Reads a JSON object { "name": value, ... } with string, number or true/false values. A
  // missing file is fine. On any error (bad JSON, unknown name, a value that is not a scalar)
  // returns false with a message naming the file and the key, and applies nothing.
  bool loadFile(const std::filesystem::path& file, std::string& error);
  // "name=value" from the command line; the value may be empty.
  bool applyOverride(std::string_view nameEqualsValue, std::string& error);
  // Checks every value that came from the file or an override against its setting's range;
  // false with "FILE: KEY: \"VALUE\" is not RANGE" (or "--set KEY=VALUE: …") for the first
  // that is out of it.
  bool validate(std::string& error) const;

  // The value in force: the override, else the file's value, else the default. Reading an
  // undeclared name is a programmer error (aborts with a message).
  const std::string& getString(std::string_view name) const;
  // Typed reads. A value that does not parse as the type gives the declared default parsed as
  // that type (or 0 / false when the default does not parse either); the try- forms report it.
  int getInt(std::string_view name) const;
  double getNumber(std::string_view name) const;
  // true/false, 1/0, yes/no, on/off, in any letter case.
  bool getBool(std::string_view name) const;
  bool tryGetInt(std::string_view name, int& out, std::string& error) const;
  bool tryGetNumber(std::string_view name, double& out, std::string& error) const;
  bool tryGetBool(std::string_view name, bool& out, std::string& error) const;

  // Every setting sorted by name, with its default and help (what --help-settings prints).
  std::string helpText() const;
  const std::vector<Declaration>& declarations() const { return declarations_; }

 private:
  struct Values {
    std::optional<std::string> file;
    std::optional<std::string> override;
  };
  std::size_t indexOf(std::string_view name) const;

  std::vector<Declaration> declarations_;
  std::vector<Values> values_;
  std::map<std::string, std::size_t, std::less<>> index_;
  std::string fileName_;  // the settings file the values came from, for messages
};

}  // namespace engine
