// The main menu's privacy panel: it shows the answer the player gave to the privacy notice and
// lets the player change it at any time. Accept lets analytics collect and ads be
// personalised; Decline turns analytics off and asks for non-personalised ads. The services
// follow the new answer within a frame.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace heist {

class PrivacyOptions : public engine::Component {
 public:
  HEIST_FIELDS(PrivacyOptions);
  static constexpr const char* AcceptedText =
      "You accepted: we count level starts, wins and ad views, and ads may be chosen for you.";
  static constexpr const char* DeclinedText =
      "You declined: nothing is counted, and ads are not chosen for you.";

  HEIST_FIELD(engine::Ref<engine::GameObject>, panel);  // set in the scene
  HEIST_FIELD(engine::Ref<engine::Text>, statusText);   // set in the scene

  void Start() override;

  void Open();
  void Close();
  void Accept();
  void Decline();

 private:
  void refresh();
};

}  // namespace heist
