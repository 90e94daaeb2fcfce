// Every analytics event the game sends, one function per row of the event tables, so the
// screens that report share one spelling of each name. `mission` is the number under
// "Mission" (from 0); events name the mission one higher. Firebase events go through
// FBAnalytics::Instance and are skipped when none is live; GameAnalytics events need none.
// None of them goes before the player has accepted the privacy notice.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace heist {

struct AnalyticsEvents {
  // Design event ids.
  static constexpr std::string_view MainMenuStart = "MainMenu:start";
  static constexpr std::string_view SafeHouseStart = "SafeHouse:Start";
  static constexpr std::string_view SafeHouseExit = "SafeHouse:Exit";
  static constexpr std::string_view FreeModeExit = "FreeMode:Exit";
  static constexpr std::string_view BlackMarketStart = "BlackMarket:Start";
  static constexpr std::string_view BlackMarketExit = "BlackMarket:Exit";

  // "Career Mode Mission 5" and "Career Mode Mission5" for mission 4.
  static std::string careerMission(int mission);
  static std::string careerMissionNoSpace(int mission);
  // The design event of a mission won unseen: "Career:Ghost:Mission5" for mission 4.
  static std::string careerGhost(int mission);

  // The level timer starts: "level_start" and the progression start.
  static void LevelStarted(engine::World& world, int mission);
  // The win sequence begins: the progression complete (once per win trigger).
  static void LevelWinBegins(engine::World& world, int mission);
  // The win sequence ends: "level_complete".
  static void LevelWinEnds(engine::World& world, int mission);
  // The failure panel starts in the career scene: the progression fail and "level_failed".
  static void LevelFailed(engine::World& world, int mission);

  static void Design(engine::World& world, std::string_view eventId);

  // Coins from a rewarded ad (300 for "RewardedVideo", 600 for "Rewarded").
  static void RewardedVideoCoins(engine::World& world, int amount);
  static void DailyRewardCoins(engine::World& world, int amount);
  // Carried cash turned into coins at a win (items × 200).
  static void CashCoins(engine::World& world, int amount);
  // Loot sold at the black market: "Sell" + the item name.
  static void LootSold(engine::World& world, std::string_view itemName, int amount);
  // A blueprint bought with coins: "Buy" + the item name.
  static void BlueprintBought(engine::World& world, std::string_view itemName, int price);
};

}  // namespace heist
