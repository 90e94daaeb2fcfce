#include "level/tutarial_guider.h"

#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace heist {

std::vector<size_t> characterEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    // A character ends before the next lead byte (anything but a 10xxxxxx continuation).
    if (i + 1 == text.size() || (next & 0xC0u) != 0x80u) ends.push_back(i + 1);
  }
  return ends;
}

void TutarialGuider::Start() {
  startRoutine(type());
}

engine::Routine TutarialGuider::type() {
  // Copied so a sentence changed while typing does not cut a character in two.
  const std::string full =
      world().app().isMobile() && !touchSentence.empty() ? touchSentence : sentence;
  std::vector<size_t> ends = characterEnds(full);
  ends.insert(ends.begin(), 0);
  for (size_t end : ends) {
    currentSentence = full.substr(0, end);
    if (DialogueText) DialogueText->text = currentSentence;
    co_await engine::WaitForSeconds{kSecondsPerCharacter};
  }
}

}  // namespace heist
