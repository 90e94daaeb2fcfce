// The avatar screen: the player's portrait is one of a list of pictures, its number kept
// under "Avatar". The chooser previews the avatars one at a time (the portrait follows the
// preview at once), and a choice is stored only by SetName() or an avatar's own button.
// Choosing costs nothing; the price labels are for show.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace heist {

class PlayerImage : public engine::Component {
 public:
  HEIST_FIELDS(PlayerImage);
  // picture names; an avatar's number is its index
  HEIST_FIELD(std::vector<std::string>, avatars);
  HEIST_FIELD(engine::Ref<engine::Image>, character);          // the portrait
  HEIST_FIELD(engine::Ref<engine::Image>, changingCharacter);  // the chooser's preview
  // one per avatar
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, buttons);
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, itemtext);
  HEIST_FIELD(std::vector<engine::Ref<engine::GameObject>>, priceText);
  HEIST_FIELD(std::string, PAvatar);  // the picture last stepped to
  HEIST_FIELD(int, counter) = 0;      // the previewed avatar

  void Start() override;

  void nextCharacter();
  void previousCharacter();
  void SetName();
  void chooseCharacter(int index);

 private:
  bool hasAvatar(int index) const;
  void showIn(const engine::Ref<engine::Image>& image, int index) const;
  void step(int by);
};

}  // namespace heist
