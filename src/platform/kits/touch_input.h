// The touch kit: the platform's back key (the back button on a phone, Escape on a desktop),
// reported only in the frame it was pressed, and whether the screen is being touched.
#pragma once

namespace engine {

class World;

class TouchInput {
 public:
  static bool backKeyPressed(World& world);
  static bool touching(World& world);
};

}  // namespace engine
