/*
 * Turns game moments into calls on two analytics services. GameAnalytics calls go through ga(),
 * which gives null until the player has accepted, so its callers test the pointer and otherwise
 * send nothing; Firebase calls go to the live FBAnalytics instance. The coin events share coins(),
 * and the mission names are built on shownNumber(). No state is kept here, so consent is asked
 * again for each event.
 */
#include "analytics/analytics_events.h"

#include <cstdint>

#include "analytics/consent.h"
#include "analytics/fb_analytics.h"
#include "platform/engine/world.h"
#include "platform/sdk/game_analytics_service.h"

namespace heist {

namespace {

using engine::sdk::GameAnalyticsService;
using engine::sdk::ProgressionStatus;
using engine::sdk::ResourceFlow;

// The GameAnalytics door, or none when the player has not accepted the privacy notice (the
// Firebase events check the answer in FBAnalytics).
GameAnalyticsService* ga(engine::World& w) {
  return Consent::analyticsAllowed(w) ? &w.system<GameAnalyticsService>() : nullptr;
}

// The amount is passed on as given, with no change of sign: flow alone tells coins earned (Source)
// from coins spent (Sink).
void coins(engine::World& w, ResourceFlow flow, int amount, std::string_view itemType) {
  if (auto* g = ga(w)) g->addResourceEvent(flow, "Currency", amount, itemType, "Coins");
}

// Reports show the mission counted from 1; in 64 bits, so a stored number at the top of the
// range does not wrap to a negative one.
std::string shownNumber(int mission) {
  return std::to_string(std::int64_t{mission} + 1);
}

}  // namespace

std::string AnalyticsEvents::careerMission(int mission) {
  return "Career Mode Mission " + shownNumber(mission);
}

std::string AnalyticsEvents::careerMissionNoSpace(int mission) {
  return "Career Mode Mission" + shownNumber(mission);
}

// Only builds the id; sending it takes a call to Design. The colons split it into levels, here
// Career, Ghost and Mission5 for mission 4.
std::string AnalyticsEvents::careerGhost(int mission) {
  return "Career:Ghost:Mission" + shownNumber(mission);
}

// The two sends are independent: with no live FBAnalytics only level_start is skipped.
void AnalyticsEvents::LevelStarted(engine::World& world, int mission) {
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->LevelStart(careerMission(mission));
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Start, "Career Mode",
                           "Mission " + shownNumber(mission), "Start");
}

// Sends the GameAnalytics half of a win; the Firebase half waits for LevelWinEnds, so a sequence
// cut short in between reports only this one.
void AnalyticsEvents::LevelWinBegins(engine::World& world, int mission) {
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Complete, "Career Mode",
                           "Mission" + shownNumber(mission), "Complete");
}

// The world goes unused because FBAnalytics checks consent against its own.
void AnalyticsEvents::LevelWinEnds(engine::World& /*world*/, int mission) {
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->LevelComplete(careerMission(mission));
}

void AnalyticsEvents::LevelFailed(engine::World& world, int mission) {
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Fail, "Career Mode", "Mission" + shownNumber(mission),
                           "Fail");
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->LevelFail(careerMissionNoSpace(mission));
}

void AnalyticsEvents::Design(engine::World& world, std::string_view eventId) {
  if (auto* g = ga(world)) g->addDesignEvent(eventId);
}

void AnalyticsEvents::RewardedVideoCoins(engine::World& world, int amount) {
  coins(world, ResourceFlow::Source, amount, "Rewarded Video");
}

void AnalyticsEvents::DailyRewardCoins(engine::World& world, int amount) {
  coins(world, ResourceFlow::Source, amount, "Daily Reward");
}

void AnalyticsEvents::CashCoins(engine::World& world, int amount) {
  coins(world, ResourceFlow::Source, amount, "Cash");
}

void AnalyticsEvents::LootSold(engine::World& world, std::string_view itemName, int amount) {
  // A literal and a string_view cannot be joined with +, hence the copy into a std::string. No
  // separator is added: "Ring" gives "SellRing".
  coins(world, ResourceFlow::Source, amount, "Sell" + std::string(itemName));
}

void AnalyticsEvents::BlueprintBought(engine::World& world, std::string_view itemName, int price) {
  coins(world, ResourceFlow::Sink, price, "Buy" + std::string(itemName));
}

}  // namespace heist
