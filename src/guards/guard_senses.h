// A guard's eyes, ears and memory. A few times a second (staggered across guards) it looks
// for the player (a cone ahead, a wider and shorter side view, a sense at arm's length, all
// scaled by the player's visibility and stopped by walls, closed doors and tall furniture)
// and listens to the noises made since its last look (damped by a wall or a closed door on
// the way). What it finds raises its awareness; the state that follows decides what the
// guard does: Unaware, it keeps its round or stands and looks about; Suspicious, it stops and
// turns toward what it noticed; Searching, it walks to the last place it knew, looks round
// and gives up, going back more watchful; Alert, it chases the player with its `follow` and
// the mission's alarm sounds (at once, or when the guard has run to it, as the map says).
// Out of sight and out of the light long enough, an Alert guard loses the player and
// searches. A guard whose alarm the player tripped by walking into it is the alarm's chase,
// which this leaves alone.
#pragma once

#include <cstdint>

#include "guards/awareness.h"
#include "guards/sense_tuning.h"
#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class FirstPersonController;
}  // namespace engine

namespace heist {

class follow;
class point;
class PlayerVisibility;
class GuardRound;

class GuardSenses : public engine::Component {
 public:
  HEIST_FIELDS(GuardSenses);
  using State = SenseState;
  enum class AlarmMode { AtOnce = 0, WhenReached = 1, Never = 2 };

  HEIST_FIELD(float, awareness) = 0;  // 0..1
  HEIST_FIELD(State, state) = State::Unaware;
  // metres for a fully visible player ahead; 0: the setting's (12)
  HEIST_FIELD(float, sightRange) = 0;
  HEIST_FIELD(float, sightAngle) = 0;  // degrees, the whole cone; 0: the setting's (90)
  // after a search that found nothing: sees wider, notices faster
  HEIST_FIELD(bool, watchful) = false;
  HEIST_FIELD(float, eyeHeight) = 1.6f;
  HEIST_FIELD(float, walkSpeed) = 1.2f;    // m/s back to its post
  HEIST_FIELD(float, searchSpeed) = 1.8f;  // m/s to the last place it knew
  HEIST_FIELD(float, chaseSpeed) = 3.0f;   // m/s after the player: a walking player cannot shake it
  HEIST_FIELD(float, lookAbout) = 50;      // degrees either side a standing guard turns to look
  HEIST_FIELD(float, turnRate) = 140;      // degrees a second it turns on the spot
  HEIST_FIELD(AlarmMode, alarm) = AlarmMode::AtOnce;
  // Another component (free mode's Patrol) walks the guard while it is Unaware: the senses
  // leave it be until they notice something, and hand it back when they give up.
  HEIST_FIELD(bool, walkedByBeat) = false;
  // found at the start: the point whose guard it is
  HEIST_FIELD(engine::Ref<heist::point>, alarmPoint);
  HEIST_FIELD(engine::Vec3, lastKnown);  // where it last saw or heard something

  void Awake() override;
  void Start() override;
  void Update() override;

  // The alarm the player tripped by walking into it: the alarm's own chase from now on.
  void alarmTripped();
  bool tripped() const { return tripped_; }
  // Looks and listens now (the test's way; the frame does it on its own schedule).
  void look();
  const Awareness& mind() const { return mind_; }
  const SenseTuning& tuning() const { return tuning_; }
  // The player's place as its eyes find it (the face); none without a player.
  bool playerTarget(engine::Vec3& out) const;

 private:
  void listen(float& heard);
  float see();
  void act(float dt);
  void standAndFace(float yawDegrees, float dt);
  void walkTo(engine::Vec3 where, float speed);
  void chase(engine::GameObject* target, float speed);
  void raiseAlarm();
  float yaw() const;
  void faceTheRoom();
  // A standing guard's look about: ahead, to one side, ahead, to the other, a few seconds each.
  float lookAboutYaw(float seconds) const;

  SenseTuning tuning_;
  Awareness mind_;
  engine::Ref<heist::follow> follow_;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::GameObject> player_;
  engine::Ref<PlayerVisibility> visibility_;
  engine::Ref<engine::FirstPersonController> controller_;
  engine::Ref<GuardRound> round_;
  engine::Vec3 home_;
  float homeYaw_ = 0;
  float wait_ = 0;      // seconds to the next look
  float lastLook_ = 0;  // game time of the last look
  std::uint32_t heardUpTo_ = 0;
  bool tripped_ = false;
  bool alarmRaised_ = false;
  bool steering_ = false;         // it set the follow's target and speed itself
  State acted_ = State::Unaware;  // the state the last action was for
  float stateTime_ = 0;           // seconds in the current action
  float stuckTime_ = 0;
  engine::Vec3 lastPos_;
  bool standing_ = false;  // on its round, stopped at a point
  float lookBase_ = 0;     // the way it faced when it stopped there
};

}  // namespace heist
