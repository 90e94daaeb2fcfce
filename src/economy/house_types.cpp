/*
 * Names the house record and the four house components to the type registry. Each brings its own
 * field list, and UnlockHouse is the one operation registered for calling by name.
 */
#include "economy/house_types.h"

#include "economy/house_door.h"
#include "economy/house_select.h"
#include "economy/own_house.h"
#include "economy/select_house.h"
#include "platform/engine/type_registry.h"

namespace heist {

void registerHouseTypes(engine::TypeRegistry& registry) {
  registry.record<HousePrints>("HousePrints").fields();
  registry.component<HouseSelect>("HouseSelect")
      .fields()
      .op("UnlockHouse", &HouseSelect::UnlockHouse);
  registry.component<OwnHouse>("OwnHouse").fields();
  registry.component<SelectHouse>("SelectHouse").fields();
  registry.component<HouseDoor>("HouseDoor").fields();
}

}  // namespace heist
