// The figures that tune the guards' senses and the player's noises, declared once in the
// settings registry with their ranges (guards.* and noise.*) and read into one struct when a
// guard or the player wakes. A world whose settings lack them (a test's) gets the defaults.
#pragma once

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace heist {

struct SenseTuning {
  // Sight.
  float sightRange = 12;       // metres a guard sees a fully lit player straight ahead
  float sightAngle = 90;       // degrees, the whole cone
  float sideAngle = 200;       // degrees, the whole wider and shorter side view
  float sideShare = 0.5f;      // the side view's reach as a share of the cone's
  float nearRange = 1.5f;      // metres: the sense all round at arm's length
  float darkReach = 0.3f;      // share of the reach left for a player in the dark
  float minClarity = 0.02f;    // less than this is not seen at all
  float senseInterval = 0.2f;  // seconds between two looks of a guard, staggered
  // Awareness (0..1).
  float riseRate = 0.8f;        // per second for a player seen at full clarity
  float fallRate = 0.08f;       // per second once nothing was seen or heard for holdSeconds
  float holdSeconds = 2;        // seconds awareness holds after the last stimulus
  float suspiciousAt = 0.15f;   // a "?" from here: the guard stops and turns toward it
  float searchAt = 0.5f;        // from here it walks to the last place it knew
  float hearingGain = 0.5f;     // awareness a noise at the guard's feet adds
  float hearingCap = 0.9f;      // noises alone never make a guard Alert
  float loseSeconds = 4;        // an Alert guard who has not seen the player this long searches
  float lookSeconds = 6;        // a search looks round this long at the place, then gives up
  float watchfulRise = 1.5f;    // after a search: awareness rises this much faster
  float watchfulAngle = 30;     // degrees more cone
  float watchfulRange = 1.25f;  // times the reach
  float wallDamping = 0.45f;    // a noise behind a wall or a closed door carries this share
  // The player's visibility.
  float crouchFactor = 0.5f;     // crouched, smaller
  float stillFactor = 0.7f;      // standing still, less noticed
  float flashlightBoost = 0.5f;  // added while the flashlight shines in hand
  // Noises (metres they carry in the open).
  float walkNoise = 2;
  float runNoise = 9;
  float landNoise = 7;
  float glassNoise = 16;
  float lockNoise = 8;
  float dropNoise = 6;
  float alarmNoise = 30;
};

void declareGuardsSettings(engine::Settings& settings);
SenseTuning readSenseTuning(const engine::Settings& settings);
// Reads the tuning and gives the noise board its radii.
SenseTuning applySenseTuning(engine::World& world);

}  // namespace heist
