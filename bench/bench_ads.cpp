// The frame cost of the advertising and analytics services: an idle frame with the
// mediation controller started and a banner and an MREC on screen, and one analytics line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "ads/ad_manager.h"
#include "ads/ads_types.h"
#include "analytics/analytics_types.h"
#include "platform/engine/engine_settings.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/sdk_types.h"

namespace {

// Creates a new, uniquely named directory under the system temp folder. mkdtemp replaces the X's
// inside `pattern` itself, so the path is built from `pattern` after the call; when it fails the
// result is an empty path.
std::filesystem::path tempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "heist-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// A world with its own registry and data folder, built anew for each benchmark function so that
// neither sees the other's state.
struct AdsWorld {
  engine::TypeRegistry registry;
  std::filesystem::path dir = tempDir();
  std::unique_ptr<engine::World> world;
  AdsWorld() {
    engine::registerEngineTypes(registry);
    engine::sdk::registerSdkTypes(registry);
    heist::registerAnalyticsTypes(registry);
    heist::registerAdsTypes(registry);
    world = std::make_unique<engine::World>(registry);
    engine::declareEngineSettings(world->settings());
    engine::sdk::declareSdkSettings(world->settings());
    world->log().setEcho(false);
    world->app().setDataPath(dir);
  }
  ~AdsWorld() {
    // The world goes first, while its data folder still exists.
    world.reset();
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_IdleFrameWithBannerAndMrec(benchmark::State& state) {
  AdsWorld w;
  w.world->createObject("Ads")->addComponent<heist::AD_AppLovin_Admob>();
  // 120 steps of 1/60 s give the controller 2 s of game time before an ad is asked for.
  for (int i = 0; i < 120; ++i) w.world->step(1.0 / 60);
  heist::AdManager::ShowApplovinAdaptiveBanner(heist::AdManager::AdaptiveBannerPosition::Top);
  heist::AdManager::ShowApplovinMREC(heist::AdManager::MRECPosition::BottomRight);
  // One more second, still untimed, keeps the showing of both ads out of the measured frames.
  for (int i = 0; i < 60; ++i) w.world->step(1.0 / 60);
  for (auto _ : state) w.world->step(1.0 / 60);
}
BENCHMARK(BM_IdleFrameWithBannerAndMrec);

void BM_AnalyticsLine(benchmark::State& state) {
  AdsWorld w;
  auto& log = w.world->system<engine::sdk::AnalyticsLog>();
  for (auto _ : state) {
    log.append("ga resource source \"Currency\" 300 \"Rewarded Video\" \"Coins\"");
    // Bounds the log's growth over a long run; the clear is timed too, its cost spread over the
    // thousands of appends between two clears.
    if (log.lines().size() > 10000) log.clear();
  }
}
BENCHMARK(BM_AnalyticsLine);

}  // namespace

BENCHMARK_MAIN();
