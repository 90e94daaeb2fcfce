#include "economy/marketsell.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analytics/analytics_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "shell/progress_counter.h"
#include "shell/progress_keys.h"

namespace heist {

void Marketsell::Start() {
  update_UI();
}

void Marketsell::update_UI() {
  engine::PrefsStore& prefs = world().prefs();
  for (const SellBluePrint& row : sb)
    if (row.Button) row.Button->setActive(prefs.getInt(row.name, 0) > 0);
  // The text arrays run parallel to the rows; extra entries past the rows are left alone.
  const size_t quantities = std::min(quantityTxt.size(), sb.size());
  for (size_t i = 0; i < quantities; ++i)
    if (quantityTxt[i]) quantityTxt[i]->text = std::to_string(prefs.getInt(sb[i].name, 0));
  const size_t prices = std::min(pricetxt.size(), sb.size());
  for (size_t i = 0; i < prices; ++i)
    if (pricetxt[i]) pricetxt[i]->text = std::to_string(sb[i].price);
}

void Marketsell::Sell(int index) {
  if (index < 0 || static_cast<size_t>(index) >= sb.size()) {
    world().log().once("market.sell." + std::to_string(index), "economy",
                       "Sell(" + std::to_string(index) + "): no such row; nothing sold");
    return;
  }
  const SellBluePrint& row = sb[static_cast<size_t>(index)];
  engine::PrefsStore& prefs = world().prefs();
  coins = prefs.getInt(keys::Coins, 0);
  const std::int64_t amount =
      static_cast<std::int64_t>(prefs.getInt(row.name, 0)) * static_cast<std::int64_t>(row.price);
  // A balance or a payout past the store's range stays at its end instead of wrapping.
  prefs.setInt(keys::Coins, saturatingAdd(coins, amount));
  AnalyticsEvents::LootSold(world(), row.name, saturatingAdd(0, amount));
  prefs.setInt(row.name, 0);
  update_UI();
}

}  // namespace heist
