// The daily reward calendar's file, read as the calendar reads it when it wakes.
#include "fuzz_world.h"
#include "platform/kits/daily_calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto world = fuzz::makeWorld();
  std::filesystem::create_directories(world->app().dataPath());
  fuzz::writeFile(world->app().dataPath() / world->settings().getString("kits-calendar-file"),
                  fuzz::asText(data, size));
  auto* calendar = world->createObject("Calendar")->addComponent<engine::DailyRewardCalendar>();
  calendar->today = "2026-12-24";
  const int claimed = calendar->claimedDays();
  if (claimed < 0 || claimed > engine::DailyRewardCalendar::kDays) std::abort();
  world->step(1.0 / 60);
  return 0;
}
