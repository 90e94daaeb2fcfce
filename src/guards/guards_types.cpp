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

void registerGuardsTypes(engine::TypeRegistry& r) {
  r.component<AiLocomotion>("AiLocomotion")
      .field("playerTransform", &AiLocomotion::playerTransform)
      .field("maxDistance", &AiLocomotion::maxDistance)
      .field("maxTime", &AiLocomotion::maxTime)
      .field("timer", &AiLocomotion::timer)
      .field("agent", &AiLocomotion::agent)
      .field("animator", &AiLocomotion::animator)
      .field("busted", &AiLocomotion::busted)
      .field("canvas", &AiLocomotion::canvas)
      .field("canvas2", &AiLocomotion::canvas2)
      .field("failpanel", &AiLocomotion::failpanel)
      .field("on", &AiLocomotion::on)
      .field("soundAudio", &AiLocomotion::soundAudio)
      .field("Failsound", &AiLocomotion::Failsound)
      .op("Busted", &AiLocomotion::Busted);

  r.component<follow>("follow")
      .field("FollwTransform", &follow::FollwTransform)
      .field("maxDistance", &follow::maxDistance)
      .field("maxTime", &follow::maxTime)
      .field("timer", &follow::timer)
      .field("agent", &follow::agent)
      .field("speed", &follow::speed)
      .field("busted", &follow::busted)
      .field("failpanel", &follow::failpanel)
      .field("on", &follow::on)
      .field("soundAudio", &follow::soundAudio)
      .field("canvas", &follow::canvas)
      .field("canvas2", &follow::canvas2)
      .field("Failsound", &follow::Failsound)
      .op("Busted", &follow::Busted);

  r.enumeration<point::State>("point.State", {{"Player", point::State::Player},
                                              {"AI", point::State::AI},
                                              {"Arrive", point::State::Arrive}});
  r.component<point>("point")
      .field("follow", &point::follow)
      .field("speed", &point::speed)
      .field("player", &point::player)
      .field("state", &point::state)
      .field("Siren", &point::Siren)
      .field("guard", &point::guard);

  // The house's guards' senses, their rounds and what they make of the player.
  r.enumeration<GuardSenses::State>("GuardSenses.State",
                                    {{"Unaware", GuardSenses::State::Unaware},
                                     {"Suspicious", GuardSenses::State::Suspicious},
                                     {"Searching", GuardSenses::State::Searching},
                                     {"Alert", GuardSenses::State::Alert}});
  r.enumeration<GuardSenses::AlarmMode>("GuardSenses.AlarmMode",
                                        {{"AtOnce", GuardSenses::AlarmMode::AtOnce},
                                         {"WhenReached", GuardSenses::AlarmMode::WhenReached},
                                         {"Never", GuardSenses::AlarmMode::Never}});
  r.component<GuardSenses>("GuardSenses")
      .field("awareness", &GuardSenses::awareness)
      .field("state", &GuardSenses::state)
      .field("sightRange", &GuardSenses::sightRange)
      .field("sightAngle", &GuardSenses::sightAngle)
      .field("watchful", &GuardSenses::watchful)
      .field("eyeHeight", &GuardSenses::eyeHeight)
      .field("walkSpeed", &GuardSenses::walkSpeed)
      .field("searchSpeed", &GuardSenses::searchSpeed)
      .field("chaseSpeed", &GuardSenses::chaseSpeed)
      .field("lookAbout", &GuardSenses::lookAbout)
      .field("turnRate", &GuardSenses::turnRate)
      .field("alarm", &GuardSenses::alarm)
      .field("walkedByBeat", &GuardSenses::walkedByBeat)
      .field("alarmPoint", &GuardSenses::alarmPoint)
      .field("lastKnown", &GuardSenses::lastKnown);
  r.component<RoutePoint>("RoutePoint")
      .field("order", &RoutePoint::order)
      .field("wait", &RoutePoint::wait)
      .field("lookAround", &RoutePoint::lookAround);
  r.component<GuardRound>("GuardRound")
      .field("route", &GuardRound::route)
      .field("reached", &GuardRound::reached)
      .field("blockedWait", &GuardRound::blockedWait)
      .field("next", &GuardRound::next)
      .field("direction", &GuardRound::direction)
      .field("points", &GuardRound::points);
  r.component<PlayerVisibility>("PlayerVisibility")
      .field("value", &PlayerVisibility::value)
      .field("light", &PlayerVisibility::light)
      .field("posture", &PlayerVisibility::posture)
      .field("interval", &PlayerVisibility::interval)
      .field("chestHeight", &PlayerVisibility::chestHeight)
      .field("flashlight", &PlayerVisibility::flashlight);
  r.component<PlayerNoise>("PlayerNoise")
      .field("walkStep", &PlayerNoise::walkStep)
      .field("runStep", &PlayerNoise::runStep)
      .field("landSpeed", &PlayerNoise::landSpeed);

  r.component<StealthHud>("StealthHud")
      .field("markHeight", &StealthHud::markHeight)
      .field("edgeMargin", &StealthHud::edgeMargin)
      .field("awareFrom", &StealthHud::awareFrom)
      .field("meter", &StealthHud::meter);

  r.component<Near>("Near");
  r.component<Shelter>("Shelter");
  r.component<glass>("glass").field("broken", &glass::broken);

  // The figures' look: their walk, the alarm's lamp and the catch's jolt of the camera.
  r.component<FigureGait>("FigureGait")
      .field("agent", &FigureGait::agent)
      .field("body", &FigureGait::body)
      .field("leftLeg", &FigureGait::leftLeg)
      .field("rightLeg", &FigureGait::rightLeg)
      .field("leftArm", &FigureGait::leftArm)
      .field("rightArm", &FigureGait::rightArm)
      .field("strollSpeed", &FigureGait::strollSpeed)
      .field("strideLength", &FigureGait::strideLength)
      .field("bobHeight", &FigureGait::bobHeight)
      .field("swingAngle", &FigureGait::swingAngle)
      .field("armSwing", &FigureGait::armSwing)
      .field("runLean", &FigureGait::runLean)
      .field("turnRate", &FigureGait::turnRate)
      .field("settleRate", &FigureGait::settleRate);
  r.component<SirenLamp>("SirenLamp")
      .field("siren", &SirenLamp::siren)
      .field("lamp", &SirenLamp::lamp)
      .field("light", &SirenLamp::light)
      .field("red", &SirenLamp::red)
      .field("blue", &SirenLamp::blue)
      .field("dark", &SirenLamp::dark)
      .field("period", &SirenLamp::period)
      .field("glow", &SirenLamp::glow);
  r.component<CameraShake>("CameraShake")
      .field("seconds", &CameraShake::seconds)
      .field("strength", &CameraShake::strength)
      .field("tilt", &CameraShake::tilt)
      .op("Shake", &CameraShake::Shake);
}

}  // namespace heist
