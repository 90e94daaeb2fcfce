// Automation script lines: split into words, their values and paths read against a small
// world, as the runner does before it runs a command.
#include "app/script_runner.h"
#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto world = [] {
    auto w = fuzz::makeWorld();
    engine::GameObject* canvas = w->createObject("Canvas");
    w->createObject("WinPanel", canvas);
    return w;
  }();
  static heist::ScriptRunner runner(*world, fuzz::scratch(), 1.0 / 60);
  std::string text(fuzz::asText(data, size));
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<heist::Token> tokens;
    std::string error;
    if (heist::tokenizeLine(text.substr(start, end - start), tokens, error)) {
      for (const heist::Token& t : tokens) {
        engine::Value v;
        runner.parseValue(t, v, error);
        if (!t.quoted) (void)runner.resolvePath(t.text, error);
      }
    }
    start = end + 1;
  }
  return 0;
}
