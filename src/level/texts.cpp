#include "level/texts.h"

#include "level/objective_texts.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

void Texts::Start() {
  SetText();
  if (!instance) instance = this;
}

void Texts::SetText() {
  if (!ob1 || !ob2 || !ob3 || !character || !character1 || !character2) return;
  const ObjectiveTextRow* row = ObjectiveTexts::row(world().prefs().getInt(keys::Mission, 0));
  if (!row) return;  // an unknown mission leaves the panel as it was
  // A picture list too short for this row leaves the panel alone rather than half-filled.
  for (int p : row->pictures)
    if (p < 0 || static_cast<size_t>(p) >= avatars.size()) {
      world().log().once("Texts.avatars", "level",
                         "objective pictures: the list holds " + std::to_string(avatars.size()) +
                             " pictures, the mission needs index " + std::to_string(p));
      return;
    }
  engine::Text* lines[3] = {ob1.get(), ob2.get(), ob3.get()};
  engine::Image* pictures[3] = {character.get(), character1.get(), character2.get()};
  for (size_t i = 0; i < 3; ++i) {
    lines[i]->text = std::string(row->lines[i]);
    pictures[i]->sprite = avatars[static_cast<size_t>(row->pictures[i])];
  }
}

}  // namespace heist
