/*
 * Checks that two analytics services write their calls as text lines to one shared log, kept in
 * memory and in a file in the data folder. Each call becomes a single line, in call order across
 * both services. The dependency check is tested apart from that: its result comes through a
 * callback on a later frame, chosen by a setting.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/analytics_log.h"
#include "platform/sdk/firebase_analytics_service.h"
#include "platform/sdk/game_analytics_service.h"
#include "platform/sdk/sdk_world.h"

namespace engine::sdk {
namespace {

using fixture::SdkWorld;

TEST(AnalyticsServices, EveryCallIsOneLineInMemoryAndInTheDataFolder) {
  SdkWorld w;
  auto& fb = w->system<FirebaseAnalyticsService>();
  auto& ga = w->system<GameAnalyticsService>();
  fb.logEvent("level_start", "ID", "Career Mode Mission 1");
  fb.logEvent("first_open");
  ga.addDesignEvent("MainMenu:start");
  ga.addProgressionEvent(ProgressionStatus::Start, "Career Mode", "Mission 1", "Start");
  ga.addProgressionEvent(ProgressionStatus::Fail, "Career Mode", "Mission1", "Fail");
  ga.addResourceEvent(ResourceFlow::Source, "Currency", 300, "Rewarded Video", "Coins");
  ga.addResourceEvent(ResourceFlow::Sink, "Currency", 50, "BuyChair", "Coins");
  // Quotes, backslashes and line breaks cannot split a line or end a quoted word early.
  ga.addDesignEvent("Odd \"name\"\\\nx");
  const std::vector<std::string> expected = {
      "firebase level_start ID=\"Career Mode Mission 1\"",
      "firebase first_open",
      "ga design \"MainMenu:start\"",
      "ga progression start \"Career Mode\" \"Mission 1\" \"Start\"",
      "ga progression fail \"Career Mode\" \"Mission1\" \"Fail\"",
      "ga resource source \"Currency\" 300 \"Rewarded Video\" \"Coins\"",
      "ga resource sink \"Currency\" 50 \"BuyChair\" \"Coins\"",
      "ga design \"Odd \\\"name\\\"\\\\ x\"",
  };
  EXPECT_EQ(w->system<AnalyticsLog>().lines(), expected);
  // The file must hold the same lines in the same order, each ended by a newline, including the
  // last.
  std::string file;
  for (auto& l : expected) file += l + "\n";
  EXPECT_EQ(w.readFile("analytics.log"), file);
  EXPECT_EQ(w->system<AnalyticsLog>().count("firebase first_open"), 1);
}

TEST(AnalyticsServices, DependencyResultComesOnALaterFrame) {
  struct Case {
    const char* setting;
    DependencyStatus status;
  };
  const Case cases[] = {{"available", DependencyStatus::Available},
                        {"missing", DependencyStatus::UnavailableMissing},
                        {"nonsense", DependencyStatus::UnavailableOther}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    SdkWorld w;
    w.set(std::string("analytics.firebase-dependencies=") + c.setting);
    bool called = false;
    // This starts as Available, so in the first case only the called flag proves that the callback
    // ran.
    DependencyStatus got = DependencyStatus::Available;
    w->system<FirebaseAnalyticsService>().checkAndFixDependencies([&](DependencyStatus s) {
      called = true;
      got = s;
    });
    EXPECT_FALSE(called);
    w.frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, c.status);
  }
}

TEST(AnalyticsServices, WithoutADataFolderLinesStayInMemory) {
  SdkWorld w;
  // The path is changed before any service is used, so the first line already meets the changed
  // setting.
  w->app().setDataPath("");
  w->system<GameAnalyticsService>().initialize();
  EXPECT_EQ(w->system<AnalyticsLog>().lines(), std::vector<std::string>{"ga initialize"});
}

}  // namespace
}  // namespace engine::sdk
