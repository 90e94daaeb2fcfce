// One model of a furniture catalogue, set in the scene: its ownership key, its price (0:
// owned without buying) and whether it is owned, which the screen rebuilds at its start.
// Each catalogue has its own record type with the same fields.
#pragma once

#include <string>

namespace heist {

struct CataloguePrint {
  std::string name;  // the ownership key
  int index = 0;     // the entry's position, for the scene's reader
  int price = 0;
  bool isUnlocked = false;
};

struct SofaPrints : CataloguePrint {};
struct SofaSinglePrints : CataloguePrint {};
struct ChairPrints : CataloguePrint {};
struct TablePrints : CataloguePrint {};
struct RugPrints : CataloguePrint {};
struct BeanPrints : CataloguePrint {};

}  // namespace heist
