/*
 * Shows the kept privacy answer as text and records a new one when the player changes it,
 * refreshing the text after each change.
 */
#include "shell/privacy_options.h"

#include "analytics/consent.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace heist {

void PrivacyOptions::Start() {
  refresh();
}

void PrivacyOptions::Open() {
  // The text is updated before the panel appears, so an answer given elsewhere is not shown out of
  // date.
  refresh();
  if (panel) panel->setActive(true);
}

void PrivacyOptions::Close() {
  if (panel) panel->setActive(false);
}

void PrivacyOptions::Accept() {
  Consent::record(world(), ConsentAnswer::Accepted);
  refresh();
}

void PrivacyOptions::Decline() {
  Consent::record(world(), ConsentAnswer::Declined);
  refresh();
}

void PrivacyOptions::refresh() {
  engine::Text* t = statusText.get();
  if (!t) return;
  // The answer is read back from Consent, so the text reflects what was kept and not which button
  // was pressed.
  switch (Consent::answer(world())) {
    case ConsentAnswer::Accepted:
      t->text = AcceptedText;
      break;
    case ConsentAnswer::Declined:
      t->text = DeclinedText;
      break;
    case ConsentAnswer::None:
      t->text = "You have not answered yet.";
      break;
  }
}

}  // namespace heist
