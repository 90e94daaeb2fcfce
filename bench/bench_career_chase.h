// A live chase for the frame benchmarks: every alarm of the scene is raised through the
// game's own alarm points, so every guard runs at the player, and the player is moved out
// of reach whenever a guard comes close, to the spot farthest from every guard among the
// spots guards and player started on (floor the guards stood on, so on the walkable map).
// `live()` says whether the level is still being played: no ad holding the game, nobody
// caught, no time-out, no failure screen; it counts the guards walking after the player
// (a guard locked in a room until its alarm stands still, as it does in play).
#pragma once

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "guards/point.h"
#include "level/timer.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/sdk/ad_service.h"
#include "platform/ui/button.h"

namespace bench {

class Chase {
 public:
  // A guard closer than this (metres, on the floor) sends the player away, when a spot is
  // clearly farther; closer than kNear, to the farthest spot in any case (the catch trigger
  // reaches about 1 m).
  static constexpr float kReach = 5.0f;
  static constexpr float kNear = 2.0f;

  explicit Chase(engine::World& w) : world_(w) {}

  // A returning player's game opens with an app-open ad that holds game time (the world is
  // suspended); the player closes it, as this does.
  static void closeAds(engine::World& w) {
    auto* ads = w.findSystem<engine::sdk::AdService>();
    std::string why;
    if (ads && ads->shownFullScreen()) ads->closeShown(why);
  }

  // Starts tonight's job as its player does (the objectives, up from 1.1 s in, hold the
  // level's time while they are read), raises the alarms and records the spots. False when
  // the scene has no player.
  bool begin() {
    if (engine::GameObject* go = world_.find("Panels/ObjectivePanel/StartJob"))
      if (auto* start = go->getComponent<engine::Button>()) start->Press();
    player_ = world_.findWithTag("Player");
    if (!player_) return false;
    spots_.push_back(player_->transform().position());
    world_.forEachObjectOfType<heist::follow>(
        true, [&](heist::follow& f) { spots_.push_back(f.transform().position()); });
    world_.forEachObjectOfType<heist::AiLocomotion>(
        true, [&](heist::AiLocomotion& a) { spots_.push_back(a.transform().position()); });
    engine::Collider* body = player_->getComponent<engine::Collider>();
    if (body)
      world_.forEachObjectOfType<heist::point>(true, [&](heist::point& p) {
        if (p.state == heist::point::State::Player && p.gameObject().activeInHierarchy())
          p.OnTriggerEnter(*body);
      });
    return true;
  }

  // Before a frame: the player leaves when a guard is in reach, and a timed level's clock
  // is wound back before it runs out (a measurement may play longer than the level lasts).
  void keepAway() {
    if (heist::Timer::instance && heist::Timer::instance->currentTime < 60)
      heist::Timer::instance->currentTime += 300;
    if (!player_) return;
    const engine::Vec3 at = player_->transform().position();
    const float nearest = nearestGuard(at);
    closest_ = std::min(closest_, nearest);
    if (nearest >= kReach) return;
    engine::Vec3 best = at;
    float bestDistance = nearest;
    for (const engine::Vec3& s : spots_) {
      const float d = nearestGuard(s);
      if (d > bestDistance) {
        bestDistance = d;
        best = s;
      }
    }
    // A guard standing behind a wall near every spot: staying is as good as moving.
    if (nearest >= kNear && bestDistance < nearest + 1.0f) return;
    best.y = at.y + 0.05f;
    player_->transform().setPosition(best);
    ++moves_;
  }

  // Whether the level is still being played, with the reason when it is not; asked once a
  // frame.
  bool live(std::string& why) const {
    why.clear();
    if (!player_) why = "no player";
    if (world_.suspended()) why = "a full-screen ad holds the game";
    if (world_.time().timeScale == 0)
      why = "the level's time stands still (paused, or a panel read)";
    if (heist::Timer::instance && heist::Timer::instance->is_on) why = "the time ran out";
    int walking = 0;
    world_.forEachObjectOfType<heist::follow>(false, [&](const heist::follow& f) {
      if (f.on) why = "a guard caught the player";
      if (f.failpanel && f.failpanel->activeInHierarchy()) why = "the failure screen is up";
      if (f.agent && f.speed > 0 && f.FollwTransform.get() == player_.get() &&
          f.agent->velocity().length() > 0.1f)
        ++walking;
    });
    world_.forEachObjectOfType<heist::AiLocomotion>(false, [&](const heist::AiLocomotion& a) {
      if (a.on) why = "a guard caught the player";
      if (a.agent && a.agent->velocity().length() > 0.1f) ++walking;
    });
    walking_ = walking;
    if (walking > 0) ++walkingFrames_;
    return why.empty();
  }

  int walking() const { return walking_; }  // guards walking after the player, last asked
  long long walkingFrames() const { return walkingFrames_; }  // frames asked with one walking
  int moves() const { return moves_; }
  float closest() const { return closest_; }
  size_t guards() const { return spots_.empty() ? 0 : spots_.size() - 1; }

 private:
  float nearestGuard(engine::Vec3 at) const {
    float best = FLT_MAX;
    auto check = [&](const engine::GameObject& g) {
      engine::Vec3 d = g.transform().position() - at;
      d.y = 0;
      best = std::min(best, d.length());
    };
    world_.forEachObjectOfType<heist::follow>(
        false, [&](const heist::follow& f) { check(f.gameObject()); });
    world_.forEachObjectOfType<heist::AiLocomotion>(
        false, [&](const heist::AiLocomotion& a) { check(a.gameObject()); });
    return best;
  }

  engine::World& world_;
  engine::Ref<engine::GameObject> player_;
  std::vector<engine::Vec3> spots_;
  int moves_ = 0;
  mutable int walking_ = 0;
  mutable long long walkingFrames_ = 0;
  float closest_ = FLT_MAX;
};

}  // namespace bench
