/*
 * Runs a seven-day reward calendar from two numbers: how many days of the week are claimed and the
 * day number of the last claim. Awake loads them from a JSON file. Claim works out today's day
 * from them, saves the new values and only then tells the listener, so a reward is announced after
 * it is on record. Show builds the panel the first time and later reuses it, with refreshPanel
 * bringing the buttons and marks into line with the two numbers. Dates are kept as day counts, so
 * comparing two days is an integer comparison.
 */
#include "platform/kits/daily_calendar.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/engine/game_object.h"
#include "platform/engine/json_text.h"
#include "platform/engine/whole_file.h"
#include "platform/engine/world.h"
#include "platform/kits/atomic_file.h"
#include "platform/kits/back_key_stack.h"
#include "platform/kits/kit_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

// The year is counted from 1 March, which puts the leap day last. The caller must pass a month in
// 1..12; the day is not checked here. 2024-03-01 gives era 5, yoe 24, doy 0 and doe 8766, so
// 730485 + 8766 - 719468 = 19783.
int daysFromCivil(int y, int m, int d) {
  // Howard Hinnant's days-from-civil algorithm.
  y -= m <= 2;
  // Integer division truncates towards zero, so negative years are shifted to round down: -1
  // becomes -400 / 400 = -1, and yoe stays in 0..399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Five months in a row from March hold 153 days, hence 153 and 5. April is month 1 of that
  // count: (153 + 2) / 5 = 31 days before it.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// On failure dayNumber keeps its old value.
bool parseIsoDate(const std::string& text, int& dayNumber) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // A count of 4 would mean that tail caught a character after the day, so only exactly 3 passes.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
    return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  int n = daysFromCivil(y, m, d);
  // An impossible day runs on into the next month (30 February 2024 becomes 1 March), so the text
  // made from it differs. The same comparison refuses the blanks and signs that sscanf accepts,
  // such as "2024-+3-+5".
  if (isoDate(n) != text) return false;  // 2024-02-30 and the like
  dayNumber = n;
  return true;
}

// The inverse of daysFromCivil. 19783 gives z 739251, era 5, doe 8766, yoe 24 and doy 0, which is
// 2024-03-01.
std::string isoDate(int z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // The leap days are taken out before dividing by 365; otherwise the last days of a long era
  // would land in the following year.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp + (mp < 10 ? 3 : -9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  const int y = yoe + era * 400 + (m <= 2);
  // The widths in the format are minimums. Three ints of up to 11 characters, two dashes and the
  // terminator need 36 bytes.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

namespace {

// An empty entry between commas is kept, because an entry's position is its day: "10, ,30" still
// gives 30 to day 3. Only spaces are trimmed, and a comma at the very end adds no entry.
std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) {
    size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
    out.push_back(a == std::string::npos ? std::string() : part.substr(a, b - a + 1));
  }
  return out;
}

std::filesystem::path calendarFile(World& w) {
  return dataFile(w.app().dataPath(), w.settings().getString("kits-calendar-file"));
}

}  // namespace

void DailyRewardCalendar::Awake() {
  load();
}

// The date source wins over `today`, and `today` over the clock. A `today` that does not parse
// falls through to the clock.
int DailyRewardCalendar::todayNumber() const {
  if (dateSource_) return dateSource_();
  int n = 0;
  if (!today.empty() && parseIsoDate(today, n)) return n;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0. Local time is used, so a new claim opens at the
  // player's own midnight.
  return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int DailyRewardCalendar::rewardValue(int day) const {
  auto values = splitList(world().settings().getString("kits-calendar-rewards"));
  // A list shorter than the week is allowed: the days beyond its end are worth 0.
  if (day < 1 || day > static_cast<int>(values.size())) return 0;
  try {
    return std::stoi(values[static_cast<size_t>(day - 1)]);
  } catch (const std::exception&) {
    // stoi throws both for text without a number and for one too large for an int. The key carries
    // the day, so each bad entry is logged separately.
    world().log().once(
        "calendar-reward:" + std::to_string(day), "kits",
        "kits-calendar-rewards: day " + std::to_string(day) + " is not a whole number");
    return 0;
  }
}

std::string DailyRewardCalendar::picture(int day) const {
  auto pictures = splitList(world().settings().getString("kits-calendar-pictures"));
  return day >= 1 && day <= static_cast<int>(pictures.size())
             ? pictures[static_cast<size_t>(day - 1)]
             : std::string();
}

// Missed days do not reset the week: with 3 claimed, the next is day 4 however long ago the last
// claim was. With 7 claimed it is day 1 again.
int DailyRewardCalendar::claimableDay() const {
  if (lastClaim_ >= 0 && todayNumber() <= lastClaim_)
    return 0;  // claimed today (or the clock went back)
  return claimed_ >= kDays ? 1 : claimed_ + 1;
}

bool DailyRewardCalendar::Claim() {
  int day = claimableDay();
  if (day == 0) return false;
  // A reward paid while the settings store cannot save would be lost when the game ends: the
  // claim stays open, and the panel says why.
  if (world().prefs().writesHeld()) {
    world().log().once("kits:calendar-held", "kits",
                       "calendar claim held: the settings cannot be saved right now");
    showNotice(kHeldNotice);
    return false;
  }
  int oldClaimed = claimed_, oldLast = lastClaim_;
  // save() writes the members themselves, so they must change before it runs; the old values are
  // kept to undo that if it fails.
  claimed_ = day;
  lastClaim_ = todayNumber();
  std::string error;
  if (!save(error)) {
    // Nothing is paid that could not be recorded: the claim stays open.
    claimed_ = oldClaimed;
    lastClaim_ = oldLast;
    world().log().warn("kits", "calendar claim not saved: " + error);
    showNotice(kHeldNotice);
    return false;
  }
  showNotice("");
  refreshPanel();
  // Called last, so a listener that asks for claimedDays() or claimableDay() sees the claim
  // already counted.
  if (listener_) listener_(day, rewardValue(day), picture(day));
  return true;
}

// Does nothing until Show has built the panel. The path must match the object names given there.
void DailyRewardCalendar::showNotice(const std::string& words) {
  GameObject* canvas = panel_.get();
  if (!canvas) return;
  if (Transform* t = canvas->transform().find("CalendarPanel/Notice"))
    if (auto* text = t->gameObject().getComponent<Text>()) text->text = words;
}

// The members are assigned together in the last branch only, so a refused file leaves both at
// their starting values.
void DailyRewardCalendar::load() {
  std::string text, error;
  std::error_code ec;
  const auto file = calendarFile(world());
  // symlink_status does not follow links, so a link to a missing target still goes on to the read
  // and is reported. A file that is simply absent is the normal first run and logs nothing.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  bool ok = kits::readWholeFile(file, text, error, kKitFileMaxBytes);
  if (ok) {
    nlohmann::json j;
    int last = 0;
    std::int64_t c = -1;
    if (!parseJsonText(text, j, error)) {
      ok = false;
    } else if (!j.is_object() || !j.contains("claimedDays") ||
               !j["claimedDays"].is_number_integer() || !j.contains("lastClaim") ||
               !j["lastClaim"].is_string()) {
      ok = false;
      error = "expected {\"claimedDays\": 0..7, \"lastClaim\": \"YYYY-MM-DD\"}";
    } else if (!jsonToInt64(j["claimedDays"], c) || c < 0 || c > kDays) {
      // Checked whole: 4294967297 is out of range, not 1.
      ok = false;
      error = "\"claimedDays\": expected 0..7, got " + jsonBrief(j["claimedDays"]);
    } else if (!parseIsoDate(j["lastClaim"].get<std::string>(), last)) {
      ok = false;
      error = "\"lastClaim\": expected a date YYYY-MM-DD";
    } else {
      claimed_ = static_cast<int>(c);
      lastClaim_ = last;
    }
  }
  // The refused file is not removed here; the next claim that saves writes over the same path.
  if (!ok) world().log().warn("kits", "calendar file " + file.string() + " refused: " + error);
}

bool DailyRewardCalendar::save(std::string& error) const {
  nlohmann::json j{{"version", 1}, {"claimedDays", claimed_}, {"lastClaim", isoDate(lastClaim_)}};
  return kits::writeFileAtomically(calendarFile(world()), j.dump(2) + "\n", error);
}

void DailyRewardCalendar::Show() {
  if (!panel_) {
    GameObject* canvas = kits::makeCanvas(world(), "CalendarCanvas", 800, &gameObject());
    // The screen behind the calendar is dimmed, so no half-hidden button shows round it.
    kits::makeImage(world(), "Dim", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0},
                    Color{0.02f, 0.03f, 0.05f, 0.72f});
    GameObject* panel =
        &kits::makeImage(world(), "CalendarPanel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20},
                         {1500, 660}, Color{0.08f, 0.1f, 0.16f, 1})
             ->gameObject();
    kits::makeText(world(), "Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -60}, {1200, 90},
                   "Daily reward", 56);
    // Between the title and the days: why a claim could not be paid (empty otherwise).
    kits::makeText(world(), "Notice", panel, {0.5f, 1}, {0.5f, 1}, {0, -128}, {1440, 48}, "", 34);
    for (int d = 1; d <= kDays; ++d) {
      // Day 4 sits in the centre, day 1 at -600 and day 7 at 600. Buttons 180 wide at steps of 200
      // leave gaps of 20.
      float x = (static_cast<float>(d) - 4) * 200;
      Button* b = kits::makeButton(world(), "Day" + std::to_string(d), panel, {x, 0}, {180, 300},
                                   "Day " + std::to_string(d));
      // The day's name along the top, leaving the middle to its picture.
      if (Transform* label = b->transform().find("Text")) {
        if (auto* t = label->gameObject().getComponent<Text>()) t->fontSize = 36;
        if (auto* rt = label->gameObject().getComponent<RectTransform>()) {
          rt->anchorMin = {0, 1};
          rt->anchorMax = {1, 1};
          rt->pivot = {0.5f, 1};
          rt->sizeDelta = {0, 60};
          rt->setAnchoredPosition({0, -10});
        }
      }
      // Pictures and reward values are read while the panel is built; refreshPanel does not update
      // them.
      kits::makeImage(world(), "Picture", &b->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30},
                      {120, 120}, Color::white(), picture(d));
      kits::makeText(world(), "Reward", &b->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {170, 50},
                     std::to_string(rewardValue(d)), 36);
      kits::makeImage(world(), "Claimed", &b->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0},
                      Color{0.1f, 0.7f, 0.2f, 0.45f});
      // All days share this handler, since Claim works out the day itself. refreshPanel keeps only
      // the claimable button interactable.
      b->onClick.addListener([this] { Claim(); });
    }
    kits::makeButton(world(), "CloseButton", panel, {0, -255}, {260, 116}, "Close")
        ->onClick.addListener([this] { Hide(); });
    panel_ = canvas;
  }
  panel_->setActive(true);
  // Needed on each opening, because the date may have changed since the panel was last shown.
  refreshPanel();
  // Up over the menu, it is the first thing the back key closes.
  Ref<DailyRewardCalendar> self(this);
  world().system<BackKeyStack>().open(
      *this,
      [self] {
        if (self) self->Hide();
      },
      panel_.get());
}

void DailyRewardCalendar::Hide() {
  if (auto* stack = world().findSystem<BackKeyStack>()) stack->close(*this);
  if (GameObject* p = panel_.get()) p->setActive(false);
}

void DailyRewardCalendar::refreshPanel() {
  GameObject* canvas = panel_.get();
  if (!canvas) return;
  int claimable = claimableDay();
  // A finished week stays marked until the next claim starts a new one.
  bool newWeek = claimed_ >= kDays && claimable == 1;
  for (int d = 1; d <= kDays; ++d) {
    Transform* t = canvas->transform().find("CalendarPanel/Day" + std::to_string(d));
    if (!t) continue;
    // When claimable is 0 no day matches and every button is disabled.
    if (auto* b = t->gameObject().getComponent<Button>()) b->interactable = d == claimable;
    if (Transform* mark = t->find("Claimed"))
      mark->gameObject().setActive(!newWeek && isClaimed(d));
  }
}

}  // namespace engine
