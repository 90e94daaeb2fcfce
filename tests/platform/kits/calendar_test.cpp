/*
 * Tests the daily reward calendar: date parsing, one claim a day through a seven-day cycle, the
 * saved state and the panel. The fixture supplies today's date from its own counter, so a test
 * moves time by changing a number, and the click listener records each claim as day:value:picture.
 * A second make() in the same test stands for a later session, because the new calendar reads the
 * state the earlier one saved.
 */
#include <fstream>

#include "kits_fixture.h"
#include "platform/kits/daily_calendar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace engine::testing {
namespace {

class CalendarTest : public KitsFixture {
 protected:
  DailyRewardCalendar* make() {
    auto* c = world->createObject("Calendar")->addComponent<DailyRewardCalendar>();
    // Reads the counter at the time of the call, so changing day moves the clock for calendars
    // that already exist.
    c->setDateSource([this] { return day; });
    c->setClickListener([this](int d, int value, const std::string& picture) {
      claims.push_back(std::to_string(d) + ":" + std::to_string(value) + ":" + picture);
    });
    return c;
  }
  int day = daysFromCivil(2025, 3, 1);
  std::vector<std::string> claims;
};

TEST(CalendarDates, IsoDatesParseOnlyRealDays) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Only the exact form YYYY-MM-DD passes: a month without its leading zero or a character after
  // the day is refused. 29 February is valid in 2024, a leap year, and not in 2023.
  for (Case c : {Case{"2024-02-29", true}, Case{"2023-02-29", false}, Case{"2025-12-31", true},
                 Case{"2025-13-01", false}, Case{"2025-1-01", false}, Case{"2025-01-01x", false},
                 Case{"", false}}) {
    int n = 0;
    EXPECT_EQ(parseIsoDate(c.text, n), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(isoDate(n), c.text);
    }
  }
  EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
}

TEST_F(CalendarTest, OneClaimPerCalendarDayInOrderAndTheWeekStartsAgain) {
  DailyRewardCalendar* cal = make();
  ASSERT_TRUE(cal->Claim());
  EXPECT_FALSE(cal->Claim());  // same day
  // Zero means there is nothing to claim today.
  EXPECT_EQ(cal->claimableDay(), 0);
  day += 3;  // days skipped still give the next day of the calendar
  ASSERT_TRUE(cal->Claim());
  EXPECT_EQ(claims, (std::vector<std::string>{"1:100:coins_small", "2:150:coins_small"}));
  // Two days are claimed already, so five more reach day 7.
  for (int i = 0; i < 5; ++i) {
    ++day;
    ASSERT_TRUE(cal->Claim());
  }
  EXPECT_EQ(claims.back(), "7:500:chest");
  EXPECT_EQ(cal->claimedDays(), 7);
  ++day;
  // The finished week still counts as 7 claimed until the next claim, which starts again at day 1
  // and sets the count to 1.
  EXPECT_EQ(cal->claimableDay(), 1);
  ASSERT_TRUE(cal->Claim());
  EXPECT_EQ(claims.back(), "1:100:coins_small");
  EXPECT_EQ(cal->claimedDays(), 1);
  // A clock set back gives nothing.
  day -= 10;
  EXPECT_FALSE(cal->Claim());
}

TEST_F(CalendarTest, StateSurvivesInItsOwnFileAndADamagedFileStartsAfresh) {
  make()->Claim();
  DailyRewardCalendar* again = make();  // a later session reads the file
  EXPECT_EQ(again->claimedDays(), 1);
  EXPECT_FALSE(again->Claim());
  ++day;
  EXPECT_TRUE(again->Claim());
  EXPECT_EQ(claims.back(), "2:150:coins_small");

  auto file = dataDir / world->settings().getString("kits-calendar-file");
  // Nesting this deep could exhaust the stack of a reader that recurses once per bracket.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Each text must be refused as a whole: 9 is more than the seven days, "yesterday" is no date,
  // and 1e400 is beyond a double.
  for (const std::string& bad :
       {std::string("{\"claimedDays\": 9, \"lastClaim\": \"2025-03-01\"}"), std::string("not json"),
        std::string("{\"claimedDays\": 2, \"lastClaim\": \"yesterday\"}"),
        // 2^32 + 1 once read as 1
        std::string("{\"claimedDays\": 4294967297, \"lastClaim\": \"2025-03-01\"}"),
        std::string("{\"claimedDays\": 1e400, \"lastClaim\": \"2025-03-01\"}"), deep}) {
    SCOPED_TRACE(bad.substr(0, 60));
    { std::ofstream(file) << bad; }
    // Cleared so that the message about the previous bad file cannot satisfy the check below.
    world->log().clear();
    DailyRewardCalendar* fresh = make();
    EXPECT_EQ(fresh->claimedDays(), 0);
    EXPECT_TRUE(world->log().contains("kits: calendar file"));
  }
}

TEST_F(CalendarTest, ThePanelMarksClaimedDaysAndOnlyTodaysButtonWorks) {
  DailyRewardCalendar* cal = make();
  cal->Show();
  frames(1);
  auto button = [&](int d) {
    return cal->panel()
        ->transform()
        .find("CalendarPanel/Day" + std::to_string(d))
        ->gameObject()
        .getComponent<Button>();
  };
  auto marked = [&](int d) {
    return button(d)->transform().find("Claimed")->gameObject().activeSelf();
  };
  // The panel stands over the menu's buttons: opaque, so their words never show through.
  auto* sheet = cal->panel()->transform().find("CalendarPanel")->gameObject().getComponent<Image>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->color.a, 1.0f);
  EXPECT_TRUE(button(1)->interactable);
  EXPECT_FALSE(button(2)->interactable);
  // The press goes through the same listener as Claim(), so the claim shows up in claims.
  button(1)->Press();
  EXPECT_EQ(claims.size(), 1u);
  EXPECT_TRUE(marked(1));
  EXPECT_FALSE(marked(2));
  EXPECT_FALSE(button(1)->interactable);
  button(2)->Press();  // not today's: nothing happens
  EXPECT_EQ(claims.size(), 1u);
}

}  // namespace
}  // namespace engine::testing
