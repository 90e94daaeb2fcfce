// The automation runner: plays a script of commands against the real game with a fixed
// frame time. One command a line, `#` starts a comment, texts with blanks in double quotes.
// A failed expectation stops the run (exit 1, "FILE:LINE: expected …, got …"); a line that
// cannot be understood stops it too (exit 2); a finished run prints "N passed, 0 failed".
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/value.h"
#include "platform/engine/world.h"

namespace heist {

struct Token {
  std::string text;
  bool quoted = false;
};

struct StepResult {
  enum class Kind { Ok, Passed, Failed, BadLine } kind = Kind::Ok;
  std::string message;
  static StepResult ok() { return {}; }
  static StepResult passed() { return {Kind::Passed, {}}; }
  static StepResult failed(std::string message) { return {Kind::Failed, std::move(message)}; }
  static StepResult badLine(std::string message) { return {Kind::BadLine, std::move(message)}; }
};

// Splits a script line into words; false with a reason on an unclosed quote or bad escape.
bool tokenizeLine(const std::string& line, std::vector<Token>& out, std::string& error);

class ScriptRunner {
 public:
  using Handler = std::function<StepResult(ScriptRunner&, const std::vector<Token>& args)>;
  using FrameStep = std::function<void(double seconds)>;

  ScriptRunner(engine::World& world, std::filesystem::path dataDir, double frameTime);

  void addCommand(std::string word, std::string usage, Handler handler);
  void addExpectation(std::string kind, std::string usage, Handler handler);

  engine::World& world() { return world_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  double frameTime() const { return frameTime_; }

  // Bare name (active first, then any), A/B/C, @TYPE, @TYPE.FIELD and @TYPE.FIELD[i].
  engine::GameObject* resolvePath(const std::string& path, std::string& error);
  // 3, -2, 1.5, true, false, "text".
  bool parseValue(const Token& token, engine::Value& out, std::string& error);
  void runFrames(int count);
  // How a frame is run: world.step by default; the window adds drawing.
  void setFrameStep(FrameStep step) { frameStep_ = std::move(step); }
  // Called after every frame the script runs (the frame log).
  void setFrameEnded(std::function<void()> ended) { frameEnded_ = std::move(ended); }
  // Asked after every frame and line: true ends the run there ("stopped", exit 3).
  void setStopRequest(std::function<bool()> stop) { stopRequest_ = std::move(stop); }
  bool stopRequested() const { return stopRequest_ && stopRequest_(); }
  // How `click` presses a button (the UI toolkit provides it).
  void setClicker(std::function<bool(engine::GameObject&, std::string&)> clicker) {
    clicker_ = std::move(clicker);
  }

  // Runs a script file; returns the exit status (0, 1 or 2) after printing the outcome.
  int runFile(const std::filesystem::path& file, std::ostream& out);
  // Runs one line (for tests); `lineNumber` only labels messages.
  StepResult runLine(const std::string& line);
  int passedCount() const { return passed_; }
  std::string usage() const;

 private:
  void addCoreCommands();
  void addCoreExpectations();
  engine::Component* componentOn(engine::GameObject& object, const std::string& type,
                                 std::string& error);
  bool compareValues(const engine::Value& actual, const engine::Value& expected) const;

  engine::World& world_;
  std::filesystem::path dataDir_;
  double frameTime_;
  FrameStep frameStep_;
  std::function<void()> frameEnded_;
  std::function<bool()> stopRequest_;
  std::function<bool(engine::GameObject&, std::string&)> clicker_;
  struct Entry {
    std::string usage;
    Handler handler;
  };
  std::map<std::string, Entry> commands_;
  std::map<std::string, Entry> expectations_;
  int passed_ = 0;
};

}  // namespace heist
