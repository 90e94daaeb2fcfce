#include "guards/follow.h"

#include "guards/bust_sequence.h"
#include "guards/camera_shake.h"
#include "guards/chase_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace heist {

void follow::Awake() {
  agent = gameObject().getComponent<engine::NavMeshAgent>();
  canvas = world().findWithTag("Con");
  FollwTransform = world().findWithTag("Player");
}

void follow::OnEnable() {
  // A guard left disabled in the scene wakes without running routines: its lookup then
  // runs when an alarm point switches it on.
  if (!lookupDone_) startRoutine(find());
}

engine::Routine follow::find() {
  co_await engine::WaitForSeconds{0.1f};
  canvas2 = world().findWithTag("Con2");
  soundAudio = sceneAudioSources(world());
  lookupDone_ = true;
}

void follow::Update() {
  if (destinationCheckDue(timer, world().time().deltaTime) && FollwTransform && agent) {
    const engine::Vec3 target = FollwTransform->transform().position();
    if (destinationNeedsMove(target, agent->destination(), maxDistance))
      agent->setDestination(target);
  }
  if (agent) agent->speed = speed;
  // A hidden display keeps its reference; only a missing one is looked up again.
  if (!canvas) canvas = world().findWithTag("Con");
  if (!canvas2) canvas2 = world().findWithTag("Con2");
  if (pending_.due(world(), gameObject())) catchPlayer();
}

void follow::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // A closed door or a wall between them: no catch until the way is clear.
  if (catchBlocked(world(), gameObject(), other.gameObject())) {
    pending_.player = &other.gameObject();
    return;
  }
  catchPlayer();
}

void follow::OnTriggerExit(engine::Collider& other) {
  if (pending_.player.get() == &other.gameObject()) pending_.player = {};
}

void follow::catchPlayer() {
  speed = 0;  // the guard stops from its next frame
  hideIfSet(canvas);
  hideIfSet(canvas2);
  if (!on) {
    Busted();
    on = true;
  }
}

void follow::Busted() {
  CameraShake::shakeAll(world());  // the player's view jolts at the catch
  if (busted) playBustedCaption(*busted);
  startRoutine(failure());
}

engine::Routine follow::failure() {
  co_await engine::WaitForSeconds{kFailureDelaySeconds};
  showFailure(failpanel.get(), soundAudio, Failsound.get());
}

}  // namespace heist
