// The settings-store keys the advertising code reads and writes.
#pragma once

#include <string_view>

namespace heist::keys {

// Present: no interstitial, banner or MREC is requested (rewarded ads still are).
inline constexpr std::string_view removeAds = "removeAds";
// Pending reward flags of the 300 and 600 coin bonuses.
inline constexpr std::string_view RewardedVideo = "RewardedVideo";
inline constexpr std::string_view Rewarded = "Rewarded";
// The chosen career mission, from 0 (analytics names it one higher).
inline constexpr std::string_view Mission = "Mission";
// The player's cash.
inline constexpr std::string_view Coins = "Coins";
// Rewards paid on the ads demo screen.
inline constexpr std::string_view AdsDemoRewards = "AdsDemoRewards";

// The menu's unlocks: 1 once all missions, or everything, were unlocked.
inline constexpr std::string_view Levels = "Levels";
inline constexpr std::string_view Everything = "Everything";
// Free mode opens at 5 or more (the menu's lock marker shows below that).
inline constexpr std::string_view FreeLock = "FreeLock";
inline constexpr int FreeLockOpenAt = 5;

}  // namespace heist::keys
