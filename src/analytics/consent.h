// The player's answer to the privacy notice. It is kept in the settings store under
// "PrivacyPolicySet": 1 accepted, 2 declined; absent (or any other value) means not answered
// yet, and nothing that collects or sends may start. Accepting lets the analytics services
// collect and the ad service personalise; declining keeps analytics off and asks for
// non-personalised ads. The menu can change the answer at any time; the services follow it
// within a frame.
#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace heist {

enum class ConsentAnswer { None, Accepted, Declined };

struct Consent {
  static constexpr std::string_view Key = "PrivacyPolicySet";
  static constexpr int AcceptedValue = 1;
  static constexpr int DeclinedValue = 2;

  static ConsentAnswer answer(engine::World& world);
  static bool answered(engine::World& world) { return answer(world) != ConsentAnswer::None; }
  // Analytics events go out only after an Accept.
  static bool analyticsAllowed(engine::World& world) {
    return answer(world) == ConsentAnswer::Accepted;
  }
  static void record(engine::World& world, ConsentAnswer answer);
};

// Remembers the last answer a component acted on, so it acts once per change.
class ConsentWatch {
 public:
  // True when the answer differs from the one last seen; `now` is the current answer.
  bool changed(engine::World& world, ConsentAnswer& now);

 private:
  ConsentAnswer seen_ = ConsentAnswer::None;
};

}  // namespace heist
