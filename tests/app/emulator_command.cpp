/*
 * Cuts a command line into words in one pass over its characters, with the currently open quote,
 * if there is one, deciding how the next character is read. emulatorCommand applies this to the
 * HEIST_EMULATOR text compiled into the build and throws when it cannot be split.
 */
#include "emulator_command.h"

#include <cstdlib>
#include <stdexcept>

namespace heist::test {

bool splitCommandLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string word;
  bool inWord = false;  // "" is a word too
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote == '\'') {
      if (c == '\'') {
        quote = 0;
      } else {
        word += c;
      }
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else if (c == '\\' && i + 1 < line.size() &&
                 std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos) {
        // Takes the escaped character and steps past it, so \" adds a quote without closing the
        // word's quotes. Before other characters, as in \d, the backslash itself is kept.
        word += line[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word.
      word.clear();
      inWord = false;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == '\\') {
      if (i + 1 == line.size()) {
        error = "a backslash ends the command line";
        return false;
      }
      word += line[++i];
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote != 0) {
    error = std::string("the quote ") + quote + " is not closed";
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

std::vector<std::string> emulatorCommand() {
#ifdef HEIST_EMULATOR
  std::vector<std::string> words;
  std::string error;
  if (!splitCommandLine(HEIST_EMULATOR, words, error))
    throw std::invalid_argument("HEIST_EMULATOR \"" HEIST_EMULATOR "\": " + error);
  return words;
#else
  return {};
#endif
}

}  // namespace heist::test
