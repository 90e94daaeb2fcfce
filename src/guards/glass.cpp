#include "guards/glass.h"

#include "platform/engine/game_object.h"
#include "platform/engine/noise_board.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"

namespace heist {

void glass::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().compareTag("CB")) return;
  // Without its shattered version the pane stays where it is.
  if (!broken) return;
  broken->setActive(true);
  gameObject().setActive(false);
  engine::makeNoise(world(), transform().position(), "glass", 16);  // 16 m without a setting
}

}  // namespace heist
