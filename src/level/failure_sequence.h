// The short scene of a lost level, and the words of the failure screen. Caught: a camera
// turns to the face of the guard who made the catch while its "BUSTED!" caption plays, until
// the failure screen comes; out of time: the failure screen shows the rung-out clock. The
// screen's title says which ("Busted", "Time's up"), the caption never stays over it, and
// the level's other panels (tutorial, objectives, arrival view, pause) stay away while the
// level is lost.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace heist {

class FailureSequence : public engine::Component {
 public:
  HEIST_FIELDS(FailureSequence);
  enum class Cause { None, Caught, TimeUp };

  HEIST_FIELD(engine::Ref<engine::GameObject>, failpanel);
  HEIST_FIELD(engine::Ref<engine::Text>, title);  // the failure screen's title
  // carries the camera that shows the guard's face
  HEIST_FIELD(engine::Ref<engine::GameObject>, view);
  // the failure screen's clock, shown on a time-out
  HEIST_FIELD(engine::Ref<engine::GameObject>, clock);
  // the failure screen's handcuffs, shown on a catch
  HEIST_FIELD(engine::Ref<engine::GameObject>, badge);
  HEIST_FIELD(engine::Ref<engine::Text>, reason);  // the line under the title: what went wrong
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, hide);  // panels kept away while lost

  void Update() override;

  Cause cause() const { return cause_; }
  static const char* titleFor(Cause cause);
  static const char* reasonFor(Cause cause);

 private:
  engine::GameObject* catcher() const;  // the guard whose catch lost the level, or null
  void begin(Cause cause);
  void faceGuard(float seconds);
  Cause cause_ = Cause::None;
  engine::Ref<engine::GameObject> guard_;
  float elapsed_ = 0;
  float framed_ = 0;  // 0..1: how far the face has moved beside the failure screen's card
};

}  // namespace heist
