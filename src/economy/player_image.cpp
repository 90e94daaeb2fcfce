/*
 * Keeps the previewed avatar in counter and its picture name in PAvatar, both moved by step, while
 * the stored number changes only on a choice. SetName works back from the picture name to a
 * number, whereas chooseCharacter is given the number directly.
 */
#include "economy/player_image.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "shell/progress_keys.h"

namespace heist {

namespace {

// The label and button lists may be shorter than the avatar list or have empty slots; those are
// skipped.
void showEntry(const std::vector<engine::Ref<engine::GameObject>>& list, size_t index, bool on) {
  if (index < list.size() && list[index]) list[index]->setActive(on);
}

}  // namespace

bool PlayerImage::hasAvatar(int index) const {
  return index >= 0 && static_cast<size_t>(index) < avatars.size();
}

void PlayerImage::showIn(const engine::Ref<engine::Image>& image, int index) const {
  if (image && hasAvatar(index)) image->sprite = avatars[static_cast<size_t>(index)];
}

void PlayerImage::Start() {
  engine::PrefsStore& prefs = world().prefs();
  if (!prefs.hasKey(keys::Avatar)) prefs.setInt(keys::Avatar, 0);
  counter = prefs.getInt(keys::Avatar, 0);
  // A stored number past the scene's list (a list made shorter) shows the first avatar.
  if (!hasAvatar(counter)) {
    // An empty list is not reported; counter still becomes 0 and showIn then changes nothing.
    if (!avatars.empty())
      world().log().once("avatar.start", "economy",
                         "Avatar " + std::to_string(counter) + " is not in the list; showing 0");
    counter = 0;
  }
  showIn(character, counter);
  const auto i = static_cast<size_t>(counter);
  showEntry(priceText, i, true);
  showEntry(itemtext, i, true);
  showEntry(buttons, i, true);
  showIn(changingCharacter, counter);
}

void PlayerImage::step(int by) {
  if (avatars.empty()) return;
  const int n = static_cast<int>(avatars.size());
  // The added n keeps the remainder from going negative: with 5 avatars, stepping back from 0
  // gives (-1 + 5) % 5 = 4.
  counter = ((counter + by) % n + n) % n;
  showIn(changingCharacter, counter);
  showIn(character, counter);
  PAvatar = avatars[static_cast<size_t>(counter)];
}

void PlayerImage::nextCharacter() {
  step(1);
}

void PlayerImage::previousCharacter() {
  step(-1);
}

void PlayerImage::SetName() {
  engine::PrefsStore& prefs = world().prefs();
  const auto it = std::find(avatars.begin(), avatars.end(), PAvatar);
  // An empty or unlisted name stores 0, and a name listed twice stores its first position.
  const int index =
      PAvatar.empty() || it == avatars.end() ? 0 : static_cast<int>(it - avatars.begin());
  prefs.setInt(keys::Avatar, index);
  showIn(character, prefs.getInt(keys::Avatar, 0));
}

void PlayerImage::chooseCharacter(int index) {
  if (!hasAvatar(index)) {
    world().log().once("avatar.choose." + std::to_string(index), "economy",
                       "chooseCharacter(" + std::to_string(index) + "): no such avatar");
    return;
  }
  world().prefs().setInt(keys::Avatar, index);
  showIn(character, index);
  // The chosen avatar's button and labels are shown and those of all the others hidden.
  for (auto* list : {&buttons, &itemtext, &priceText})
    for (size_t i = 0; i < list->size(); ++i) showEntry(*list, i, i == static_cast<size_t>(index));
}

}  // namespace heist
