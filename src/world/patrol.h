// A watchman on a beat: walks its `follow` round the points named `route`, in turn round their
// middle, while its senses (a GuardSenses on the same object, the house guards' own eyes and
// ears: light, posture, noise and walls all count) have noticed nothing. Once they notice
// the player they take over: it stops and turns to look, walks to search, or runs after the
// player at `chaseSpeed` and catches on contact; after a search that found nothing it goes
// back to its beat where it left it, more watchful.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace heist {

class follow;
class GuardSenses;

class Patrol : public engine::Component {
 public:
  HEIST_FIELDS(Patrol);
  HEIST_FIELD(std::string, route);        // the name its beat's points share
  HEIST_FIELD(float, walkSpeed) = 1.6f;   // metres per second on the beat
  HEIST_FIELD(float, chaseSpeed) = 3.5f;  // after the player
  HEIST_FIELD(float, reached) = 1.0f;     // metres from a point that count as there
  HEIST_FIELD(bool, chasing) = false;     // its senses are after the player (Alert)
  HEIST_FIELD(int, next) = 0;             // the point it walks to
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, points);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void collect();
  engine::Ref<GuardSenses> senses_;
};

}  // namespace heist
