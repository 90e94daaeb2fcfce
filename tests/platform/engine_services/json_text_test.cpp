/*
 * Checks the JSON entry points on bad and borderline input. parseJsonText must turn a failure into
 * its own message with a null result, and the jsonTo functions must refuse a number that the
 * wanted type cannot hold instead of cutting it down.
 */
#include "platform/engine/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Wraps a 1 in depth layers: nested(2, "[", "]") gives [[1]].
std::string nested(int depth, const char* open, const char* close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += "1";
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(JsonText, HostileTextIsRefusedWithAPlaceAndNoLibraryText) {
  struct Case {
    std::string text;
    std::string inError;
  };
  const Case cases[] = {
      {"{\"a\": 1e400}", "1:7: the number 1e400 is too large"},
      {"[-1e999]", "too large"},
      {"{\"a\": 1,\n \"b\" 2}", "2:6: not valid JSON"},
      {"{\"a\": ", "not valid JSON: the text ends too early"},
      {"", "ends too early"},
      {"[\"\xff\"]", "1:"},
      {nested(5000, "[", "]"), "nested more than 64 deep"},
      {nested(5000, "{\"parent\":", "}"), "nested more than 64 deep"},
      {nested(65, "[", "]"), "nested more than 64 deep"},
  };
  for (const Case& c : cases) {
    // Starts as a non-null value, so the null check below proves that a failed parse resets it.
    nlohmann::json out = 5;
    std::string error;
    EXPECT_FALSE(parseJsonText(c.text, out, error)) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    EXPECT_EQ(error.find("syntax error"), std::string::npos) << error;
    EXPECT_TRUE(out.is_null());
  }
  nlohmann::json out;
  std::string error;
  EXPECT_TRUE(parseJsonText(nested(64, "[", "]"), out, error)) << error;
  EXPECT_TRUE(parseJsonText(R"({"a": [1, 2.5, "x", true, null]})", out, error)) << error;
  EXPECT_EQ(out["a"][1].get<double>(), 2.5);
}

// A number is checked in the type it is kept in.
TEST(JsonText, NumbersFitTheTypeTheyAreKeptIn) {
  struct Case {
    const char* text;
    bool isInt;
    bool isFloat;
  };
  // 2147483648 is one past the largest 32-bit int, and 4294967297 would turn into 1 if cut to 32
  // bits. -3.5e38 fits a double but lies beyond float's range of about 3.4e38.
  const Case cases[] = {
      {"1", true, true},
      {"-2147483648", true, true},
      {"2147483648", false, true},
      {"4294967297", false, true},
      {"18446744073709551615", false, true},
      {"1.5", false, true},
      {"1e300", false, false},
      {"-3.5e38", false, false},
      {"\"7\"", false, false},
      {"true", false, false},
  };
  for (const Case& c : cases) {
    const auto j = nlohmann::json::parse(c.text);
    int i = 99;
    float f = 99;
    EXPECT_EQ(jsonToInt(j, i), c.isInt) << c.text;
    EXPECT_EQ(jsonToFloat(j, f), c.isFloat) << c.text;
    if (!c.isInt) {
      EXPECT_EQ(i, 99) << "left alone on refusal";
    }
  }
  std::int64_t big = 0;
  EXPECT_TRUE(jsonToInt64(nlohmann::json::parse("4294967297"), big));
  EXPECT_EQ(big, 4294967297LL);
  // This is the largest unsigned 64-bit value, which a signed one cannot hold.
  EXPECT_FALSE(jsonToInt64(nlohmann::json::parse("18446744073709551615"), big));
}

}  // namespace
}  // namespace engine
