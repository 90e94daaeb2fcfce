#include "app/json_dictionary.h"

#include <set>

namespace heist {

namespace {

// A dictionary line: the token in double quotes, its own quotes and backslashes escaped.
std::string entry(const std::string& token) {
  std::string out = "\"";
  for (char c : token) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"\n";
}

}  // namespace

std::string fuzzJsonDictionary(const engine::TypeRegistry& registry) {
  std::string out =
      "# Written by heist_json_dict from the type registry; do not edit. JSON tokens, the keys\n"
      "# of the scene and template files, and every registered type, field and enumeration\n"
      "# value name: libFuzzer splices them into inputs (-dict) so that mutations reach the\n"
      "# field readers.\n";
  for (const char* token : {"{", "}", "[", "]", ":", ",", "true", "false", "null", "\"", "-1", "0",
                            "1e400", "-0.0", "4294967297", "\\u0000", "\"\""})
    out += entry(token);
  // Names go in as JSON strings ("\"Light\""), as they stand in a file.
  std::set<std::string> names = {
      "objects",  "id",      "name",     "parent",    "template", "overrides", "components",
      "type",     "fields",  "position", "rotation",  "scale",    "layer",     "active",
      "tag",      "enabled", "object",   "component", "external", "target",    "operation",
      "argument", "scenes",  "file",     "child",     "slot",     "comment"};
  for (const std::string& typeName : registry.typeNames()) {
    names.insert(typeName);
    if (const engine::TypeInfo* info = registry.find(typeName))
      for (const engine::FieldInfo& f : info->fields) names.insert(f.name);
  }
  for (const engine::EnumInfo* e : registry.enumerations()) {
    names.insert(e->name);
    for (const auto& [value, number] : e->values) names.insert(value);
  }
  for (const std::string& name : names) out += entry("\"" + name + "\"");
  return out;
}

}  // namespace heist
