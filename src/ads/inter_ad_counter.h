// An on-screen countdown to an ad break: while its object is active it counts down from its
// length, asks for an interstitial when it runs out, rests 2 s and starts again. With a
// length of T seconds the first request comes T + 1 s after activation and the next ones
// every T + 3 s. Each activation starts from the full length; deactivation stops it. The
// text always shows at least two digits (09 … 00).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
}

namespace heist {

class InterADCounter : public engine::Component {
 public:
  HEIST_FIELDS(InterADCounter);
  // The menu scenes, where the countdown asks once and stops.
  static constexpr std::string_view kMenuScene = "Main Menu";
  static constexpr std::string_view kMainMenuScene = "MainMenu";

  HEIST_FIELD(int, counterValue) = 0;  // seconds left; the scene's value is the countdown length
  HEIST_FIELD(int, tempCount) = 0;     // the countdown length, copied from counterValue at creation
  HEIST_FIELD(engine::Ref<engine::Text>, counterText);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // "15", "09", "00": what the text shows for `seconds` left.
  static std::string display(int seconds);

 private:
  engine::Routine Countdown();
  void show();
};

}  // namespace heist
