// The avatar screen: the stored choice, stepping through the preview and choosing.
#include "economy/player_image.h"

#include "economy_fixture.h"
#include "platform/ui/image.h"

namespace heist {
namespace {

class AvatarTest : public fixture::EconomyTest {
 protected:
  // A test stores its avatar number before calling this, because the screen reads it when it
  // starts; the object is inactive until the lists are filled.
  void make() {
    screenObj = obj("Avatars", nullptr, false);
    screen = screenObj->addComponent<PlayerImage>();
    screen->avatars = {"Avatar0", "Avatar1", "Avatar2"};
    screen->character = obj("Portrait")->addComponent<engine::Image>();
    screen->changingCharacter = obj("Preview")->addComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      // Buttons and labels begin hidden, so an entry found shown was switched on by the screen.
      screen->buttons.push_back(obj("Button" + n, nullptr, false));
      screen->itemtext.push_back(obj("Name" + n, nullptr, false));
      screen->priceText.push_back(obj("Price" + n, nullptr, false));
    }
    screenObj->setActive(true);
    frames(1);
  }
  std::string portrait() const { return screen->character->sprite; }
  std::string preview() const { return screen->changingCharacter->sprite; }
  // True only when all three parts are shown. False may mean that just one is hidden, so tests of
  // hidden entries check each part separately.
  bool entryShown(size_t i) const {
    return screen->buttons[i]->activeSelf() && screen->itemtext[i]->activeSelf() &&
           screen->priceText[i]->activeSelf();
  }

  engine::GameObject* screenObj = nullptr;
  PlayerImage* screen = nullptr;
};

TEST_F(AvatarTest, AFreshInstallStoresAvatarZeroAndShowsIt) {
  make();
  // Reading a missing key also gives 0, so only hasKey proves that the number was really stored.
  EXPECT_TRUE(w->prefs().hasKey("Avatar"));
  EXPECT_EQ(pref("Avatar"), 0);
  EXPECT_EQ(portrait(), "Avatar0");
  EXPECT_EQ(preview(), "Avatar0");
  EXPECT_TRUE(entryShown(0));
  EXPECT_FALSE(screen->buttons[1]->activeSelf());
}

TEST_F(AvatarTest, TheStoredAvatarIsShownAtTheNextStart) {
  setPref("Avatar", 2);
  make();
  EXPECT_EQ(screen->counter, 2);
  EXPECT_EQ(portrait(), "Avatar2");
  EXPECT_TRUE(entryShown(2));
}

TEST_F(AvatarTest, SteppingWrapsBothWaysAndMovesThePortraitWithoutStoringIt) {
  make();
  // Stepping back from 0 wraps to 2, and forward from 2 to 0. Each step changes preview, portrait
  // and PAvatar together.
  screen->previousCharacter();
  EXPECT_EQ(preview(), "Avatar2");
  EXPECT_EQ(portrait(), "Avatar2");
  EXPECT_EQ(screen->PAvatar, "Avatar2");
  screen->nextCharacter();
  EXPECT_EQ(preview(), "Avatar0");
  screen->nextCharacter();
  EXPECT_EQ(screen->counter, 1);
  EXPECT_EQ(pref("Avatar"), 0);  // only a choice stores
}

TEST_F(AvatarTest, SetNameStoresTheSteppedAvatarOrZeroWithoutAStep) {
  make();
  // Without a step SetName stores 0; after one step back it stores 2, the number of the stepped
  // avatar.
  screen->SetName();
  EXPECT_EQ(pref("Avatar"), 0);
  screen->previousCharacter();
  screen->SetName();
  EXPECT_EQ(pref("Avatar"), 2);
  EXPECT_EQ(portrait(), "Avatar2");
}

TEST_F(AvatarTest, ChoosingAnAvatarLeavesOnlyItsButtonAndLabelsShown) {
  make();
  // The avatar is chosen by its index directly, with no stepping and no SetName, and is stored at
  // once.
  screen->chooseCharacter(1);
  EXPECT_EQ(pref("Avatar"), 1);
  EXPECT_EQ(portrait(), "Avatar1");
  EXPECT_TRUE(entryShown(1));
  for (size_t i : {0u, 2u}) {
    EXPECT_FALSE(screen->buttons[i]->activeSelf()) << i;
    EXPECT_FALSE(screen->itemtext[i]->activeSelf()) << i;
    EXPECT_FALSE(screen->priceText[i]->activeSelf()) << i;
  }
  // A number outside the list is no avatar: the choice stays as it was.
  screen->chooseCharacter(5);
  EXPECT_EQ(pref("Avatar"), 1);
  EXPECT_TRUE(entryShown(1));
}

TEST_F(AvatarTest, AStoredNumberPastTheListShowsTheFirstAvatar) {
  setPref("Avatar", 9);
  make();
  // 9 is past the three pictures, so the screen shows avatar 0 but leaves the stored number alone
  // until something is chosen.
  EXPECT_EQ(screen->counter, 0);
  EXPECT_EQ(portrait(), "Avatar0");
  EXPECT_EQ(pref("Avatar"), 9);
  // With no pictures at all the screen steps nowhere and stores the first number.
  screen->avatars.clear();
  screen->nextCharacter();
  screen->previousCharacter();
  // With the list empty both steps do nothing, and SetName replaces the stored 9 with 0.
  screen->SetName();
  EXPECT_EQ(pref("Avatar"), 0);
}

}  // namespace
}  // namespace heist
