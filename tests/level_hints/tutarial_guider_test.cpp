/*
 * Checks that a sentence appears on a panel one character at a time once the panel becomes active.
 * The helper builds a fresh world per call, steps it once with the panel hidden, then shows the
 * panel and records the text as it changes. The tests compare these recorded steps, and the last
 * one checks character boundaries in the UTF-8 bytes directly.
 */
#include "level/tutarial_guider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace heist {
namespace {

// Every distinct text the guider shows, frame by frame at 0.02 s a frame.
std::vector<std::string> typed(const std::string& sentence, int frames, bool withText = true) {
  engine::TypeRegistry registry;
  engine::World world(registry);
  world.log().setEcho(false);
  engine::GameObject* panel = world.createObject("TutorialPanel");
  panel->setActive(false);
  auto* text = panel->addComponent<engine::Text>();
  text->text = "placeholder";
  auto* guide = panel->addComponent<TutarialGuider>();
  guide->sentence = sentence;
  if (withText) guide->DialogueText = text;
  std::vector<std::string> shown;
  world.step(0.02);
  EXPECT_EQ(text->text, "placeholder");  // nothing happens before the panel is shown
  panel->setActive(true);
  for (int i = 0; i < frames; ++i) {
    world.step(0.02);
    const std::string& now = withText ? text->text : guide->shownSoFar();
    // Frames that leave the text unchanged add nothing, so 30 frames of a ten-character sentence
    // give 11 entries: the empty start and one per character.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  return shown;
}

TEST(TutarialGuider, TenCharactersAreTypedInElevenSteps) {
  const std::vector<std::string> steps = typed("Sneak past", 30);
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps.front(), "");
  EXPECT_EQ(steps[3], "Sne");
  EXPECT_EQ(steps.back(), "Sneak past");
  // One character per 0.02 s: the whole sentence after 10 waits, on the 11th frame.
  EXPECT_EQ(typed("Sneak past", 10).back(), "Sneak pas");
  EXPECT_EQ(typed("Sneak past", 11).back(), "Sneak past");
}

TEST(TutarialGuider, TypesWholeCharactersAndCarriesOnWithoutAText) {
  const std::vector<std::string> steps = typed("Café ö", 20);
  ASSERT_EQ(steps.size(), 7u);  // six characters, eight bytes
  EXPECT_EQ(steps[4], "Café");
  EXPECT_EQ(steps.back(), "Café ö");
  EXPECT_EQ(typed("Hi", 5, /*withText=*/false).back(), "Hi");
  // An empty sentence still replaces the placeholder, and its five equal frames collapse into one
  // entry.
  EXPECT_EQ(typed("", 5), (std::vector<std::string>{""}));
}

TEST(TutarialGuider, CharacterEndsFollowUtf8) {
  EXPECT_EQ(characterEnds("ab"), (std::vector<size_t>{1, 2}));
  // Each entry is the byte offset just past a character: é fills bytes 1 and 2, so it ends at 3.
  EXPECT_EQ(characterEnds("aé"), (std::vector<size_t>{1, 3}));
  EXPECT_EQ(characterEnds("€!"), (std::vector<size_t>{3, 4}));
  EXPECT_TRUE(characterEnds("").empty());
}

}  // namespace
}  // namespace heist
