// The six furniture catalogues, each built by its registered names from the catalogue table:
// stepping over each length, starting on a saved selection, buying, choosing, and the
// loader that shows the chosen model.
#include "economy/catalogue_kind.h"
#include "economy/catalogue_loader.h"
#include "economy/catalogue_select.h"

#include "economy_fixture.h"

namespace heist {
namespace {

// The expected lengths are written out here instead of being read from the catalogue, so a changed
// table shows up as a failure.
struct Lengths {
  Catalogue which;
  int length;
};
// GoogleTest finds this overload by the parameter's type and prints the screen name in failure
// messages instead of raw bytes.
void PrintTo(const Lengths& c, std::ostream* os) {
  *os << catalogue(c.which).screen;
}

class CatalogueTest : public fixture::EconomyTest, public ::testing::WithParamInterface<Lengths> {
 protected:
  const CatalogueKind& kind() const { return catalogue(GetParam().which); }

  // A failed ASSERT leaves only this helper, not the calling test; the registry's error text says
  // which name or value was refused.
  void set(engine::Component& c, std::string_view field, engine::Value v) {
    std::string error;
    ASSERT_TRUE(w->registry().setField(c, field, v, error)) << error;
  }
  // Operations are called by their registered names, so a name in the table that does not match
  // the registration fails here.
  void run(std::string_view op) {
    std::string error;
    ASSERT_TRUE(w->registry().call(*screen, op, engine::Value(), error)) << error;
  }

  // A screen of this catalogue with one model per position, model 0 free and the others
  // priced 100 × their index, made through its registered type and field names.
  void make(bool start = true) {
    const engine::TypeInfo* type = w->registry().find(kind().screen);
    ASSERT_TRUE(type);
    // The holder stays inactive while the component is filled, so the screen first starts in
    // open(), with models, entries and buttons in place.
    holder = obj("Screen", nullptr, false);
    screen = dynamic_cast<CatalogueSelect*>(holder->addComponent(*type));
    ASSERT_TRUE(screen);
    engine::ValueList models, entries;
    for (int i = 0; i < GetParam().length; ++i) {
      // The models are created active; the screen itself has to hide all but one.
      models.emplace_back(engine::Ref<engine::GameObject>(obj("Model " + std::to_string(i))));
      // The entry's name, the furniture name plus its index, is also the settings key that records
      // ownership. Model 1 costs 100, model 2 costs 200.
      entries.emplace_back(engine::ValueRecord{
          {"name", std::string(kind().furniture) + " " + std::to_string(i)}, {"price", i * 100}});
    }
    set(*screen, kind().modelsField, models);
    set(*screen, kind().entriesField, entries);
    screen->buyButton = button("Buy");
    screen->playButton = obj("Choose");
    screen->nextButton = obj("Next");
    screen->previousButton = obj("Previous");
    if (start) open();
  }
  void open() {
    holder->setActive(true);
    frames(1);
  }
  // Gives an index only when exactly one model is active and -1 for none or several, so every
  // check of shown() also checks that the other models are hidden.
  int shown() const {
    int which = -1, count = 0;
    for (size_t i = 0; i < screen->models.size(); ++i)
      if (screen->models[i]->activeSelf()) which = static_cast<int>(i), ++count;
    return count == 1 ? which : -1;
  }
  bool nextShown() const { return screen->nextButton->activeSelf(); }
  bool previousShown() const { return screen->previousButton->activeSelf(); }

  engine::GameObject* holder = nullptr;
  CatalogueSelect* screen = nullptr;
};

TEST_P(CatalogueTest, AFreshStartShowsModelZeroWithPreviousHiddenAndItsFreeModelChoosable) {
  make();
  EXPECT_EQ(screen->current, 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(previousShown());
  EXPECT_TRUE(screen->playButton->activeSelf());
  EXPECT_FALSE(screen->buyButton->activeSelf());
  EXPECT_EQ(screen->buttonIndex, 1);
}

TEST_P(CatalogueTest, NextStopsAtTheCatalogueLengthAndPreviousComesBack) {
  make();
  const int n = GetParam().length;
  // A catalogue of n models takes n - 1 presses. Ten sofas need nine, which moves buttonIndex from
  // 1 to 10, and only then does Next disappear.
  for (int i = 1; i < n; ++i) {
    EXPECT_TRUE(nextShown()) << "before press " << i;
    run(kind().nextOp);
    EXPECT_EQ(shown(), i);
    EXPECT_TRUE(previousShown());
  }
  EXPECT_FALSE(nextShown());
  EXPECT_EQ(screen->buttonIndex, n);
  run(kind().previousOp);
  EXPECT_TRUE(nextShown());
  EXPECT_EQ(shown(), n - 2);
  // One press back has already been made, so n - 2 remain; with two models the loop does not run
  // at all.
  for (int i = n - 2; i > 0; --i) run(kind().previousOp);
  EXPECT_EQ(shown(), 0);
  EXPECT_FALSE(previousShown());
  EXPECT_EQ(screen->buttonIndex, 1);
}

TEST_P(CatalogueTest, AStartOnASavedSelectionShiftsTheButtonRangeAndTheModelsWrap) {
  const int n = GetParam().length;
  // buttonIndex starts at 1 whatever model is shown, so Next is offered although the last model is
  // on screen, and the model index has to wrap. With three rugs the steps show 2, 0, 2, 1.
  setPref(kind().key, n - 1);
  make();
  EXPECT_EQ(shown(), n - 1);
  EXPECT_EQ(screen->buttonIndex, 1);
  EXPECT_FALSE(previousShown());
  run(kind().nextOp);
  EXPECT_EQ(shown(), 0);  // past the last model: the first
  EXPECT_TRUE(previousShown());
  run(kind().previousOp);
  run(kind().previousOp);  // the button would be hidden; a call that comes anyway wraps back
  EXPECT_EQ(shown(), n - 2);
}

TEST_P(CatalogueTest, BuyingWithExactCashOwnsAndChoosesTheModelAndTooLittleIsRefused) {
  make();
  run(kind().nextOp);  // model 1 at 100
  // The buy and choose buttons are refreshed by the screen's frame update, not by the step itself,
  // so a frame must pass before they are checked.
  frames(1);
  EXPECT_TRUE(screen->buyButton->activeSelf());
  EXPECT_FALSE(screen->playButton->activeSelf());
  auto* buy = screen->buyButton->getComponent<engine::Button>();
  EXPECT_EQ(screen->buyButton->getComponentInChildren<engine::Text>(true)->text, "100");
  // 99 is one coin short of the price; the frame lets the screen read the new balance and disable
  // the button.
  setPref("Coins", 99);
  frames(1);
  EXPECT_FALSE(buy->interactable);
  // The button is disabled, but a call that arrives anyway must not take the balance below 0.
  run(kind().unlockOp);
  EXPECT_EQ(pref("Coins"), 99);
  EXPECT_EQ(pref(std::string(kind().furniture) + " 1"), 0);
  EXPECT_FALSE(screen->entry(1).isUnlocked);
  run(kind().saveOp);  // nor may a model not bought be chosen
  // The key was never written, so it still reads 0, the free model.
  EXPECT_EQ(pref(kind().key), 0);
  setPref("Coins", 100);
  frames(1);
  EXPECT_TRUE(buy->interactable);
  run(kind().unlockOp);
  // 100 - 100 leaves 0: the exact price is enough. The same call records ownership and makes the
  // model the selection, with no separate save.
  EXPECT_EQ(pref("Coins"), 0);
  EXPECT_EQ(pref(std::string(kind().furniture) + " 1"), 1);
  EXPECT_EQ(pref(kind().key), 1);
  frames(1);
  EXPECT_TRUE(screen->playButton->activeSelf());
  EXPECT_FALSE(screen->buyButton->activeSelf());
  // An owned model is not charged again.
  setPref("Coins", 500);
  run(kind().unlockOp);
  EXPECT_EQ(pref("Coins"), 500);
}

TEST_P(CatalogueTest, ChoosingWritesTheSelectionWithoutTouchingCashAndOwnershipSurvivesAStart) {
  setPref("Coins", 40);
  // Ownership is read back from this key when the screen starts, which is what sets the entry's
  // isUnlocked.
  setPref(std::string(kind().furniture) + " 1", 1);  // bought on an earlier visit
  make();
  run(kind().nextOp);
  frames(1);
  EXPECT_TRUE(screen->entry(1).isUnlocked);
  EXPECT_TRUE(screen->playButton->activeSelf());
  run(kind().saveOp);
  EXPECT_EQ(pref(kind().key), 1);
  EXPECT_EQ(pref("Coins"), 40);
  // Saving hides the choose button at once; the next frame update shows it again because the model
  // is owned.
  EXPECT_FALSE(screen->playButton->activeSelf());
  frames(1);
  EXPECT_TRUE(screen->playButton->activeSelf());
}

TEST_P(CatalogueTest, TheLoaderShowsTheChosenModelWhenItsSceneStarts) {
  setPref(kind().key, GetParam().length - 1);
  const engine::TypeInfo* type = w->registry().find(kind().loader);
  ASSERT_TRUE(type);
  // The room is inactive until its model array is set, because the loader reads the array when it
  // starts.
  engine::GameObject* room = obj("Room", nullptr, false);
  engine::Component* loader = room->addComponent(*type);
  engine::ValueList models;
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < GetParam().length; ++i) {
    // All models begin hidden, so the one found active was switched on by the loader.
    made.push_back(obj("Model " + std::to_string(i), nullptr, false));
    models.emplace_back(engine::Ref<engine::GameObject>(made.back()));
  }
  set(*loader, kind().loaderArray, models);
  room->setActive(true);
  // No frame has run since the room was activated, so the loader must apply the selection during
  // activation itself.
  EXPECT_EQ(dynamic_cast<CatalogueLoader*>(loader)->currentIndex, GetParam().length - 1);
  for (int i = 0; i < GetParam().length; ++i)
    EXPECT_EQ(made[static_cast<size_t>(i)]->activeSelf(), i == GetParam().length - 1) << i;
}

TEST_P(CatalogueTest, ASavedSelectionPastTheModelsStartsOnTheFirst) {
  // For the ten sofas this stores 13, where valid indices end at 9; the screen falls back to model
  // 0 instead of reading past its lists.
  setPref(kind().key, GetParam().length + 3);
  make();
  EXPECT_EQ(screen->current, 0);
  EXPECT_EQ(shown(), 0);
}

// The screen name becomes the test's suffix. GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueTest,
    ::testing::Values(Lengths{Catalogue::Sofa, 10}, Lengths{Catalogue::SingleSofa, 9},
                      Lengths{Catalogue::Chair, 7}, Lengths{Catalogue::Table, 5},
                      Lengths{Catalogue::Rug, 3}, Lengths{Catalogue::Bean, 2}),
    [](const auto& info) { return std::string(catalogue(info.param.which).screen); });

}  // namespace
}  // namespace heist
