// The mission list: padlocks, interactable buttons and stars from the mission records, the
// free-mode gate written at start, choosing a mission, and the centring and pulse.
#include "shell/mission_select.h"

#include "level/objective_texts.h"
#include "level/texts.h"
#include "menu_fixture.h"
#include "platform/anim/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace heist {
namespace {

// Builds a scroll view of eight mission rows in code and checks what the mission list makes of the
// stored progress. Tests write the progress keys before open(), because the list reads them at its
// start and then hides its own object. Those that need the later behaviour show listObj again
// before they step frames or call level() or Mission(). level() brings the row numbered iii to the
// middle through ScrollRectEnsureVisible, whose anim then holds the transform that pulses.
constexpr int kButtons = 8;

class MissionSelectTest : public fixture::MenuTest {
 protected:
  MissionSelectTest() {
    // Runs at each load of the scene, so withRecords and withTexts must be set before open(), and
    // the pointers below are valid only after it.
    builders["MainMenu"] = [this] {
      if (withRecords) obj("Records")->addComponent<gamemanager>();
      if (withTexts) {
        texts = obj("Texts")->addComponent<Texts>();
        texts->ob1 = obj("Line1")->addComponent<engine::Text>();
        texts->ob2 = obj("Line2")->addComponent<engine::Text>();
        texts->ob3 = obj("Line3")->addComponent<engine::Text>();
        texts->character = obj("Picture1")->addComponent<engine::Image>();
        texts->character1 = obj("Picture2")->addComponent<engine::Image>();
        texts->character2 = obj("Picture3")->addComponent<engine::Image>();
        // One name for each picture number, so a sprite name tells which number the list picked
        // from the row.
        for (int i = 0; i < ObjectiveTexts::kPictures; ++i)
          texts->avatars.push_back("picture" + std::to_string(i));
      }
      auto* view = rect("Scroll View", nullptr, {400, 300});
      viewport = rect("Viewport", &view->gameObject(), {400, 300});
      // The test of the visible area expects this mask's rectangle to be found from the scroll
      // view above it.
      viewport->gameObject().addComponent<engine::RectMask2D>();
      // Eight rows of 100 make 800 in height; with 300 visible, the content can travel 500, the
      // figure behind the expected scroll positions.
      content = rect("Content", &viewport->gameObject(), {400, 100.0f * kButtons});
      // Pivot and anchors sit at the top edge, so distances to the rows are measured downwards
      // from the top of the content.
      content->pivot = {0.5f, 1};
      content->anchorMin = content->anchorMax = {0.5f, 1};
      scroll = view->gameObject().addComponent<engine::ScrollRect>();
      scroll->content = content;
      scroll->viewport = viewport;
      scroll->horizontal = false;
      scroll->movementType = engine::MovementType::Clamped;
      ensure = view->gameObject().addComponent<ScrollRectEnsureVisible>();
      // Pointers from an earlier load would refer to the previous scene's buttons.
      buttons.clear();
      for (int i = 0; i < kButtons; ++i) {
        auto* b = rect("Mission" + std::to_string(i), &content->gameObject(), {300, 80});
        b->anchorMin = b->anchorMax = {0.5f, 1};
        // Puts the centre of row i at 50 + 100 * i below the top: 50 for row 0, 450 for row 4 and
        // 750 for row 7.
        b->setAnchoredPosition({0, -50.0f - 100.0f * i});
        buttons.push_back(b->gameObject().addComponent<engine::Button>());
        // padlock() and starsShown() look these children up by name, so "Lock" and "s" must stay
        // as they are.
        obj("Lock", &b->gameObject());
        engine::GameObject* s = obj("s", &b->gameObject());
        // The stars start hidden, so a star counted later is one that the list switched on.
        for (int k = 0; k < 3; ++k) obj("Star", s)->setActive(false);
      }
      panel = obj("ObjectivePanel");
      panel->setActive(false);
      listObj = obj("MissionList");
      list = listObj->addComponent<MissionSelect>();
      // The rows are not children of listObj; the list reaches them through bparent, so hiding the
      // list leaves the rows' own active flags alone.
      list->bparent = &content->gameObject();
      list->scrollRect = ensure;
      list->objectivePanel = panel;
    };
  }
  void open() {
    load("MainMenu");
    frames(1);
  }
  // Null if the row has no child named "Lock"; the tests use the result unchecked because the
  // builder gives each row one.
  engine::GameObject* padlock(int i) {
    return buttons[i]->transform().find("Lock")
               ? &buttons[i]->transform().find("Lock")->gameObject()
               : nullptr;
  }
  int starsShown(int i) {
    int n = 0;
    // Counts each icon's own flag, so the result does not depend on whether a parent is shown.
    for (auto* t : buttons[i]->transform().find("s")->children()) n += t->gameObject().activeSelf();
    return n;
  }
  bool withRecords = true;
  bool withTexts = false;
  Texts* texts = nullptr;
  engine::RectTransform *viewport = nullptr, *content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  ScrollRectEnsureVisible* ensure = nullptr;
  std::vector<engine::Button*> buttons;
  engine::GameObject *panel = nullptr, *listObj = nullptr;
  MissionSelect* list = nullptr;
};

TEST_F(MissionSelectTest, FreshProgressOpensOnlyTheFirstMissionAndHidesTheList) {
  open();
  EXPECT_FALSE(listObj->activeSelf());
  // The start itself opens mission 0 by writing its key; no test has to set it.
  EXPECT_EQ(pref("OwnLevel0"), 1);
  EXPECT_TRUE(buttons[0]->interactable);
  EXPECT_FALSE(padlock(0)->activeSelf());
  for (int i = 1; i < kButtons; ++i) {
    EXPECT_FALSE(buttons[i]->interactable) << i;
    EXPECT_TRUE(padlock(i)->activeSelf()) << i;
    EXPECT_EQ(starsShown(i), 0) << i;
  }
  EXPECT_EQ(list->iii, 0);
  // With mission 0 as the highest open one, the gate key is not written at all, rather than
  // written as 0.
  EXPECT_FALSE(w->prefs().hasKey("FreeLock"));
}

TEST_F(MissionSelectTest, RecordsShowStarsAndTheFreeModeGateFollowsTheHighestOpenMission) {
  // Missions 3 and 4 are left closed on purpose: iii must be the highest open number, 6, and not
  // the count of open missions, which is 5 with mission 0.
  for (int i : {1, 2, 5, 6}) setPref("OwnLevel" + std::to_string(i), 1);
  setPref("star0", 3);
  setPref("star1", 2);
  setPref("star6", 9);  // more than there are icons: all three
  open();
  EXPECT_EQ(starsShown(0), 3);
  EXPECT_EQ(starsShown(1), 2);
  EXPECT_EQ(starsShown(2), 0);
  EXPECT_EQ(starsShown(6), 3);
  EXPECT_EQ(list->iii, 6);
  EXPECT_EQ(pref("FreeLock"), 6);
  EXPECT_TRUE(buttons[5]->interactable);
  EXPECT_FALSE(buttons[3]->interactable);
  // Later openings are picked up by the frame scan while the list is shown, but the gate
  // is written at start only.
  listObj->setActive(true);
  setPref("OwnLevel7", 1);
  frames(1);
  EXPECT_TRUE(buttons[7]->interactable);
  EXPECT_FALSE(padlock(7)->activeSelf());
  EXPECT_EQ(list->iii, 7);
  EXPECT_EQ(pref("FreeLock"), 6);
}

TEST_F(MissionSelectTest, WithoutRecordsEveryMissionStaysClosed) {
  withRecords = false;
  open();
  EXPECT_EQ(MissionSelect::instance.get(), list);
  EXPECT_FALSE(w->prefs().hasKey("OwnLevel0"));
  listObj->setActive(true);
  // Calls the list's scan directly, so the buttons are checked without stepping a frame.
  list->Up();
  for (auto* b : buttons) EXPECT_FALSE(b->interactable);
  list->UnlockAllLevels();  // nothing to write through
  EXPECT_FALSE(w->prefs().hasKey("OwnLevel3"));
}

TEST_F(MissionSelectTest, ChoosingAMissionWritesItShowsThePanelAndFillsTheTexts) {
  withTexts = true;
  open();
  listObj->setActive(true);
  list->Mission(3);
  EXPECT_EQ(pref("Mission"), 3);
  EXPECT_TRUE(panel->activeSelf());
  // The expected texts come from the same table the list reads, so rewording a mission does not
  // break this test; it checks which line and picture go to which field.
  const ObjectiveTextRow* row = ObjectiveTexts::row(3);
  EXPECT_EQ(texts->ob1->text, row->lines[0]);
  EXPECT_EQ(texts->ob3->text, row->lines[2]);
  EXPECT_EQ(texts->character2->sprite, "picture" + std::to_string(row->pictures[2]));
}

TEST_F(MissionSelectTest, UnlockAllOpensEveryButton) {
  open();
  listObj->setActive(true);
  list->UnlockAllLevels();
  list->Up();
  for (int i = 0; i < kButtons; ++i) {
    EXPECT_EQ(pref("OwnLevel" + std::to_string(i)), 1);
    EXPECT_TRUE(buttons[i]->interactable);
    EXPECT_FALSE(padlock(i)->activeSelf());
  }
}

TEST_F(MissionSelectTest, LevelCentresTheNewestOpenMissionAndPulsesIt) {
  // Mission 0 is opened by the start, so these four make mission 4 the newest open one.
  for (int i = 1; i <= 4; ++i) setPref("OwnLevel" + std::to_string(i), 1);
  open();
  listObj->setActive(true);
  list->level();
  frames(1);
  // Button 4's centre sits 450 below the content's top; the view shows 300 of 800, so the
  // content must move up by 450 - 150 = 300 of its 500 of travel: 1 - 0.6 = 0.4.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.4f, 1e-3);
  ASSERT_TRUE(ensure->anim);
  EXPECT_EQ(&ensure->anim->gameObject(), &buttons[4]->gameObject());
  seconds(0.4);
  // Part of the way through the pulse the scale must have left full size but not gone below 0.9,
  // the smallest the pulse reaches.
  const float mid = buttons[4]->transform().localScale().x;
  EXPECT_LT(mid, 0.99f);
  EXPECT_GE(mid, 0.9f - 1e-4f);
  // back() only sets the scale towards full size; the pulse goes on.
  list->back();
  seconds(0.5);
  EXPECT_TRUE(engine::tween::isTweening(buttons[4]->gameObject()));
  // Choosing a mission ends the pulse at the end of that frame, back at full size.
  list->Mission(4);
  frames(1);
  EXPECT_FALSE(engine::tween::isTweening(buttons[4]->gameObject()));
  EXPECT_NEAR(buttons[4]->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(MissionSelectTest, ARowWithANumberBadgePulsesTheBadgeAndKeepsItsWidth) {
  for (int i = 1; i <= 4; ++i) setPref("OwnLevel" + std::to_string(i), 1);
  open();
  // Added after open() and before level(), so the child named "Pulse" has to be looked for when
  // the centring is asked for, not at the start.
  engine::RectTransform* badge = rect("Pulse", &buttons[4]->gameObject(), {60, 60});
  listObj->setActive(true);
  list->level();
  frames(1);
  ASSERT_TRUE(ensure->anim);
  EXPECT_EQ(ensure->anim.get(), badge);
  seconds(0.4);
  EXPECT_LT(badge->transform().localScale().x, 0.99f);
  // Only the badge shrinks; the row around it stays at full scale.
  EXPECT_NEAR(buttons[4]->transform().localScale().x, 1.0f, 1e-4);
  list->Mission(4);
  frames(1);
  EXPECT_FALSE(engine::tween::isTweening(badge->gameObject()));
  EXPECT_NEAR(badge->transform().localScale().x, 1.0f, 1e-4);
}

struct ClampCase {
  const char* what;
  // The highest mission to open; 0 adds no keys and relies on the start opening mission 0.
  int newest;
  engine::MovementType movement;
  // Normalised scroll position: 1 is the top of the list and 0 the bottom.
  float expected;
};

class CentreTest : public MissionSelectTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CentreTest, TheEndsOfTheListClampUnlessMovementIsUnrestricted) {
  const ClampCase& c = GetParam();
  for (int i = 1; i <= c.newest; ++i) setPref("OwnLevel" + std::to_string(i), 1);
  open();
  // Set after the scene is built, which uses Clamped, and before level() works out the position.
  scroll->movementType = c.movement;
  listObj->setActive(true);
  list->level();
  frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-3);
}

// For row 7 the sum is 1 - (750 - 150) / 500 = -0.2, which is held at 0; Elastic is limited like
// Clamped, and only Unrestricted may leave the range 0 to 1.
const ClampCase kClamps[] = {
    // Button 0's centre is 50 below the top: moving it to the middle would need -100 of
    // travel (normalised 1.2).
    {"FirstClamped", 0, engine::MovementType::Clamped, 1.0f},
    {"FirstUnrestricted", 0, engine::MovementType::Unrestricted, 1.2f},
    // Button 7 is 750 below the top: 600 of 500 of travel.
    {"LastClamped", 7, engine::MovementType::Elastic, 0.0f},
};
// The what text becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Ends, CentreTest, ::testing::ValuesIn(kClamps),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MissionSelectTest, TheVisibleAreaIsFoundFromTheMaskBelowTheScrollView) {
  open();
  // The fixture assigns none of these fields; the component finds them itself by the end of the
  // first frame.
  EXPECT_EQ(ensure->maskTransform.get(), viewport);
  EXPECT_EQ(ensure->mScrollRect.get(), scroll);
  EXPECT_EQ(ensure->mContent.get(), content);
  EXPECT_EQ(ScrollRectEnsureVisible::instance.get(), ensure);
}

}  // namespace
}  // namespace heist
