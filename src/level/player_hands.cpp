#include "level/player_hands.h"

#include "platform/engine/world.h"

namespace heist {

namespace {

// The world's slot for its live player.
struct LivePlayerSlot : engine::WorldSystem {
  explicit LivePlayerSlot(engine::World&) {}
  engine::Ref<PlayerHands> hands;
};

}  // namespace

PlayerHands* PlayerHands::live(engine::World& world) {
  const LivePlayerSlot* slot = world.findSystem<LivePlayerSlot>();
  return slot ? slot->hands.get() : nullptr;
}

void PlayerHands::becomeLive() {
  world().system<LivePlayerSlot>().hands = this;
}

}  // namespace heist
