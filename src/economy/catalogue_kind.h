// The six furniture catalogues (sofa, single sofa, chair, table, rug, bean bag) are one
// design under six sets of names. This table holds what differs: the type, field and
// operation names the scenes use, the selection key that remembers the chosen model, and
// the catalogue length that bounds the stepping buttons.
#pragma once

#include <array>
#include <string_view>

namespace heist {

struct CatalogueKind {
  std::string_view furniture;     // what the catalogue sells, for messages
  std::string_view screen;        // the catalogue screen's type
  std::string_view print;         // the entry record's type
  std::string_view loader;        // the loader's type, in the scene that shows the furniture
  std::string_view modelsField;   // the screen's model objects
  std::string_view entriesField;  // the screen's entry records
  std::string_view indexField;    // the screen's shown model
  std::string_view nextOp, previousOp, saveOp, unlockOp;
  std::string_view loaderArray, loadOp;
  std::string_view key;  // the selection key
  int length;            // positions of the stepping buttons
};

inline constexpr std::array<CatalogueKind, 6> kCatalogues{{
    {"sofa", "SofaSelect", "SofaPrints", "SelectSofa", "sofaModels", "sofas", "currentSofaIndex",
     "NextSofa", "Previoussofa", "SaveSofa", "UnlockSofa", "sofas", "LoadSofa", "selectedsofa", 10},
    {"single sofa", "SofaSingleSelect", "SofaSinglePrints", "SelectSofaSingle", "SsofaModels",
     "Ssofas", "currentSsofaIndex", "NextSSofa", "PreviousSSofa", "SaveSSofa", "UnlockSSofa",
     "sSofa", "LoadSSofa", "selectedsinglesofa", 9},
    {"chair", "ChairSelect", "ChairPrints", "SelectChair", "chairModels", "chairs",
     "currentChairIndex", "NextChair", "PreviousChair", "SaveChair", "UnlockChair", "chairs",
     "LoadChair", "selectedchair", 7},
    {"table", "TableSelect", "TablePrints", "SelectTable", "tableModels", "tables",
     "currentTableIndex", "NextTable", "PreviousTable", "SaveTable", "UnlockTable", "tables",
     "LoadTable", "selectedtable", 5},
    {"rug", "RugSelect", "RugPrints", "SelectRug", "rugModle", "rug", "currentRugIndex", "NextRug",
     "PreviousRug", "SaveRug", "UnlockRug", "rugs", "LoadRug", "selectedRug", 3},
    {"bean bag", "BeanSelect", "BeanPrints", "SelectBean", "beanModle", "bean", "currentBeanIndex",
     "NextBean", "PreviousBean", "SaveBean", "UnlockBean", "Beans", "LoadBean", "selectedbean", 2},
}};

// Positions in kCatalogues.
enum class Catalogue { Sofa, SingleSofa, Chair, Table, Rug, Bean };

constexpr const CatalogueKind& catalogue(Catalogue c) {
  return kCatalogues[static_cast<size_t>(c)];
}

}  // namespace heist
