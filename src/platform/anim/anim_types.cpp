/*
 * Registers the animator, glow and particle types under the names by which the registry knows
 * them, with their fields and the operations that can be called on them. The records and the
 * enumeration describe what the animator's own field lists hold.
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
  r.record<AnimatorState>("AnimatorState").fields();
  r.record<AnimatorParameter>("AnimatorParameter").fields();
  r.record<AnimatorTransition>("AnimatorTransition").fields();
  r.component<Animator>("Animator")
      .fields()
      .op("Play", ArgKind::Text,
          [](Animator& a, const Value& v) {
            // A value that yields no string leaves the animator untouched; the two trigger
            // operations do the same.
            if (auto s = v.as<std::string>()) a.play(*s);
          })
      .op("SetTrigger", ArgKind::Text,
          [](Animator& a, const Value& v) {
            if (auto s = v.as<std::string>()) a.setTrigger(*s);
          })
      .op("ResetTrigger", ArgKind::Text, [](Animator& a, const Value& v) {
        if (auto s = v.as<std::string>()) a.resetTrigger(*s);
      });

  r.component<StateGlow>("StateGlow").fields();

  // A pointer to stop would lose its default argument, so Stop goes through a lambda: emission
  // ends and live particles finish, whereas Clear drops them at once.
  r.component<ParticleSystem>("ParticleSystem")
      .fields()
      .op("Play", &ParticleSystem::play)
      .op("Stop", ArgKind::None, [](ParticleSystem& p, const Value&) { p.stop(); })
      .op("Clear", &ParticleSystem::clear)
      .op("Emit", &ParticleSystem::emit);
}

}  // namespace engine
