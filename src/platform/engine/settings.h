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

class Settings {
 public:
  struct Declaration {
    std::string name;
    std::string defaultValue;
    std::string help;
  };

  // Declaring a name twice is a programmer error (aborts with a message).
  void declare(std::string name, std::string defaultValue, std::string help);
  bool isDeclared(std::string_view name) const { return index_.find(name) != index_.end(); }

  // Reads a JSON object { "name": value, ... } with string, number or true/false values. A
  // missing file is fine. On any error (bad JSON, unknown name, a value that is not a scalar)
  // returns false with a message naming the file and the key, and applies nothing.
  bool loadFile(const std::filesystem::path& file, std::string& error);
  // "name=value" from the command line; the value may be empty.
  bool applyOverride(std::string_view nameEqualsValue, std::string& error);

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
};

}  // namespace engine
