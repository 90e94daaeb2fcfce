// What the player is shown of the guards' senses, on the display it sits under (the career
// display): over each guard a "?" with a bar that fills as it grows suspicious and a red "!"
// once it is Alert; at the screen's edge an arrow toward a guard out of view that is
// becoming aware; a rising sound for each step up (Suspicious, Searching, Alert); and a small
// light meter of the player's own visibility. Sized in reference pixels for a phone held
// sideways (the words at least 31 px at 2400×1080). Built once when the level starts, moved
// every frame, nothing allocated after that.
#pragma once

#include <cstddef>
#include <vector>

#include "guards/awareness.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace heist {

class GuardSenses;
class PlayerVisibility;

class StealthHud : public engine::Component {
 public:
  HEIST_FIELDS(StealthHud);
  HEIST_FIELD(float, markHeight) = 2.3f;  // metres above a guard's feet where its mark floats
  // reference pixels between an edge arrow and the screen's edge
  HEIST_FIELD(float, edgeMargin) = 70;
  // reference pixels kept clear at the top: the banner ad, the chase's plate
  HEIST_FIELD(float, topClear) = 260;
  HEIST_FIELD(float, awareFrom) = 0.04f;  // awareness from which a guard out of view gets an arrow
  HEIST_FIELD(engine::Ref<engine::GameObject>, meter);  // the light meter (made at the start)

  void Start() override;
  void LateUpdate() override;

  // The sound each step up plays, by the state reached (Suspicious, Searching, Alert).
  static const char* stepSound(SenseState s);

 private:
  struct Mark {
    engine::Ref<GuardSenses> guard;
    engine::Ref<engine::GameObject> root, arrow;
    engine::Ref<engine::Text> sign;
    engine::Ref<engine::Image> bar, barBack, arrowImage;
    SenseState last = SenseState::Unaware;
    int arrowSide = -1;
    bool fresh = true;  // made this frame, not yet started
  };
  void build();
  void buildMeter();
  void addMarks();
  void place(Mark& m, engine::Camera* cam, engine::Vec2 screen, float scale);
  engine::Camera* camera();

  std::vector<Mark> marks_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Image> meterFill_;
  engine::Ref<engine::Text> meterLabel_;
  engine::Ref<PlayerVisibility> visibility_;
  engine::Ref<engine::AudioSource> steps_[3];
  bool built_ = false;
  size_t guardsSeen_ = 0;
};

}  // namespace heist
