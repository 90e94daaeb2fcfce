/*
 * Binds the economy's C++ types to the names that the type registry knows them by: records,
 * components, their fields and the operations that can be called by name. Types that carry a
 * HEIST_FIELDS list register it through fields(), while the catalogue records, screens and loaders
 * have their fields named one at a time in registerCatalogue. That template takes the names that
 * differ between catalogues from the catalogue's row and writes the shared ones out.
 * registerEconomyTypes is the single entry point, and it passes on to the house types at its end.
 */
#include "economy/economy_types.h"

#include <string>

#include "economy/activate.h"
#include "economy/blackmarket.h"
#include "economy/buy_furniture.h"
#include "economy/catalogue_caption.h"
#include "economy/catalogue_loader.h"
#include "economy/catalogue_select.h"
#include "economy/coins.h"
#include "economy/house_types.h"
#include "economy/marketsell.h"
#include "economy/player_hold.h"
#include "economy/player_image.h"
#include "economy/sell_list_start.h"
#include "economy/shop_choice.h"
#include "platform/engine/type_registry.h"
#include "platform/kits/first_person_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace heist {

namespace {

// One catalogue's record, screen and loader under the names of its row of kCatalogues.
template <class Print, class Screen, class Loader>
void registerCatalogue(engine::TypeRegistry& r, Catalogue which) {
  // The row and the three template types are paired by hand at each call. Chair passed along with
  // the sofa types would still compile and would register the sofa classes under the chair names.
  const CatalogueKind& k = catalogue(which);
  // std::string does not convert implicitly from std::string_view, so the copy is spelled out here
  // once.
  auto name = [](std::string_view s) { return std::string(s); };
  r.record<Print>(name(k.print))
      .field("name", &Print::name)
      .field("index", &Print::index)
      .field("price", &Print::price)
      .field("isUnlocked", &Print::isUnlocked);
  // The screens share the members models, current and the buttons, but the first two go by a
  // different name in each catalogue. The screen's kind is not a field: its constructor picks the
  // row, which must be the same one as `which`.
  r.component<Screen>(name(k.screen))
      .field(name(k.modelsField), &Screen::models)
      .field(name(k.indexField), &Screen::current)
      .field("buyButton", &Screen::buyButton)
      .field("playButton", &Screen::playButton)
      .field("nextButton", &Screen::nextButton)
      .field("previousButton", &Screen::previousButton)
      .field(name(k.entriesField), &Screen::entries)
      .field("buttonIndex", &Screen::buttonIndex)
      .op(name(k.nextOp), &Screen::Next)
      .op(name(k.previousOp), &Screen::Previous)
      .op(name(k.saveOp), &Screen::Save)
      .op(name(k.unlockOp), &Screen::Unlock);
  // The loader has a models list of its own, separate from the screen's and registered under its
  // own name.
  r.component<Loader>(name(k.loader))
      .field(name(k.loaderArray), &Loader::models)
      .field("currentIndex", &Loader::currentIndex)
      .op(name(k.loadOp), &Loader::Load);
}

}  // namespace

void registerEconomyTypes(engine::TypeRegistry& registry) {
  registry.component<Coins>("Coins").fields();

  registry.component<blackmarket>("blackmarket")
      .op("exitmarket", &blackmarket::exitmarket)
      .op("InterAd", &blackmarket::InterAd);

  // The operation names are plain strings. Renaming a method means changing the pointer, which the
  // compiler checks, and deciding on the string, which it does not.
  registry.component<activate>("activate")
      .fields()
      .op("mainbuyp_on", &activate::mainbuyp_on)
      .op("mainbuyp_off", &activate::mainbuyp_off)
      .op("sellButton", &activate::sellButton)
      .op("sell_off", &activate::sell_off)
      .op("buyButton", &activate::buyButton)
      .op("buy_off", &activate::buy_off)
      .op("TutorialOff", &activate::TutorialOff);

  // Marketsell holds its rows as a vector of this record, so a field added to the row is
  // registered here and not with the panel.
  registry.record<SellBluePrint>("SellBluePrint").fields();
  registry.component<SellListStart>("SellListStart").fields();
  registry.component<Marketsell>("Marketsell")
      .fields()
      .op("update_UI", &Marketsell::update_UI)
      .op("Sell", &Marketsell::Sell);

  registry.record<BluePrint>("BluePrint").fields();
  registry.component<BuyFurniture>("BuyFurniture")
      .fields()
      .op("UnlockFurniture", &BuyFurniture::UnlockFurniture)
      .op("RewardedUnlock", &BuyFurniture::RewardedUnlock)
      .op("rewarded", &BuyFurniture::rewarded)
      .op("reward2", &BuyFurniture::reward2)
      .op("GiveReward", &BuyFurniture::GiveReward);
  registry.component<ShopChoice>("ShopChoice")
      .fields()
      .op("Choose", &ShopChoice::Choose)
      .op("Buy", &ShopChoice::Buy);

  // Nothing loops over the catalogues, so a further one needs its own call here besides its
  // record, screen and loader.
  registerCatalogue<SofaPrints, SofaSelect, SelectSofa>(registry, Catalogue::Sofa);
  registerCatalogue<SofaSinglePrints, SofaSingleSelect, SelectSofaSingle>(registry,
                                                                          Catalogue::SingleSofa);
  registerCatalogue<ChairPrints, ChairSelect, SelectChair>(registry, Catalogue::Chair);
  registerCatalogue<TablePrints, TableSelect, SelectTable>(registry, Catalogue::Table);
  registerCatalogue<RugPrints, RugSelect, SelectRug>(registry, Catalogue::Rug);
  registerCatalogue<BeanPrints, BeanSelect, SelectBean>(registry, Catalogue::Bean);
  registry.component<CatalogueCaption>("CatalogueCaption").fields();

  registry.component<PlayerImage>("PlayerImage")
      .fields()
      .op("nextCharacter", &PlayerImage::nextCharacter)
      .op("previousCharacter", &PlayerImage::previousCharacter)
      .op("SetName", &PlayerImage::SetName)
      .op("chooseCharacter", &PlayerImage::chooseCharacter);

  // holding_ is a plain member outside the field list: it is run-time state that starts as false.
  registry.component<PlayerHold>("PlayerHold").fields();
  registerHouseTypes(registry);
}

}  // namespace heist
