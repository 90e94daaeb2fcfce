// Draws what the ad service has on screen through the user interface: full-screen ads as a
// panel over everything with their countdown and close box, banners and MRECs at their
// anchors. Pointer presses on ads are the service's own business; the full-screen panel
// also keeps presses away from the game's buttons below it. Headless runs need none of it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/sdk/ad_service.h"

namespace engine {
class GameObject;
class Image;
class Text;
class RectTransform;
}  // namespace engine

namespace heist {

class AdOverlayCanvas : public engine::Component {
 public:
  // Creates the persistent overlay object with its canvas (once per world).
  static AdOverlayCanvas* ensure(engine::World& world);

  void LateUpdate() override;

 private:
  struct Piece {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
  };
  Piece& piece(size_t index);

  std::vector<Piece> pieces_;
  std::vector<engine::sdk::AdOverlay> overlays_;  // refilled every frame, never rebuilt
  std::string caption_ = std::string(64, ' ');    // room for any ad's words
};

}  // namespace heist
