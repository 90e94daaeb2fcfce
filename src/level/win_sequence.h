// The short scene between walking into the exit and the win panel: a camera out on the open
// ground beside the exit watches the getaway van drive off toward it, rising a little, while
// the picture fades to dark, under the caption "Getaway!". It runs on real time, from the moment
// its object is switched on (the exit's win sequence object) for `length` seconds, the time the win
// panel waits. The level's other panels (tutorial, objectives, arrival view, pause) stay away
// meanwhile, and the car parked by the exit ("Getaway car") goes: the van is the car the player
// leaves in.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace heist {

class WinSequence : public engine::Component {
 public:
  HEIST_FIELDS(WinSequence);
  HEIST_FIELD(engine::Ref<engine::GameObject>, view);  // carries the camera that films the getaway
  HEIST_FIELD(engine::Ref<engine::GameObject>, exit);  // what the camera looks at
  HEIST_FIELD(engine::Ref<engine::GameObject>, getaway);  // the van, put at the exit and driven off
  HEIST_FIELD(engine::Ref<engine::Image>, fade);          // full-screen black, faded in at the end
  HEIST_FIELD(engine::Ref<engine::Text>, caption);
  // panels kept away while it plays
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, hide);
  HEIST_FIELD(float, length) = 5;         // seconds of real time
  HEIST_FIELD(float, driveDistance) = 6;  // metres the van covers

  void OnEnable() override;
  void Update() override;

  // Where the scene stands after `t` seconds (0..length): the camera's offset from the exit,
  // the van's distance from it and the fade's alpha. The camera stands on the open ground
  // ahead of the van, low, and rises a little; the fade starts in the last 1.5 s.
  struct Pose {
    engine::Vec3 cameraOffset;
    float drive;
    float alpha;
  };
  Pose poseAt(float t) const;

 private:
  void place(float t);
  void chooseWay();
  float elapsed_ = 0;
  engine::Vec3 centre_{};       // the exit's floor
  engine::Vec3 away_{0, 0, 1};  // the direction the van drives, on the ground
  float drive_ = 6;             // metres it drives: the open ground allows no more
  float open_ = 30;             // metres of open ground that way
};

}  // namespace heist
