// What happens when a guard busts the player, shared by both kinds of guard: the caption's
// six-step animation and, 6 s after the catch, the failure screen with the level's sounds
// stopped and the failure sound played.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class AudioSource;
class Text;
class World;
}  // namespace engine

namespace heist {

enum class CaptionMotion { ScaleTo, Shake, Spin, AnchorMove };

struct CaptionStep {
  CaptionMotion motion;
  engine::Vec2 value;  // scale (x), shake strength (x), turn in degrees (x) or anchored goal
  float seconds;
};

// The caption's animation, played one step after the other in game time: 5.3 s in all.
inline constexpr std::array<CaptionStep, 6> kCaptionSteps{{
    {CaptionMotion::ScaleTo, {1.5f, 0}, 1.0f},
    {CaptionMotion::Shake, {10, 0}, 1.0f},  // 10 shakes, 90 degrees randomness, fading out
    {CaptionMotion::Spin, {720, 0}, 1.1f},  // two full turns about its own vertical axis
    {CaptionMotion::AnchorMove, {180, 90}, 1.0f},
    {CaptionMotion::ScaleTo, {0.7f, 0}, 0.7f},
    {CaptionMotion::AnchorMove, {100, 40}, 0.5f},
}};

float captionSeconds();

// The failure screen comes this long after the catch (game time).
inline constexpr float kFailureDelaySeconds = 6.0f;

// Shows the caption and starts its animation on the caption's own object.
void playBustedCaption(engine::Text& caption);

// Every live audio source of the scene (enabled, on an active object).
std::vector<engine::Ref<engine::AudioSource>> sceneAudioSources(engine::World& world);

// The failure screen: shows the panel, stops every source that still exists and plays the
// failure sound; each piece is skipped when missing.
void showFailure(engine::GameObject* failpanel,
                 const std::vector<engine::Ref<engine::AudioSource>>& sounds,
                 engine::AudioSource* failSound);

// Hides a heads-up display object when there is one.
inline void hideIfSet(const engine::Ref<engine::GameObject>& object) {
  if (object) object->setActive(false);
}

}  // namespace heist
