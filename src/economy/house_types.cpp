/*
 * Gives the house records and components their registry names, as the last step of
 * registerEconomyTypes. Methods such as showEntry stay internal, and UnlockHouse is the one
 * operation callable by name.
 */
#include "economy/house_types.h"

#include "economy/house_door.h"
#include "economy/house_select.h"
#include "economy/own_house.h"
#include "economy/select_house.h"
#include "platform/engine/type_registry.h"

namespace heist {

void registerHouseTypes(engine::TypeRegistry& registry) {
  // isUnlocked is recomputed by HouseSelect::Start, so a value set before then does not decide
  // ownership.
  registry.record<HousePrints>("HousePrints")
      .field("name", &HousePrints::name)
      .field("index", &HousePrints::index)
      .field("price", &HousePrints::price)
      .field("collider", &HousePrints::collider)
      .field("anim", &HousePrints::anim)
      .field("editCube", &HousePrints::editCube)
      .field("isUnlocked", &HousePrints::isUnlocked);
  registry.component<HouseSelect>("HouseSelect")
      .field("houses", &HouseSelect::houses)
      .field("currentHouseIndex", &HouseSelect::currentHouseIndex)
      .field("buyButton", &HouseSelect::buyButton)
      .field("panel", &HouseSelect::panel)
      .field("hIndex", &HouseSelect::hIndex)
      .field("player", &HouseSelect::player)
      .field("startpoint", &HouseSelect::startpoint)
      .op("UnlockHouse", &HouseSelect::UnlockHouse);
  // houseIndex is copied into HouseSelect::hIndex on entering the trigger, so it must be the
  // house's position in HouseSelect's list.
  registry.component<OwnHouse>("OwnHouse").field("houseIndex", &OwnHouse::houseIndex);
  registry.component<SelectHouse>("SelectHouse")
      .field("houses", &SelectHouse::houses)
      .field("currentIndex", &SelectHouse::currentIndex);
  // HouseDoor reads both angles every frame, so a change shows at its next update.
  registry.component<HouseDoor>("HouseDoor")
      .field("openAngle", &HouseDoor::openAngle)
      .field("closedYaw", &HouseDoor::closedYaw);
}

}  // namespace heist
