#include "level/hint.h"

#include <stdlib.h>

#include <filesystem>

#include "level/hints_types.h"
#include "level/level_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "shell/progress_keys.h"

namespace heist {
namespace {

// A player box and hint zones along the x axis; walking moves the player into a zone.
class Hints : public fixture::LevelTest {
 protected:
  Hints() {
    player = obj("Player", nullptr, "Player");
    player->transform().setPosition({0, 1, -10});
    player->addComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
  }
  hint* zone(const std::string& name, float x, hint::State state) {
    engine::GameObject* o = obj(name);
    o->transform().setPosition({x, 1, 0});
    auto* box = o->addComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* h = o->addComponent<hint>();
    h->state = state;
    return h;
  }
  engine::GameObject* panel(const std::string& name) {
    engine::GameObject* p = obj(name);
    p->setActive(false);
    return p;
  }
  // The level controller with its hint line, registered as the live one.
  engine::Text* levelWithHintLine() {
    engine::GameObject* line = obj("Htext");
    auto* text = line->addComponent<engine::Text>();
    auto* level = obj("Level")->addComponent<inter>();
    level->hint_text = text;
    inter::instance = level;
    return text;
  }
  void walkTo(float x) {
    player->transform().setPosition({x, 1, 0});
    frames(2);
  }
  void walkAway() {
    player->transform().setPosition({0, 1, -10});
    frames(2);
  }

  engine::GameObject* player = nullptr;
};

TEST_F(Hints, EachLineClearsOneAndAHalfSecondsAfterItsOwnEntry) {
  engine::Text* line = levelWithHintLine();
  hint* a = zone("CrouchZone", 0, hint::State::Crouch);
  a->text = "Crouch to pass";
  hint* b = zone("LookZone", 5, hint::State::Crouch);
  b->text = "Look up";
  frames(1);

  // Runs frames until `t` seconds after the first zone's entry.
  auto at = [&](double t, double entry) {
    while (w->time().time < entry + t - 1e-6) frames(1);
  };
  player->transform().setPosition({0, 1, 0});
  frames(1);  // entered in this frame's fixed step
  const double entryA = w->time().time;
  EXPECT_EQ(line->text, "Crouch to pass");
  at(1.0, entryA);
  player->transform().setPosition({5, 1, 0});
  frames(1);
  EXPECT_EQ(line->text, "Look up");  // 1 s later the second line replaces it
  at(1.45, entryA);
  EXPECT_EQ(line->text, "Look up");
  at(1.55, entryA);  // the first zone's routine clears the newer line 0.5 s after it came
  EXPECT_EQ(line->text, "");
  line->text = "kept";
  at(2.45, entryA);
  EXPECT_EQ(line->text, "kept");
  at(2.6, entryA);  // and the second zone's own routine clears it at its 1.5 s
  EXPECT_EQ(line->text, "");
}

TEST_F(Hints, ALineNeedsThePlayerAndALevelController) {
  hint* a = zone("CrouchZone", 0, hint::State::Crouch);
  a->text = "Crouch to pass";
  frames(1);
  walkTo(0);  // no level controller yet: nothing happens, nothing breaks
  walkAway();
  engine::Text* line = levelWithHintLine();
  engine::GameObject* crate = obj("Crate", nullptr, "CB");
  crate->addComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  crate->transform().setPosition({0, 1, 0});
  frames(2);
  EXPECT_EQ(line->text, "");
  a->text.clear();  // an unset line shows as empty
  line->text = "old";
  walkTo(0);
  EXPECT_EQ(line->text, "");
}

// The tutorial and the first tip: shown while their key reads 0, hidden on leaving, and
// gone for good once closed; the second tip has no key and shows every time.
TEST_F(Hints, PanelsShowUntilClosedOnce) {
  struct Case {
    hint::State state;
    std::string_view key;  // empty: nothing is stored
  };
  const Case cases[] = {{hint::State::Hint, keys::HintTutorial},
                        {hint::State::h2, keys::HintTip},
                        {hint::State::h3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    hint* h = zone("Zone", 0, c.state);
    engine::GameObject* p = panel("Panel");
    h->tutorialpanel = h->tps = h->tp2 = p;  // each kind reads only its own
    frames(1);
    walkTo(0);
    EXPECT_TRUE(p->activeSelf());
    walkAway();
    EXPECT_FALSE(p->activeSelf());
    walkTo(0);
    ASSERT_TRUE(p->activeSelf());
    switch (c.state) {
      case hint::State::Hint:
        h->Tutorial();
        break;
      case hint::State::h2:
        h->tp();
        break;
      default:
        h->Tp2();
        break;
    }
    EXPECT_FALSE(p->activeSelf());
    if (!c.key.empty()) {
      EXPECT_EQ(pref(c.key), 1);
    }
    walkAway();
    walkTo(0);
    EXPECT_EQ(p->activeSelf(), c.key.empty());
    walkAway();
    w->destroy(&h->gameObject());
    frames(1);
  }
  EXPECT_EQ(pref(keys::HintTutorial), 1);
  EXPECT_EQ(pref(keys::HintTip), 1);
}

TEST_F(Hints, ZonesWithoutPanelsDoNothing) {
  for (hint::State s : {hint::State::Hint, hint::State::h2, hint::State::h3}) zone("Z", 0, s);
  frames(1);
  walkTo(0);
  walkAway();
  EXPECT_FALSE(w->prefs().hasKey(keys::HintTutorial));
}

// The dismissal lives in the settings store: a new run of the game on the same data folder
// does not show the tutorial again.
TEST(HintsAcrossRuns, DismissedTutorialStaysAwayAfterARestart) {
  std::string pattern = (std::filesystem::temp_directory_path() / "heist-hints-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path store = std::filesystem::path(pattern) / "prefs.db";
  engine::TypeRegistry registry;
  engine::registerPhysicsTypes(registry);
  engine::registerUiTypes(registry);
  registerHintsTypes(registry);

  auto run = [&](bool dismiss) {
    engine::World world(registry);
    world.log().setEcho(false);
    EXPECT_TRUE(world.prefs().open(store, world.log()));
    engine::GameObject* player = world.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 1, -10});
    player->addComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    engine::GameObject* z = world.createObject("TutorialZone");
    auto* box = z->addComponent<engine::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* h = z->addComponent<hint>();
    h->state = hint::State::Hint;
    engine::GameObject* p = world.createObject("TutorialPanel");
    p->setActive(false);
    h->tutorialpanel = p;
    world.step(1.0 / 60);
    player->transform().setPosition({0, 1, 0});
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    const bool shown = p->activeSelf();
    if (dismiss) h->Tutorial();
    world.step(1.0 / 60);  // the frame's end commits the store
    world.prefs().close();
    return shown;
  };
  EXPECT_TRUE(run(true));
  EXPECT_FALSE(run(false));
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

}  // namespace
}  // namespace heist
