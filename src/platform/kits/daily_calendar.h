// The daily reward calendar: seven days, each with a reward value and a picture (the
// "kits-calendar-rewards" and "kits-calendar-pictures" settings, comma-separated). One day can
// be claimed per calendar day, in order; after the seventh the week starts again. Claimed days
// are marked. The state is its own file in the data folder ("kits-calendar-file"), replaced
// atomically; a damaged file is refused with a log line and the calendar starts afresh.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

// A calendar day as a count of days since 1970-01-01.
int daysFromCivil(int year, int month, int day);
// "YYYY-MM-DD" to a day count; false when it is not a real date.
bool parseIsoDate(const std::string& text, int& dayNumber);
std::string isoDate(int dayNumber);

class DailyRewardCalendar : public Component {
 public:
  HEIST_FIELDS(DailyRewardCalendar);
  using ClickListener =
      std::function<void(int dayNumber, int rewardValue, const std::string& picture)>;
  static constexpr int kDays = 7;

  // "YYYY-MM-DD" to use as today (tests, automation); empty: the local clock.
  HEIST_FIELD(std::string, today);

  void Awake() override;

  void setClickListener(ClickListener listener) { listener_ = std::move(listener); }
  // Replaces the clock: returns today's day number.
  void setDateSource(std::function<int()> source) { dateSource_ = std::move(source); }

  int rewardValue(int dayNumber) const;  // 1..7
  std::string picture(int dayNumber) const;
  int claimedDays() const { return claimed_; }  // days of this week claimed, 0..7
  bool isClaimed(int dayNumber) const { return dayNumber >= 1 && dayNumber <= claimed_; }
  // The day that can be claimed today, or 0 when today's claim is done.
  int claimableDay() const;
  // Claims today's day: saves, marks it and calls the listener. False when nothing can be
  // claimed today, or when it could not be saved (the calendar's file, or the settings store
  // that would receive the reward): the claim then stays open and the panel says so.
  bool Claim();
  static constexpr const char* kHeldNotice =
      "Your reward waits: the game cannot save now (is the disk full?). Claim it later.";

  void Show();
  void Hide();
  GameObject* panel() const { return panel_.get(); }

 private:
  int todayNumber() const;
  void load();
  bool save(std::string& error) const;
  void refreshPanel();
  void showNotice(const std::string& words);

  ClickListener listener_;
  std::function<int()> dateSource_;
  int claimed_ = 0;
  int lastClaim_ = -1;  // day number of the last claim; -1 never
  Ref<GameObject> panel_;
};

}  // namespace engine
