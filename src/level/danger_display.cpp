#include "level/danger_display.h"

#include <algorithm>
#include <cmath>

#include "guards/ai_locomotion.h"
#include "guards/follow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/image.h"

namespace heist {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

}  // namespace

void DangerDisplay::Start() {
  // Alarms that sounded before the display came up are old news.
  heard_ = world().system<engine::NoiseBoard>().latest();
  show(alertMark, false);
  show(alarmCard, false);
  if (engine::Image* g = edgeGlow.get()) g->color.a = 0;
}

bool DangerDisplay::chased() const {
  const engine::GameObject* target = player_.get();
  if (!target || !target->activeInHierarchy()) return false;
  bool found = false;
  world().forEachObjectOfType<follow>(false, [&](follow& f) {
    if (!found && f.enabled() && !f.on && f.speed >= runningSpeed &&
        f.FollwTransform.get() == target)
      found = true;
  });
  // The chasing guards run on their agent; one without an agent never moves.
  world().forEachObjectOfType<AiLocomotion>(false, [&](AiLocomotion& a) {
    const engine::NavMeshAgent* agent = a.agent.get();
    if (!found && a.enabled() && !a.on && a.playerTransform.get() == target && agent &&
        agent->enabled() && !agent->isStopped && agent->speed >= runningSpeed)
      found = true;
  });
  return found;
}

void DangerDisplay::Update() {
  engine::World& w = world();
  if (!player_) player_ = w.findWithTag("Player");
  const float dt = w.time().unscaledDeltaTime;
  clock_ += dt;

  const bool danger = chased();
  // Eased in and out over a quarter of a second, so a chase that flickers does not blink.
  glow_ = std::clamp(glow_ + (danger ? dt : -dt) * 4, 0.0f, 1.0f);
  if (engine::Image* g = edgeGlow.get()) {
    const float pulse = 0.7f + 0.3f * std::sin(clock_ * 6.2831853f / std::max(pulseSeconds, 0.1f));
    g->color.a = glowAlpha * glow_ * pulse;
  }
  show(alertMark, danger);

  w.system<engine::NoiseBoard>().forEachSince(heard_, [&](const engine::Noise& n) {
    if (n.what == "alarm") card_ = cardSeconds;
  });
  heard_ = w.system<engine::NoiseBoard>().latest();
  card_ = std::max(0.0f, card_ - dt);
  show(alarmCard, card_ > 0);
}

}  // namespace heist
