// heist_json_dict: prints the fuzz targets' JSON dictionary, written from the type registry.
//   build/release/tools/heist_json_dict > fuzz/json.dict
#include <iostream>

#include "app/json_dictionary.h"
#include "app/type_catalog.h"

int main() {
  engine::TypeRegistry registry;
  heist::registerAllTypes(registry);
  std::cout << heist::fuzzJsonDictionary(registry);
  return 0;
}
