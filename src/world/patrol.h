// A guard on a beat: walks its `follow` round the points named `route`, in turn round their
// middle, until it sees the player within `sight` metres with no wall between; then it runs
// after the player, and goes back to its beat once the player is `giveUp` metres away.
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

class Patrol : public engine::Component {
 public:
  HEIST_FIELDS(Patrol);
  HEIST_FIELD(std::string, route);        // the name its beat's points share
  HEIST_FIELD(float, walkSpeed) = 1.6f;   // metres per second on the beat
  HEIST_FIELD(float, chaseSpeed) = 3.5f;  // after the player
  HEIST_FIELD(float, sight) = 8;          // metres it sees the player at
  HEIST_FIELD(float, giveUp) = 16;        // metres at which a chase ends
  HEIST_FIELD(float, reached) = 1.0f;     // metres from a point that count as there
  HEIST_FIELD(int, geometryLayer) = 9;    // what blocks its view (walls)
  HEIST_FIELD(bool, chasing) = false;
  HEIST_FIELD(int, next) = 0;  // the point it walks to
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, points);

  void Start() override;
  void Update() override;

  // Whether the guard at `eye` sees `target`: near enough and no wall between.
  bool sees(engine::Vec3 eye, engine::Vec3 target) const;

 private:
  void collect();
};

}  // namespace heist
