/*
 * Adds the `sound` expectation, which finds an object by path and compares the state of its audio
 * source with the wanted word.
 */
#include "app/commands_guards.h"

#include <string>
#include <vector>

#include "app/script_runner.h"
#include "platform/audio/audio_source.h"

namespace heist {
namespace {

StepResult expectSound(ScriptRunner& r, const std::vector<Token>& a) {
  // Only two words get past this test, so `want` below can take anything other than "playing" as
  // stopped.
  if (a.size() != 2 || (a[1].text != "playing" && a[1].text != "stopped"))
    return StepResult::badLine("usage: expect sound PATH playing|stopped");
  std::string error;
  engine::GameObject* g = r.resolvePath(a[0].text, error);
  if (!g) return StepResult::failed("expected an object at " + a[0].text + ", got: " + error);
  auto* source = g->getComponent<engine::AudioSource>();
  // An object without an AudioSource fails for either word; it does not count as stopped.
  if (!source) return StepResult::failed("expected an AudioSource on " + a[0].text + ", got none");
  const bool want = a[1].text == "playing";
  if (source->isPlaying() != want)
    return StepResult::failed("expected " + a[0].text + " " + a[1].text + ", got " +
                              (source->isPlaying() ? "playing" : "stopped"));
  return StepResult::passed();
}

}  // namespace

void addGuardsCommands(ScriptRunner& runner) {
  runner.addExpectation("sound", "sound PATH playing|stopped", expectSound);
}

}  // namespace heist
