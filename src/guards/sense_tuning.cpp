/*
 * One table ties each setting's name to a float of SenseTuning, with its range and help text.
 * Declaring and reading both walk that table, so one new row is enough to register a figure and
 * read it back. Applying reads the struct from a world's settings and hands the noise radii to
 * that world's noise board by name, in lines written out by hand, so a new noise needs a line
 * there too. Settings have to be declared before they are read, because an undeclared name is
 * skipped.
 */
#include "guards/sense_tuning.h"

#include <string>

#include "platform/engine/noise_board.h"
#include "platform/engine/settings.h"
#include "platform/engine/world.h"

namespace heist {

namespace {

// The member pointer names a field without naming a struct, so the same row reads from the
// defaults when declaring and writes into the result when reading. Only float members fit it.
struct Entry {
  const char* name;
  float SenseTuning::*field;
  double min, max;
  const char* help;
};

// One row a setting; the default is the struct's own.
constexpr Entry kEntries[] = {
    {"guards.sight-range", &SenseTuning::sightRange, 2, 40,
     "metres a guard sees a fully lit player straight ahead"},
    {"guards.sight-angle", &SenseTuning::sightAngle, 20, 180, "degrees of a guard's sight cone"},
    {"guards.side-angle", &SenseTuning::sideAngle, 90, 300,
     "degrees of a guard's wider, shorter side view"},
    {"guards.side-share", &SenseTuning::sideShare, 0, 1,
     "the side view's reach as a share of the cone's"},
    {"guards.near-range", &SenseTuning::nearRange, 0, 4,
     "metres all round at which a guard senses the player in any light"},
    {"guards.dark-reach", &SenseTuning::darkReach, 0, 1,
     "share of a guard's reach left for a player in the dark"},
    {"guards.min-clarity", &SenseTuning::minClarity, 0, 0.5,
     "how clearly a player must show to be seen at all (0..1)"},
    {"guards.sense-interval", &SenseTuning::senseInterval, 0.02, 2,
     "seconds between two looks of a guard (staggered across guards)"},
    {"guards.rise-rate", &SenseTuning::riseRate, 0.05, 10,
     "awareness a second for a player seen at full clarity"},
    {"guards.fall-rate", &SenseTuning::fallRate, 0, 2,
     "awareness lost a second once nothing was seen or heard for a while"},
    {"guards.hold-seconds", &SenseTuning::holdSeconds, 0, 30,
     "seconds awareness holds after the last sight or sound"},
    {"guards.suspicious-at", &SenseTuning::suspiciousAt, 0.01, 0.9,
     "awareness at which a guard turns suspicious"},
    {"guards.search-at", &SenseTuning::searchAt, 0.05, 0.99,
     "awareness at which a guard walks to search"},
    {"guards.hearing-gain", &SenseTuning::hearingGain, 0, 1,
     "awareness a noise at a guard's feet adds"},
    {"guards.hearing-cap", &SenseTuning::hearingCap, 0, 0.99,
     "the highest awareness noises alone bring"},
    {"guards.lose-seconds", &SenseTuning::loseSeconds, 0.5, 60,
     "seconds out of sight after which an alert guard loses the player and searches"},
    {"guards.look-seconds", &SenseTuning::lookSeconds, 0, 60,
     "seconds a searching guard looks round before it gives up"},
    {"guards.watchful-rise", &SenseTuning::watchfulRise, 1, 5,
     "how much faster awareness rises after a search"},
    {"guards.watchful-angle", &SenseTuning::watchfulAngle, 0, 90,
     "degrees more sight cone after a search"},
    {"guards.watchful-range", &SenseTuning::watchfulRange, 1, 3, "times the reach after a search"},
    {"guards.wall-damping", &SenseTuning::wallDamping, 0, 1,
     "share of a noise's radius that carries past a wall or a closed door"},
    {"guards.crouch-factor", &SenseTuning::crouchFactor, 0, 1,
     "the player's visibility crouched, as a share"},
    {"guards.still-factor", &SenseTuning::stillFactor, 0, 1,
     "the player's visibility standing still, as a share"},
    {"guards.flashlight-boost", &SenseTuning::flashlightBoost, 0, 1,
     "visibility added while the flashlight shines"},
    {"noise.walk", &SenseTuning::walkNoise, 0, 50, "metres a walking step carries"},
    {"noise.run", &SenseTuning::runNoise, 0, 50, "metres a running step carries"},
    {"noise.land", &SenseTuning::landNoise, 0, 50, "metres a landing from a height carries"},
    {"noise.glass", &SenseTuning::glassNoise, 0, 80, "metres breaking glass carries"},
    {"noise.lock", &SenseTuning::lockNoise, 0, 50, "metres a failed lock carries"},
    {"noise.drop", &SenseTuning::dropNoise, 0, 50, "metres a dropped item carries"},
    {"noise.alarm", &SenseTuning::alarmNoise, 0, 200, "metres an alarm's siren carries"},
};

// Six decimals are printed and the idle zeros cut, so 0.3f gives "0.300000" and then "0.3",
// without the float's rounding tail. A value below half a millionth would come out as "0".
std::string number(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // The zeros stop at the point, which protects those before it: 30 goes from "30.000000" to "30."
  // and then "30".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void declareGuardsSettings(engine::Settings& settings) {
  // A fresh struct supplies the defaults, so changing an initialiser in the header changes the
  // declared default as well. It has to stay inside its row's range.
  const SenseTuning defaults;
  for (const Entry& e : kEntries)
    settings.declare(e.name, number(defaults.*e.field), e.help,
                     engine::SettingRange::number(e.min, e.max));
}

SenseTuning readSenseTuning(const engine::Settings& settings) {
  SenseTuning t;
  // A missing name leaves the field at its initialiser, so a registry holding only some of the
  // rows still yields a complete struct.
  for (const Entry& e : kEntries)
    if (settings.isDeclared(e.name)) t.*e.field = static_cast<float>(settings.getNumber(e.name));
  return t;
}

// The returned struct is a snapshot: a setting changed later reaches neither it nor the board
// until this runs again.
SenseTuning applySenseTuning(engine::World& world) {
  SenseTuning t = readSenseTuning(world.settings());
  auto& board = world.system<engine::NoiseBoard>();
  board.setRadius("walk", t.walkNoise);
  board.setRadius("run", t.runNoise);
  board.setRadius("land", t.landNoise);
  board.setRadius("glass", t.glassNoise);
  board.setRadius("lock", t.lockNoise);
  board.setRadius("drop", t.dropNoise);
  // The name must match the one given when the noise is made; point::Raise uses "alarm".
  board.setRadius("alarm", t.alarmNoise);
  return t;
}

}  // namespace heist
