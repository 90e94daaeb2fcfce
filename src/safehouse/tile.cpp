/*
 * Colours a floor tile; Init looks the renderer up itself if Awake has not yet done so.
 */
#include "safehouse/tile.h"

#include "platform/engine/game_object.h"

namespace heist::safehouse {

void tile::Awake() {
  if (!renderer) renderer = gameObject().getComponentInChildren<engine::MeshRenderer>(true);
}

void tile::Init(bool isoffset) {
  if (!renderer) Awake();
  if (renderer) renderer->color = isoffset ? offsetcolor : basecolor;
}

}  // namespace heist::safehouse
