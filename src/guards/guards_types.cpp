/*
 * Publishes the guard components to the engine's type registry under string names, so that their
 * fields and operations can be reached by name. One function does it all, with a chain for each
 * type: the component first, then its public fields, then an operation where it has one. Private
 * working state, such as a pending catch or the gait's phase, stays out and starts from its C++
 * defaults.
 */
#include "guards/guards_types.h"

#include "guards/ai_locomotion.h"
#include "guards/camera_shake.h"
#include "guards/figure_gait.h"
#include "guards/follow.h"
#include "guards/glass.h"
#include "guards/near.h"
#include "guards/point.h"
#include "guards/siren_lamp.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/type_registry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace heist {

void registerGuardsTypes(engine::TypeRegistry& r) {
  // `canvas` has no lookup in the class, so it stays as set, while `canvas2` is replaced by a tag
  // lookup in the first guard to wake. `Busted` called by name bypasses `catchPlayer`: it hides no
  // display and neither reads nor sets `on`.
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

  // `speed` is the value to set for this guard: it is copied onto the agent every frame, so a
  // speed given to the agent itself does not last. `Failsound` has no lookup here, unlike in the
  // guard above.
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
  // The key "follow" names a field here, while the same string above names a component.
  r.component<point>("point")
      .field("follow", &point::follow)
      .field("speed", &point::speed)
      .field("player", &point::player)
      .field("state", &point::state)
      .field("Siren", &point::Siren)
      .field("guard", &point::guard);

  r.component<Near>("Near");
  // The pane never looks for `broken` itself and ignores a hit while it is unset.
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
  // `seconds` is read again in each frame's fade, so changing it during a shake changes the
  // strength too: with 0.4 s set and 0.2 s left, the factor is 0.5 squared, or 0.25.
  r.component<CameraShake>("CameraShake")
      .field("seconds", &CameraShake::seconds)
      .field("strength", &CameraShake::strength)
      .field("tilt", &CameraShake::tilt)
      .op("Shake", &CameraShake::Shake);
}

}  // namespace heist
