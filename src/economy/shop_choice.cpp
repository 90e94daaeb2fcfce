/*
 * Keeps the index of one chosen row and redraws the shop's marks and labels from it. Start and an
 * accepted Choose both end in show(), and Buy hands the same index to the shop. The rows stay in
 * BuyFurniture and are read afresh at each redraw.
 */
#include "economy/shop_choice.h"

#include <string>

#include "economy/buy_furniture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace heist {

void ShopChoice::Start() {
  show();
}

void ShopChoice::Choose(int index) {
  if (!shop || index < 0 || static_cast<size_t>(index) >= shop->Furnitureprint.size()) {
    world().log().once("market.choose." + std::to_string(index), "economy",
                       "ShopChoice: no blueprint row " + std::to_string(index) +
                           "; the choice stays on row " + std::to_string(chosen));
    return;
  }
  chosen = index;
  show();
}

void ShopChoice::Buy() {
  if (shop) shop->UnlockFurniture(chosen);
}

void ShopChoice::show() {
  if (!shop) return;
  const auto& rows = shop->Furnitureprint;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].Button) continue;
    engine::Transform* mark = rows[i].Button->transform().find("Chosen");
    if (mark) mark->gameObject().setActive(static_cast<int>(i) == chosen);
  }
  // chosen is also a registered field, so it may hold a value that Choose never checked. Out of
  // range, no row is marked and the labels keep their old text.
  if (chosen < 0 || static_cast<size_t>(chosen) >= rows.size()) return;
  const BluePrint& row = rows[static_cast<size_t>(chosen)];
  if (buyLabel) buyLabel->text = "Buy " + row.name + " for " + std::to_string(row.price);
  if (freeLabel) freeLabel->text = "Take the " + row.name + " free";
  engine::Transform* icon = row.Button ? row.Button->transform().find("Icon") : nullptr;
  engine::Image* picture = icon ? icon->gameObject().getComponent<engine::Image>() : nullptr;
  if (freeIcon && picture) freeIcon->sprite = picture->sprite;
}

}  // namespace heist
