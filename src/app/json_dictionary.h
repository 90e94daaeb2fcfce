// The fuzz targets' dictionary of JSON tokens (fuzz/json.dict): the tokens of JSON itself, the
// keys of the scene and template files, and every type, field and enumeration value name the
// registry holds, so that mutations reach the field readers. Written from the registry by
// `heist_json_dict`; a test checks that the committed file is current.
#pragma once

#include <string>

#include "platform/engine/type_registry.h"

namespace heist {

std::string fuzzJsonDictionary(const engine::TypeRegistry& registry);

}  // namespace heist
