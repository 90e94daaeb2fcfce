/*
 * Ties the names of the guards' components and enumerations, as text, to their C++ types in the
 * engine's registry. One function does it all: each component is registered under its name, most
 * with their fields and a few with an operation that can be found by name. The names are plain
 * strings, separate from the C++ identifiers, so renaming a class does not change them.
 */
#include "guards/guards_types.h"

#include "guards/ai_locomotion.h"
#include "guards/camera_shake.h"
#include "guards/figure_gait.h"
#include "guards/follow.h"
#include "guards/glass.h"
#include "guards/guard_round.h"
#include "guards/guard_senses.h"
#include "guards/near.h"
#include "guards/player_noise.h"
#include "guards/player_visibility.h"
#include "guards/point.h"
#include "guards/shelter.h"
#include "guards/siren_lamp.h"
#include "guards/stealth_hud.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace heist {

// The tables are written by hand: a new component needs its own line here, and a new enumerator a
// new entry in its table.
void registerGuardsTypes(engine::TypeRegistry& r) {
  r.component<AiLocomotion>("AiLocomotion").fields().op("Busted", &AiLocomotion::Busted);

  // op pairs a name with a member function, so Busted is registered beside the fields.
  r.component<follow>("follow").fields().op("Busted", &follow::Busted);

  r.enumeration<point::State>("point.State", {{"Player", point::State::Player},
                                              {"AI", point::State::AI},
                                              {"Arrive", point::State::Arrive}});
  r.component<point>("point").fields();

  // The house's guards' senses, their rounds and what they make of the player.
  r.enumeration<GuardSenses::State>("GuardSenses.State",
                                    {{"Unaware", GuardSenses::State::Unaware},
                                     {"Suspicious", GuardSenses::State::Suspicious},
                                     {"Searching", GuardSenses::State::Searching},
                                     {"Alert", GuardSenses::State::Alert}});
  // The alarm field of GuardSenses has this type, as its state field has the one above; the texts
  // pair with enumerators, not with their numbers.
  r.enumeration<GuardSenses::AlarmMode>("GuardSenses.AlarmMode",
                                        {{"AtOnce", GuardSenses::AlarmMode::AtOnce},
                                         {"WhenReached", GuardSenses::AlarmMode::WhenReached},
                                         {"Never", GuardSenses::AlarmMode::Never}});
  r.component<GuardSenses>("GuardSenses").fields();
  r.component<RoutePoint>("RoutePoint").fields();
  r.component<GuardRound>("GuardRound").fields();
  r.component<PlayerVisibility>("PlayerVisibility").fields();
  r.component<PlayerNoise>("PlayerNoise").fields();

  r.component<StealthHud>("StealthHud").fields();

  // Near declares no registered fields, so it is entered by name alone.
  r.component<Near>("Near");
  r.component<Shelter>("Shelter");
  r.component<glass>("glass").fields();

  // The figures' look: their walk, the alarm's lamp and the catch's jolt of the camera.
  r.component<FigureGait>("FigureGait").fields();
  r.component<SirenLamp>("SirenLamp").fields();
  r.component<CameraShake>("CameraShake").fields().op("Shake", &CameraShake::Shake);
}

}  // namespace heist
