// Types a fixed sentence into a text one character every 0.02 s (game time) when its object
// first becomes active: the first step shows nothing, the last the whole sentence. On a touch
// screen it types `touchSentence` instead when there is one (words for fingers, not keys).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"

namespace engine {
class Text;
}

namespace heist {

class TutarialGuider : public engine::Component {
 public:
  HEIST_FIELDS(TutarialGuider);
  static constexpr float kSecondsPerCharacter = 0.02f;

  HEIST_FIELD(engine::Ref<engine::Text>, DialogueText);
  HEIST_FIELD(std::string, sentence);
  HEIST_FIELD(std::string, touchSentence);

  void Start() override;

  const std::string& shownSoFar() const { return currentSentence; }

 private:
  engine::Routine type();
  std::string currentSentence;
};

// Where each character of a UTF-8 text ends, so typing never splits one: for "aé" {1, 3}.
std::vector<size_t> characterEnds(const std::string& text);

}  // namespace heist
