// Shows the chosen model of a furniture catalogue where the furniture stands: when it is
// created it reads the catalogue's selection key and switches that model object on (the
// others keep the state the scene gives them). SelectSofa … SelectBean differ only in the
// names of kCatalogues.
#pragma once

#include <vector>

#include "economy/catalogue_kind.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class CatalogueLoader : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> models;
  int currentIndex = 0;  // the model loaded

  const CatalogueKind& kind() const { return *kind_; }

  void Awake() override;
  void Load(int index);

 protected:
  explicit CatalogueLoader(const CatalogueKind& kind) : kind_(&kind) {}

 private:
  const CatalogueKind* kind_;
};

class SelectSofa final : public CatalogueLoader {
 public:
  SelectSofa() : CatalogueLoader(catalogue(Catalogue::Sofa)) {}
};
class SelectSofaSingle final : public CatalogueLoader {
 public:
  SelectSofaSingle() : CatalogueLoader(catalogue(Catalogue::SingleSofa)) {}
};
class SelectChair final : public CatalogueLoader {
 public:
  SelectChair() : CatalogueLoader(catalogue(Catalogue::Chair)) {}
};
class SelectTable final : public CatalogueLoader {
 public:
  SelectTable() : CatalogueLoader(catalogue(Catalogue::Table)) {}
};
class SelectRug final : public CatalogueLoader {
 public:
  SelectRug() : CatalogueLoader(catalogue(Catalogue::Rug)) {}
};
class SelectBean final : public CatalogueLoader {
 public:
  SelectBean() : CatalogueLoader(catalogue(Catalogue::Bean)) {}
};

}  // namespace heist
