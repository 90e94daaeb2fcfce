#include "guards/glass.h"

#include "platform/physics/collider.h"

namespace heist {

void glass::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider || !collision.collider->gameObject().compareTag("CB")) return;
  // Without its shattered version the pane stays where it is.
  if (!broken) return;
  broken->setActive(true);
  gameObject().setActive(false);
}

}  // namespace heist
