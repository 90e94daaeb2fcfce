// A furniture catalogue screen: steps through the models of one furniture type one at a
// time, buys the shown model with cash and chooses it, remembering the choice under the
// catalogue's selection key. The models wrap around; the stepping buttons do not: they
// count positions from 1 to the catalogue's length, from wherever the screen started.
// The six screens (SofaSelect … BeanSelect) differ only in the names of kCatalogues.
#pragma once

#include <vector>

#include "economy/catalogue_kind.h"
#include "economy/catalogue_print.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class CatalogueSelect : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> models;  // one per entry, shown one at a time
  int current = 0;                                      // the shown model
  engine::Ref<engine::GameObject> buyButton;            // its child text shows the price
  engine::Ref<engine::GameObject> playButton;           // choose: shown for owned models
  engine::Ref<engine::GameObject> nextButton, previousButton;
  int buttonIndex = 1;  // position of the stepping buttons, 1 to the catalogue's length

  const CatalogueKind& kind() const { return *kind_; }

  void Start() override;
  void Update() override;

  void Next();
  void Previous();
  void Save();
  void Unlock();

  // The entry records, parallel to `models`.
  virtual size_t entryCount() const = 0;
  virtual CataloguePrint& entry(size_t index) = 0;

 protected:
  explicit CatalogueSelect(const CatalogueKind& kind) : kind_(&kind) {}

 private:
  bool hasModel(int index) const;
  void showModel(int index, bool on);
  CataloguePrint* shownEntry();
  const CatalogueKind* kind_;
};

template <class Print>
class CatalogueSelectOf : public CatalogueSelect {
 public:
  std::vector<Print> entries;

  size_t entryCount() const override { return entries.size(); }
  CataloguePrint& entry(size_t index) override { return entries[index]; }

 protected:
  using CatalogueSelect::CatalogueSelect;
};

class SofaSelect final : public CatalogueSelectOf<SofaPrints> {
 public:
  SofaSelect() : CatalogueSelectOf(catalogue(Catalogue::Sofa)) {}
};
class SofaSingleSelect final : public CatalogueSelectOf<SofaSinglePrints> {
 public:
  SofaSingleSelect() : CatalogueSelectOf(catalogue(Catalogue::SingleSofa)) {}
};
class ChairSelect final : public CatalogueSelectOf<ChairPrints> {
 public:
  ChairSelect() : CatalogueSelectOf(catalogue(Catalogue::Chair)) {}
};
class TableSelect final : public CatalogueSelectOf<TablePrints> {
 public:
  TableSelect() : CatalogueSelectOf(catalogue(Catalogue::Table)) {}
};
class RugSelect final : public CatalogueSelectOf<RugPrints> {
 public:
  RugSelect() : CatalogueSelectOf(catalogue(Catalogue::Rug)) {}
};
class BeanSelect final : public CatalogueSelectOf<BeanPrints> {
 public:
  BeanSelect() : CatalogueSelectOf(catalogue(Catalogue::Bean)) {}
};

}  // namespace heist
