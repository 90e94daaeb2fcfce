/*
 * Sends a guard after the player and fails the run on contact. Update steers the agent and polls a
 * catch that was put off; OnTriggerEnter either catches at once or leaves the player in pending_
 * while the way is blocked. Both paths meet in catchPlayer, where `on` lets the failure sequence
 * start a single time.
 */
#include "guards/ai_locomotion.h"

#include "guards/bust_sequence.h"
#include "guards/camera_shake.h"
#include "guards/chase_rules.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace heist {

void AiLocomotion::Awake() {
  if (instance) return;
  instance = this;
  agent = gameObject().getComponent<engine::NavMeshAgent>();
  animator = gameObject().getComponent<engine::Animator>();
  startRoutine(find());
}

engine::Routine AiLocomotion::find() {
  // Until this short wait is over playerTransform may be unset; Update then looks for the player
  // itself.
  co_await engine::WaitForSeconds{0.1f};
  engine::World& w = world();
  playerTransform = w.findWithTag("Player");
  canvas2 = w.findWithTag("Con2");
  soundAudio = sceneAudioSources(w);
  engine::GameObject* fail = w.find("Fail");
  Failsound = fail ? fail->getComponent<engine::AudioSource>() : nullptr;
}

void AiLocomotion::Update() {
  // The path is renewed only when the timer is due and the target differs enough from the agent's
  // present destination.
  if (destinationCheckDue(timer, world().time().deltaTime)) {
    if (playerTransform && agent) {
      const engine::Vec3 target = playerTransform->transform().position();
      if (destinationNeedsMove(target, agent->destination(), maxDistance))
        agent->setDestination(target);
    } else if (!playerTransform) {
      // Stands still until a player exists.
      playerTransform = world().findWithTag("Player");
    }
  }
  // The animation blend follows speed regardless of direction: a velocity of (3, 0, 4) gives 5.
  if (animator && agent) animator->setFloat("Blend", agent->velocity().length());
  if (pending_.due(world(), gameObject())) catchPlayer();
}

void AiLocomotion::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // A closed door or a wall between them: no catch until the way is clear.
  if (catchBlocked(world(), gameObject(), other.gameObject())) {
    pending_.player = &other.gameObject();
    return;
  }
  catchPlayer();
}

void AiLocomotion::OnTriggerExit(engine::Collider& other) {
  // Only the waiting player's own exit cancels the catch; other colliders leaving the trigger do
  // not.
  if (pending_.player.get() == &other.gameObject()) pending_.player = {};
}

void AiLocomotion::catchPlayer() {
  // The agent is not stopped: this guard keeps walking toward the player.
  hideIfSet(canvas);
  hideIfSet(canvas2);
  // A later catch still hides the canvases but does not start a second failure.
  if (!on) {
    Busted();
    on = true;
  }
}

void AiLocomotion::Busted() {
  CameraShake::shakeAll(world());  // the player's view jolts at the catch
  if (busted) playBustedCaption(*busted);
  startRoutine(failure());
}

engine::Routine AiLocomotion::failure() {
  // The panel and sound are resolved after the delay, not when the catch happens.
  co_await engine::WaitForSeconds{kFailureDelaySeconds};
  showFailure(failpanel.get(), soundAudio, Failsound.get());
}

}  // namespace heist
