/*
 * Turns game events into calls on two analytics services. Progression, design and coin events go
 * to GameAnalytics through ga, which yields null without consent; level events also go to Firebase
 * through the FBAnalytics instance and are skipped when there is none. Mission numbers come in
 * counted from zero and go out counted from one.
 */
#include "analytics/analytics_events.h"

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
  // Consent is asked for at every event, so a changed answer counts from the next one, and the
  // service is not even looked up before it is allowed.
  return Consent::analyticsAllowed(w) ? &w.system<GameAnalyticsService>() : nullptr;
}

// The flow tells earning from spending, so a price is passed on without a change of sign.
void coins(engine::World& w, ResourceFlow flow, int amount, std::string_view itemType) {
  if (auto* g = ga(w)) g->addResourceEvent(flow, "Currency", amount, itemType, "Coins");
}

}  // namespace

std::string AnalyticsEvents::careerMission(int mission) {
  return "Career Mode Mission " + std::to_string(mission + 1);
}

// The spacing is part of the event's name: mission 0 gives "Career Mode Mission1" here and "Career
// Mode Mission 1" above. LevelFailed uses this form.
std::string AnalyticsEvents::careerMissionNoSpace(int mission) {
  return "Career Mode Mission" + std::to_string(mission + 1);
}

void AnalyticsEvents::LevelStarted(engine::World& world, int mission) {
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->LevelStart(careerMission(mission));
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Start, "Career Mode",
                           "Mission " + std::to_string(mission + 1), "Start");
}

// A win is reported in two halves: this one tells GameAnalytics and LevelWinEnds tells Firebase,
// so both must be called for a win to reach both services.
void AnalyticsEvents::LevelWinBegins(engine::World& world, int mission) {
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Complete, "Career Mode",
                           "Mission" + std::to_string(mission + 1), "Complete");
}

void AnalyticsEvents::LevelWinEnds(engine::World& /*world*/, int mission) {
  if (FBAnalytics* fb = FBAnalytics::Instance.get()) fb->LevelComplete(careerMission(mission));
}

void AnalyticsEvents::LevelFailed(engine::World& world, int mission) {
  if (auto* g = ga(world))
    g->addProgressionEvent(ProgressionStatus::Fail, "Career Mode",
                           "Mission" + std::to_string(mission + 1), "Fail");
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

// The item name is joined without a space: "Ring" is sent as "SellRing".
void AnalyticsEvents::LootSold(engine::World& world, std::string_view itemName, int amount) {
  coins(world, ResourceFlow::Source, amount, "Sell" + std::string(itemName));
}

void AnalyticsEvents::BlueprintBought(engine::World& world, std::string_view itemName, int price) {
  coins(world, ResourceFlow::Sink, price, "Buy" + std::string(itemName));
}

}  // namespace heist
