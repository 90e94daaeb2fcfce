/*
 * Describes the animation enum, records and components to the type registry, so that they can be
 * reached by name. Fields are bound through member pointers and operations through member
 * functions or small lambdas that unpack a Value. The quoted names are separate from the C++
 * names, so renaming a member does not rename its entry here. Run-time state such as an animator's
 * clock or a list of live particles is not described.
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/state_glow.h"
#include "platform/engine/type_registry.h"

namespace engine {

void registerAnimTypes(TypeRegistry& r) {
  r.enumeration<AnimatorParameterType>("AnimatorParameterType",
                                       {{"Float", AnimatorParameterType::Float},
                                        {"Int", AnimatorParameterType::Int},
                                        {"Bool", AnimatorParameterType::Bool},
                                        {"Trigger", AnimatorParameterType::Trigger}});
  // The state's next is a name, as are a transition's from and to; the animator looks them up when
  // it needs them, so the order in which states are listed does not matter to these links.
  r.record<AnimatorState>("AnimatorState")
      .field("name", &AnimatorState::name)
      .field("length", &AnimatorState::length)
      .field("loop", &AnimatorState::loop)
      .field("next", &AnimatorState::next);
  // One float serves the four parameter types. For a Trigger defaultValue has no effect, since the
  // animator starts triggers at 0.
  r.record<AnimatorParameter>("AnimatorParameter")
      .field("name", &AnimatorParameter::name)
      .field("type", &AnimatorParameter::type)
      .field("defaultValue", &AnimatorParameter::defaultValue);
  r.record<AnimatorTransition>("AnimatorTransition")
      .field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("trigger", &AnimatorTransition::trigger);
  // These fields are the animator's description; its parameter values, entry counts and current
  // state are built from them by initialise, which tolerates fields filled in after waking.
  r.component<Animator>("Animator")
      .field("states", &Animator::states)
      .field("parameters", &Animator::parameters)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .op("Play", ArgKind::Text,
          [](Animator& a, const Value& v) {
            // A value that does not convert to text leaves the animator untouched. A name it does
            // not know is logged by play itself.
            if (auto s = v.as<std::string>()) a.play(*s);
          })
      .op("SetTrigger", ArgKind::Text,
          [](Animator& a, const Value& v) {
            if (auto s = v.as<std::string>()) a.setTrigger(*s);
          })
      .op("ResetTrigger", ArgKind::Text, [](Animator& a, const Value& v) {
        if (auto s = v.as<std::string>()) a.resetTrigger(*s);
      });

  // No operations here: the glow follows the Animator on the same object by watching its entry
  // counts.
  r.component<StateGlow>("StateGlow")
      .field("state", &StateGlow::state)
      .field("litColor", &StateGlow::litColor)
      .field("hold", &StateGlow::hold)
      .field("scale", &StateGlow::scale);

  // Stop goes through a lambda because a member function pointer does not carry the default
  // argument of stop(bool); called this way, live particles finish their lives. Clear is the
  // operation that removes them.
  r.component<ParticleSystem>("ParticleSystem")
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("gravity", &ParticleSystem::gravity)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .op("Play", &ParticleSystem::play)
      .op("Stop", ArgKind::None, [](ParticleSystem& p, const Value&) { p.stop(); })
      .op("Clear", &ParticleSystem::clear)
      .op("Emit", &ParticleSystem::emit);
}

}  // namespace engine
