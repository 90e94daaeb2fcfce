/*
 * Checks how settings take values from a JSON file and from name=value overrides, and how they are
 * read back and checked. Taking a value in and judging it are separate steps: a load or an
 * override can succeed with text that is unusable for its setting, which shows when validate()
 * runs or a typed read parses it. Plain typed reads then fall back to the declared default, while
 * the try- reads return false with a message. The fixture tests share one set of declared
 * settings, a temporary folder and an error string.
 */
#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine_settings.h"
#include "platform/engine_services/temp_dir.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so a value or error left by one test
// cannot reach the next.
class SettingsTest : public ::testing::Test {
 public:
  SettingsTest() {
    declareEngineSettings(settings);
    // Declaring a name twice aborts, so this works only while declareEngineSettings() does not
    // declare the same name. The tests use it as a free-text setting.
    settings.declare("ads-app-key", "", "the ad service's application key");
  }
  // Each call overwrites the same settings.json, so a path returned earlier then leads to the
  // newest content. The fixed name is what the expected messages look for.
  std::filesystem::path settingsFile(const std::string& json) const {
    const auto path = dir / "settings.json";
    fixture::writeFile(path, json);
    return path;
  }

  fixture::TempDir dir;
  Settings settings;
  std::string error;
};

TEST_F(SettingsTest, OverridesWinOverTheFileWhicheverComesFirst) {
  EXPECT_EQ(settings.getInt("window-width"), 1280);
  // The override goes in before the file is loaded: 600 must survive the file's 480, while the
  // width, which has no override, takes the file's 800.
  ASSERT_TRUE(settings.applyOverride("window-height=600", error)) << error;
  ASSERT_TRUE(
      settings.loadFile(settingsFile(R"({"window-width": 800, "window-height": 480, "phone": true,
                       "ads-app-key": "abc=def", "fixed-step": 0.01})"),
                        error))
      << error;
  EXPECT_EQ(settings.getInt("window-width"), 800);
  EXPECT_EQ(settings.getInt("window-height"), 600);
  EXPECT_TRUE(settings.getBool("phone"));
  EXPECT_EQ(settings.getString("ads-app-key"), "abc=def");
  EXPECT_DOUBLE_EQ(settings.getNumber("fixed-step"), 0.01);
  // Only the first equals sign separates name from value, so the value here is "x=y".
  ASSERT_TRUE(settings.applyOverride("ads-app-key=x=y", error));
  EXPECT_EQ(settings.getString("ads-app-key"), "x=y");
  // Nothing after the equals sign is a valid, empty value; a missing sign is an error, as
  // BadOverridesAreRefused shows.
  ASSERT_TRUE(settings.applyOverride("log-file=", error));
  EXPECT_EQ(settings.getString("log-file"), "");
  EXPECT_EQ(settings.getString("data-dir"), "");
}

TEST_F(SettingsTest, MissingFileIsFine) {
  // An absent file counts as success with nothing to apply, so the defaults stay.
  EXPECT_TRUE(settings.loadFile(dir / "none.json", error));
  EXPECT_EQ(settings.getInt("window-width"), 1280);
}

TEST_F(SettingsTest, BadFileIsRefusedWholeWithFileAndKey) {
  struct Case {
    const char* json;
    std::vector<std::string> inError;
  };
  const Case cases[] = {
      {R"({"window-width": 800,)", {"settings.json:1:", "not valid JSON"}},
      {"{\n  \"window-width\": 800\n  \"phone\": true\n}", {"settings.json:3:3:"}},
      {R"({"window-width": 1e400})", {"settings.json:1:", "too large"}},
      {"{\"window-width\": \"\xff\"}", {"settings.json:1:"}},
      {R"([1, 2])", {"settings.json", "expected an object"}},
      {R"({"window-width": 800, "no-such": 1})", {"settings.json", "/no-such", "unknown setting"}},
      {R"({"window-width": 800, "phone": [true]})",
       {"/phone", "expected a string, a number or true/false", "array"}},
      {R"({"window-width": 800, "data-dir": {"a": 1}})", {"/data-dir", "an object"}},
      {R"({"window-width": 800, "log-file": null})", {"/log-file", "null"}},
  };
  // All cases load into the same settings object, so an 800 applied by any refused file would
  // still be there for the width check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Without this, text left by the case before could satisfy the searches below.
    error.clear();
    EXPECT_FALSE(settings.loadFile(settingsFile(c.json), error));
    for (const std::string& part : c.inError)
      EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << "the library's own text";
    EXPECT_EQ(settings.getInt("window-width"), 1280) << "a bad file applies nothing";
  }
}

TEST_F(SettingsTest, SettingsFileThatIsAFolderIsRefused) {
  // A path that exists but is a folder is an error, unlike a path where nothing exists.
  std::filesystem::create_directories(dir / "settings.json");
  EXPECT_FALSE(settings.loadFile(dir / "settings.json", error));
  EXPECT_NE(error.find("settings.json: is not a file"), std::string::npos) << error;
}

// Every value from the file or --set is checked against its setting's range; the message
// names the file (or the option), the key and the range.
TEST_F(SettingsTest, ValuesOutsideTheirRangeAreRefusedWithFileKeyAndRange) {
  struct Case {
    const char* set;  // name=value given with --set
    const char* inError;
  };
  // nan fails every comparison, so a check that only asks whether a value is below the minimum or
  // above the maximum would let it through. 1e-10 is a proper number and fails on range alone.
  // 4294967297 is 2^32 + 1, which does not fit a 32-bit int. For log-file, a separator or ".." is
  // enough to refuse the name.
  const Case cases[] = {
      {"fixed-step=abc", "--set fixed-step=abc: expected a number from 0.001 to 0.1"},
      {"fixed-step=1e-10", "a number from 0.001 to 0.1"},
      {"fixed-step=nan", "a number from 0.001 to 0.1"},
      {"max-frame-time=inf", "a number from 0.001 to 1"},
      {"phone=maybe", "true or false"},
      {"window-width=12.5", "a whole number from 320 to 7680"},
      {"window-height=4294967297", "a whole number from 240 to 4320"},
      {"log-file=../outside.log", "a file name in the data folder"},
      {"log-file=/tmp/outside.log", "a file name in the data folder"},
      {"log-file=logs/heist.log", "a file name in the data folder"},
      {"log-file=..", "a file name in the data folder"},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, because a bad value left from an earlier one would make
    // validate() fail for the wrong reason.
    Settings s;
    declareEngineSettings(s);
    // The override itself must succeed: the name is known, and the range is left to validate().
    ASSERT_TRUE(s.applyOverride(c.set, error)) << error;
    error.clear();
    EXPECT_FALSE(s.validate(error)) << c.set;
    EXPECT_NE(error.find(c.inError), std::string::npos) << c.set << ": " << error;
  }

  // The bounds belong to the range: 320 is the smallest width and 1 the longest frame time.
  for (const char* good : {"fixed-step=0.01", "phone=yes", "log-file=", "log-file=my.log",
                           "window-width=320", "max-frame-time=1"}) {
    Settings s;
    declareEngineSettings(s);
    ASSERT_TRUE(s.applyOverride(good, error)) << error;
    EXPECT_TRUE(s.validate(error)) << good << ": " << error;
  }

  // Loading accepts the string since strings are an allowed JSON type. The later message gives
  // file and key, where an override's message gives the --set text.
  ASSERT_TRUE(settings.loadFile(settingsFile(R"({"fixed-step": "abc"})"), error)) << error;
  EXPECT_FALSE(settings.validate(error));
  EXPECT_NE(error.find("settings.json: /fixed-step: \"abc\" is not a number from 0.001 to 0.1"),
            std::string::npos)
      << error;
  // An override that is in range wins over a bad file value.
  ASSERT_TRUE(settings.applyOverride("fixed-step=0.02", error));
  EXPECT_TRUE(settings.validate(error)) << error;
}

TEST_F(SettingsTest, BadOverridesAreRefused) {
  struct Case {
    const char* text;
    const char* inError;
  };
  // Each element spells out Case so that the braced list has a type the loop can deduce.
  for (const Case& c :
       {Case{"window-width", "expected name=value"}, Case{"=5", "expected name=value"},
        Case{"windowwidth=5", "unknown setting \"windowwidth\""}, Case{"", "name=value"}}) {
    error.clear();
    EXPECT_FALSE(settings.applyOverride(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
  }
  EXPECT_EQ(settings.getInt("window-width"), 1280);
}

TEST_F(SettingsTest, TypedReads) {
  struct Case {
    const char* value;
    bool isInt;
    int asInt;
    bool isNumber;
    double asNumber;
    bool isBool;
    bool asBool;
  };
  // A row can parse as several types: "1" is an int, a number and a boolean. "1e3" is a number but
  // not an int, 99999999999 is too large for an int but fits a double, and "12px" is nothing
  // because of the text after its digits. Spaces around a value are ignored.
  const Case cases[] = {
      {"42", true, 42, true, 42.0, false, false},
      {" -7 ", true, -7, true, -7.0, false, false},
      {"+3", true, 3, true, 3.0, false, false},
      {"0.5", false, 0, true, 0.5, false, false},
      {"1e3", false, 0, true, 1000.0, false, false},
      {"99999999999", false, 0, true, 99999999999.0, false, false},
      {"1", true, 1, true, 1.0, true, true},
      {"0", true, 0, true, 0.0, true, false},
      {"TRUE", false, 0, false, 0, true, true},
      {"yes", false, 0, false, 0, true, true},
      {"Off", false, 0, false, 0, true, false},
      {"12px", false, 0, false, 0, false, false},
      {"", false, 0, false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.value + "\"");
    ASSERT_TRUE(settings.applyOverride(std::string("ads-app-key=") + c.value, error));
    // No row expects -1, so a read that reports success without storing its number fails the
    // comparison.
    int i = -1;
    double d = -1;
    bool b = false;
    EXPECT_EQ(settings.tryGetInt("ads-app-key", i, error), c.isInt);
    EXPECT_EQ(settings.tryGetNumber("ads-app-key", d, error), c.isNumber);
    EXPECT_EQ(settings.tryGetBool("ads-app-key", b, error), c.isBool);
    if (c.isInt) {
      EXPECT_EQ(i, c.asInt);
    }
    if (c.isNumber) {
      EXPECT_DOUBLE_EQ(d, c.asNumber);
    }
    if (c.isBool) {
      EXPECT_EQ(b, c.asBool);
    }
  }
  // A value that does not parse reads as the declared default, and the try- form says why.
  ASSERT_TRUE(settings.applyOverride("window-width=wide", error));
  EXPECT_EQ(settings.getInt("window-width"), 1280);
  int width = 0;
  EXPECT_FALSE(settings.tryGetInt("window-width", width, error));
  EXPECT_NE(error.find("window-width"), std::string::npos);
  EXPECT_NE(error.find("\"wide\""), std::string::npos);
  ASSERT_TRUE(settings.applyOverride("phone=maybe", error));
  EXPECT_FALSE(settings.getBool("phone"));
  ASSERT_TRUE(settings.applyOverride("max-frame-time=slow", error));
  EXPECT_DOUBLE_EQ(settings.getNumber("max-frame-time"), 0.3333);
}

TEST_F(SettingsTest, HelpListsEverySettingSortedWithDefaults) {
  const std::string help = settings.helpText();
  std::size_t last = 0;
  for (const char* name : {"ads-app-key", "data-dir", "fixed-step", "log-file", "max-frame-time",
                           "nav-cache", "phone", "phone-dpi", "window-height", "window-width"}) {
    // The two spaces before and the one after match a whole name, so "phone" does not stop at
    // "phone-dpi".
    const std::size_t at = help.find(std::string("  ") + name + " ");
    ASSERT_NE(at, std::string::npos) << name;
    // Positions are kept plus one so that a first entry at position 0 still compares greater than
    // the initial 0.
    EXPECT_GT(at + 1, last) << name << " out of order";
    last = at + 1;
  }
  EXPECT_NE(help.find("max-frame-time (default: \"0.3333\")"), std::string::npos) << help;
  EXPECT_NE(help.find("longer real frames are clamped"), std::string::npos);
  // Catches a declared setting that the list above lacks; adding one means updating both the list
  // and this count.
  EXPECT_EQ(settings.declarations().size(), 10u);
}

// EXPECT_DEATH runs its statement in a child process, so the abort does not end the test run. Its
// second argument is a regular expression matched against the child's stderr; "phnoe" is
// misspelled on purpose.
TEST(SettingsDeathTest, ProgrammerErrorsAbortWithTheName) {
  Settings settings;
  settings.declare("phone", "false", "emulate a phone");
  EXPECT_DEATH(settings.declare("phone", "true", "again"), "declared twice.*phone");
  EXPECT_DEATH(settings.getInt("phnoe"), "undeclared setting.*phnoe");
}

}  // namespace
}  // namespace engine
