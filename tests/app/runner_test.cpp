/*
 * Runs the game in this process to test its script runner and its start-up. The fixture starts the
 * demo scene in a fresh data folder and hands the game's world to a runner, so a test can change
 * objects directly and then see what a script or lookup makes of them. Script tests write their
 * text to a file, run it, and compare the exit status and a part of the output. The start-up tests
 * build their own game instead, because they damage its store, settings or working folder before
 * calling init.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game.h"
#include "app/script_runner.h"
#include "fixture/child_process.h"
#include "platform/audio/audio_library.h"
#include "platform/engine/game_object.h"

using heist::StepResult;

namespace {

using heist::fixture::freshDir;

// The game as the tests start it in this process: the demo scene, quiet, the source tree's
// assets, in the data folder given.
heist::GameOptions demoOptions(const std::filesystem::path& data) {
  heist::GameOptions o;
  o.dataDir = data.string();
  o.scene = "Demo";
  o.quiet = true;
  // Built from the source folder fixed at compile time, so the assets are found whatever the
  // current folder is.
  o.sets = {std::string("assets-dir=") + HEIST_SOURCE_DIR + "/assets"};
  return o;
}

// Member order matters: the game is initialised in the data folder and the runner works on the
// game's world, so the runner is declared last and destroyed first.
struct RunnerFixture : ::testing::Test {
  std::filesystem::path data = freshDir("runner");
  heist::Game game;
  std::unique_ptr<heist::ScriptRunner> runner;
  void SetUp() override {
    heist::GameOptions o = demoOptions(data);
    std::string error;
    ASSERT_TRUE(game.init(o, error)) << error;
    runner = std::make_unique<heist::ScriptRunner>(game.world(), data, 1.0 / 60.0);
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  int runScript(const std::string& text, std::string& output) {
    // The file name is part of the expected messages, such as "t.heist:2:", so renaming it breaks
    // the outcome tests.
    auto file = data / "t.heist";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the runner opens the file.
    std::ofstream(file) << text;
    std::ostringstream out;
    int status = runner->runFile(file, out);
    output = out.str();
    return status;
  }
};

}  // namespace

TEST(Tokenizer, QuotesEscapesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
    bool ok;
  };
  // These literals are unescaped once by C++ first: the tokenizer sees a backslash followed by n
  // in the last case, not a line break, and refuses it, while an escaped quote or backslash is
  // accepted.
  const Case cases[] = {
      {"expect text Canvas/Title \"Mission 1\"",
       {"expect", "text", "Canvas/Title", "Mission 1"},
       true},
      {"set A B.c \"say \\\"hi\\\" \\\\ there\"", {"set", "A", "B.c", "say \"hi\" \\ there"}, true},
      {"frames 3 # and a comment", {"frames", "3"}, true},
      {"   # only a comment", {}, true},
      {"call A B.c \"not closed", {}, false},
      {"call A B.c \"bad \\n escape\"", {}, false},
  };
  for (const Case& c : cases) {
    std::vector<heist::Token> tokens;
    std::string error;
    EXPECT_EQ(heist::tokenizeLine(c.line, tokens, error), c.ok) << c.line;
    // A refused line is checked for its refusal alone; whatever words were collected before the
    // error don't count.
    if (!c.ok) continue;
    std::vector<std::string> words;
    for (auto& t : tokens) words.push_back(t.text);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

// A path takes three forms here: a plain object name, "@Type" for the object carrying that
// component, and "@Type.field" for the object which that component's field refers to.
TEST_F(RunnerFixture, PathsReachObjectsByNameTypeAndField) {
  std::string error;
  engine::GameObject* demo = runner->resolvePath("Demo", error);
  ASSERT_NE(demo, nullptr) << error;
  EXPECT_EQ(runner->resolvePath("@DemoCounter", error), demo);
  engine::GameObject* counts = runner->resolvePath("@DemoCounter.label", error);
  ASSERT_NE(counts, nullptr) << error;
  EXPECT_EQ(counts->path(), "Canvas/Counts");
  // The world is stepped once between the destruction and the next lookup, so the check covers a
  // reference whose target has been gone for a frame.
  game.world().destroy(counts);
  game.world().step(1.0 / 60);
  EXPECT_EQ(runner->resolvePath("@DemoCounter.label", error), nullptr);  // its target is gone
  EXPECT_NE(error.find("refers to no object"), std::string::npos) << error;
  EXPECT_EQ(runner->resolvePath("@Nonsense", error), nullptr);
  EXPECT_NE(error.find("unknown component type"), std::string::npos) << error;
  demo->setActive(false);
  EXPECT_EQ(runner->resolvePath("Demo", error), demo);  // inactive objects are found too
}

TEST_F(RunnerFixture, ValuesParseByTheirWrittenForm) {
  struct Case {
    const char* text;
    bool quoted;
    const char* described;  // empty: refused
  };
  // Quoting decides the type: 3 becomes a number, while the same character marked as quoted
  // becomes a string and is described with its quotes. An empty list is a value, but an empty
  // place inside a list is refused.
  const Case cases[] = {
      {"3", false, "3"},
      {"-2.5", false, "-2.5"},
      {"true", false, "true"},
      {"3", true, "\"3\""},
      {"[3,1,4]", false, "[3, 1, 4]"},
      {"[]", false, "[]"},
      {"[1,,2]", false, ""},
      {"fast", false, ""},
  };
  for (const Case& c : cases) {
    engine::Value v;
    std::string error;
    bool ok = runner->parseValue(heist::Token{c.text, c.quoted}, v, error);
    EXPECT_EQ(ok, *c.described != 0) << c.text;
    if (ok) {
      EXPECT_EQ(v.describe(), c.described) << c.text;
    }
  }
}

TEST_F(RunnerFixture, OutcomesAndExitStatus) {
  struct Case {
    const char* script;
    int status;
    const char* output;
  };
  // Status 0 means that everything passed, 1 that an expectation or a well-formed command failed
  // while running, and 2 that the script itself was refused, as for an unknown command, a bad
  // argument or a path out of the data folder. Line numbers in messages start at 1.
  const Case cases[] = {
      {"frames 2\nexpect scene Demo\nexpect pref-absent Nope\n", 0, "2 passed, 0 failed"},
      {"frames 1\nexpect pref DemoRang 1\n", 1, "t.heist:2: expected pref DemoRang = 1, got 0"},
      {"expect field Demo DemoCounter.rang true\n", 1,
       "expected DemoCounter.rang = true, got false"},
      {"frames many\n", 2, "t.heist:1: expected: frames N"},
      {"jump Demo\n", 2, "t.heist:1: unknown command \"jump\""},
      {"call Demo DemoCounter.Fly\n", 1, "DemoCounter has no operation \"Fly\""},
      {"expect file-size ../prefs.sqlite3 3\n", 2, "may not leave the data folder"},
      {"scene Nowhere\n", 1, "expected a scene of the scene list, got Nowhere"},
  };
  // The cases share one game and one runner, so frames run and state changed by one script are
  // still there for the next; a new case must allow for those before it.
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(runScript(c.script, output), c.status) << c.script;
    EXPECT_NE(output.find(c.output), std::string::npos) << c.script << "\ngot: " << output;
  }
}

// A component that fails while a script runs fails the script at its end unless the script
// declared it (allow-error, or an `expect log` naming it), though every line passed.
TEST_F(RunnerFixture, AnUndeclaredComponentFailureFailsTheScript) {
  struct Faulty : engine::Component {
    void Update() override { throw std::runtime_error("no dial"); }
  };
  // This test is about the runner's check, not the test binaries' own (which would end it).
  const std::string strict = std::getenv("HEIST_FAIL_ON_COMPONENT_ERROR")
                                 ? std::getenv("HEIST_FAIL_ON_COMPONENT_ERROR")
                                 : "";
  setenv("HEIST_FAIL_ON_COMPONENT_ERROR", "0", 1);
  struct Case {
    const char* declare;  // the script's lines before its frames
    int status;
  };
  // A declaration counts only if its text occurs in the failure: "Update of Vault" doesn't match
  // "Update of Safe failed: no dial", so that script still ends with 1.
  const Case cases[] = {
      {"", 1},
      {"allow-error \"Update of Vault\"\n", 1},
      {"allow-error \"Update of Safe failed\"\n", 0},
  };
  for (const Case& c : cases) {
    // A new failing object is made for each case, so that its failure happens during that case's
    // script and not before it.
    engine::GameObject* safe = game.world().createObject("Safe");
    safe->addComponent<Faulty>();
    std::string out;
    EXPECT_EQ(runScript(std::string(c.declare) + "frames 2\n", out), c.status) << c.declare << out;
    EXPECT_NE(out.find(c.status ? " passed, 1 failed" : " passed, 0 failed"), std::string::npos)
        << out;
    if (c.status) {
      EXPECT_NE(
          out.find("did not declare it (allow-error \"TEXT\"): Update of Safe failed: no dial"),
          std::string::npos)
          << out;
    }
    // Stops this object's Update before the next script, which would otherwise meet a failure of
    // Safe that it may not have declared, as the Vault script below doesn't.
    safe->setActive(false);
  }
  // A passing `expect log` that names the failure declares it too.
  engine::GameObject* vault = game.world().createObject("Vault");
  vault->addComponent<Faulty>();
  std::string out;
  // The frames come first because the failure has to be in the log by the time the expectation
  // looks for it.
  EXPECT_EQ(runScript("frames 2\nexpect log \"Vault failed: no dial\"\n", out), 0) << out;
  if (strict.empty())
    unsetenv("HEIST_FAIL_ON_COMPONENT_ERROR");
  else
    setenv("HEIST_FAIL_ON_COMPONENT_ERROR", strict.c_str(), 1);
}

TEST(GameStart, DamagedSettingsStoreIsMovedAsideAndTheGameStarts) {
  auto data = freshDir("damaged");
  std::ofstream(data / "prefs.sqlite3") << "this is not a database, just damaged bytes";
  heist::Game game;
  heist::GameOptions o = demoOptions(data);
  std::string error;
  ASSERT_TRUE(game.init(o, error)) << error;
  EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3.damaged"));
  // A write read back after a step shows that the game has a working store again, not merely that
  // it survived the damaged one.
  game.world().prefs().setInt("Coins", 5);
  game.world().step(1.0 / 60);
  EXPECT_EQ(game.world().prefs().getInt("Coins"), 5);
  EXPECT_TRUE(game.world().log().contains("store:"));
  std::filesystem::remove_all(data);
}

TEST(GameStart, BadInputIsRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> sets;
    std::string scene;
    const char* message;
  };
  // Each message is matched as a part of the error. 1e-10 is a valid number but lies below the
  // 0.001 limit, so it is refused like 0.
  const Case cases[] = {
      {{"no-such-setting=1"}, "Demo", "no-such-setting"},
      {{}, "Nowhere", "no scene named \"Nowhere\""},
      {{"fixed-step=0"}, "Demo", "--set fixed-step=0: expected a number from 0.001 to 0.1"},
      {{"fixed-step=1e-10"}, "Demo", "fixed-step"},
      {{"remote.cache-file=../../elsewhere.json"}, "Demo", "a file name in the data folder"},
      {{"kits-save-file=/tmp/saved.json"}, "Demo", "a file name in the data folder"},
  };
  for (const Case& c : cases) {
    auto data = freshDir("bad");
    heist::Game game;
    heist::GameOptions o = demoOptions(data);
    o.scene = c.scene;
    // The case's settings go in front of the assets folder setting, which stays in the list, so
    // the refusal isn't caused by missing assets.
    o.sets.insert(o.sets.begin(), c.sets.begin(), c.sets.end());
    std::string error;
    EXPECT_FALSE(game.init(o, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    std::filesystem::remove_all(data);
  }
}

// The sounds are read from the assets folder setting, wherever the game was started from:
// started elsewhere than the project's folder, with nothing in the environment, the game
// still has its sounds.
TEST(GameStart, SoundsComeFromTheAssetsFolderSettingWhereverTheGameStarts) {
  auto data = freshDir("sounds");
  const auto cwd = std::filesystem::current_path();
  const char* env = std::getenv("HEIST_ASSETS");
  // The value is copied before the variable is removed; afterwards env serves only to tell whether
  // there was one to restore.
  const std::string saved = env ? env : "";
  ::unsetenv("HEIST_ASSETS");
  std::filesystem::current_path(data);
  {
    // The inner block destroys the game before the working folder is restored and the data folder
    // deleted.
    heist::Game game;
    heist::GameOptions o = demoOptions(data);
    std::string error;
    ASSERT_TRUE(game.init(o, error)) << error;
    auto& library = game.world().system<engine::AudioLibrary>();
    EXPECT_NE(library.find("click"), nullptr);
    EXPECT_GT(library.size(), 0u);
  }
  std::filesystem::current_path(cwd);
  if (env) ::setenv("HEIST_ASSETS", saved.c_str(), 1);
  std::filesystem::remove_all(data);
}
