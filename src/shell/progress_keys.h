// Every key the game keeps in the settings store, in one place. Fixed keys are literals;
// the per-mission keys are a prefix followed by the mission number in decimal; loot counts,
// furniture stock and ownership use an object's name as the key (data, never code).
// All values are signed 32-bit integers read with the default 0.
#pragma once

#include <string>
#include <string_view>

namespace heist::keys {

// Start-up and menus.
inline constexpr std::string_view PrivacyPolicySet = "PrivacyPolicySet";  // 1 accepted, 2 declined
inline constexpr std::string_view Mission = "Mission";                    // chosen mission, from 0
inline constexpr std::string_view Coins = "Coins";                        // cash balance
inline constexpr std::string_view Cash = "Cash";          // carried "Cash" items not yet converted
inline constexpr std::string_view FreeLock = "FreeLock";  // free mode open at 5 or more
inline constexpr std::string_view SafehouseOpen = "t9";   // safehouse lock hidden when not 0
inline constexpr std::string_view RemoveAds = "removeAds";  // presence: no paid-off ads
inline constexpr std::string_view Levels = "Levels";
inline constexpr std::string_view Everything = "Everything";
inline constexpr std::string_view SoundOff = "S_On";  // 1 = muted (despite the name)
inline constexpr std::string_view Graphic = "Graphic";
inline constexpr std::string_view Avatar = "Avatar";
inline constexpr std::string_view SelectedHouse = "selectedHouse";
inline constexpr std::string_view SelectedSofa = "selectedsofa";
inline constexpr std::string_view SelectedSingleSofa = "selectedsinglesofa";
inline constexpr std::string_view SelectedChair = "selectedchair";
inline constexpr std::string_view SelectedTable = "selectedtable";
inline constexpr std::string_view SelectedRug = "selectedRug";
inline constexpr std::string_view SelectedBean = "selectedbean";
inline constexpr std::string_view WinAd = "WinAd";  // an interstitial owed at edit mode

// Pending reward flags (written 1 before a rewarded ad is asked for, 0 once paid).
inline constexpr std::string_view RewardedVideo = "RewardedVideo";  // +300
inline constexpr std::string_view Rewarded = "Rewarded";            // +600
inline constexpr std::string_view SafeHouseUnlock = "SafeHouseUnlock";
inline constexpr std::string_view FreeModeUnlock = "FreeModeUnlock";
inline constexpr std::string_view LockpickSkip = "Lockpick";
inline constexpr std::string_view KingdomSkip = "Kingdom";
inline constexpr std::string_view DialpadSkip = "Dialpad";
inline constexpr std::string_view SafeSkip = "Safe";

// Tutorials and tips dismissed.
inline constexpr std::string_view BlackMarketTutorial = "t1";
inline constexpr std::string_view EditCamTutorial = "t3";
inline constexpr std::string_view HintTutorial = "t4";
inline constexpr std::string_view EditTip = "t5";
inline constexpr std::string_view HintTip = "t7";

// Per-mission prefixes.
inline constexpr std::string_view OwnLevelPrefix = "OwnLevel";  // 1 = mission open
inline constexpr std::string_view StarPrefix = "star";          // stars of the last win
inline constexpr std::string_view GhostPrefix = "ghost";        // 1: won unseen once

// Reward amounts tied to the flags above, and the value of one carried "Cash" item.
inline constexpr int RewardedVideoCoins = 300;
inline constexpr int RewardedCoins = 600;
inline constexpr int CoinsPerCash = 200;

// How many missions the career has, numbered from 0. The mission tables (level/mission_items,
// level/objective_texts) have one row a mission and fail to compile otherwise; each mission
// has its map, assets/levels/mission_NN.map, and a setup in the career scene (tests/maps
// checks both).
inline constexpr int CareerMissions = 17;

// "OwnLevel12", "star0": the prefix and the number in decimal with no leading zeros.
inline std::string numbered(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);
  return key;
}

}  // namespace heist::keys
