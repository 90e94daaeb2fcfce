/*
 * Drives an Animator and a ParticleSystem through a World stepped by hand and checks the state,
 * parameters, log and particle counts afterwards. Each test gets a new world with one animator,
 * whose small state graph the fixture fills in before the first step. Calls such as setTrigger
 * only record a request, and the step that follows acts on it. Steps are an eighth of a second, so
 * the durations used here add up exactly.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/anim_types.h"
#include "platform/anim/particle_system.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {
namespace {

TypeRegistry& registry() {
  // Built on first use and kept until the program ends, so it outlives the worlds constructed from
  // it.
  static TypeRegistry r = [] {
    TypeRegistry reg;
    registerEngineTypes(reg);
    registerAnimTypes(reg);
    return reg;
  }();
  return r;
}

// Counts matching lines, not matches: a line that contains the text twice adds one.
int linesWith(const Log& log, const std::string& s) {
  int n = 0;
  for (auto& l : log.lines()) n += l.find(s) != std::string::npos;
  return n;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world(registry()) {
    world.log().setEcho(false);
    // A hand tool: idle, an attack on the "Attack" trigger that returns to idle after 0.5 s.
    animator = world.createObject("mace")->addComponent<Animator>();
    // "Win" names no state to go on to and no transition leaves it, which the waiting trigger
    // below depends on.
    animator->states = {
        {"Idle", 1, true, ""}, {"Attack", 0.5f, false, "Idle"}, {"Win", 1, false, ""}};
    animator->parameters = {{"Attack", AnimatorParameterType::Trigger, 0},
                            {"Blend", AnimatorParameterType::Float, 0.25f}};
    animator->transitions = {{"Idle", "Attack", "Attack"}};
  }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.125)); i < n; ++i)
      world.step(0.125);
  }
  World world;
  Animator* animator;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndTheStateMovesOn) {
  run(0.125);
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->setTrigger("Attack");
  EXPECT_TRUE(animator->isTriggerSet("Attack"));
  run(0.125);
  EXPECT_EQ(animator->currentState(), "Attack");
  EXPECT_FALSE(animator->isTriggerSet("Attack"));  // consumed
  // Four steps, the full length of "Attack", after which it moves on to "Idle" without any
  // trigger.
  run(0.5);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(animator->entries("Attack"), 1);

  // A trigger with no transition from the current state waits until one applies.
  animator->play("Win");
  animator->setTrigger("Attack");
  run(0.25);
  EXPECT_EQ(animator->currentState(), "Win");
  EXPECT_TRUE(animator->isTriggerSet("Attack"));
}

TEST_F(AnimatorTest, PlayAndParametersIgnoreWhatIsMissingWithOneLine) {
  EXPECT_FLOAT_EQ(animator->getFloat("Blend"), 0.25f);
  animator->setFloat("Blend", 3.5f);
  EXPECT_FLOAT_EQ(animator->getFloat("Blend"), 3.5f);

  animator->play("Win");
  animator->play("Fail");
  animator->play("Fail");
  animator->setFloat("Speed", 1);
  animator->setTrigger("Speed");
  EXPECT_EQ(animator->currentState(), "Win");
  // A parameter that does not exist reads as zero, even after it has been set.
  EXPECT_EQ(animator->getFloat("Speed"), 0);
  EXPECT_EQ(linesWith(world.log(), "no state \"Fail\""), 1);
  // The log has one line for each missing name, not for each call: setFloat, setTrigger and
  // getFloat all used "Speed".
  EXPECT_EQ(linesWith(world.log(), "\"Speed\""), 1);
}

TEST_F(AnimatorTest, ParticlesPlayAndStop) {
  auto* p = world.createObject("sparks")->addComponent<ParticleSystem>();
  p->emissionRate = 40;
  p->startLifetime = 0.5f;
  run(0.25);
  EXPECT_TRUE(p->isPlaying());
  // 40 a second for 0.25 s is 10, and with a lifetime of 0.5 s none has died yet.
  EXPECT_EQ(p->particleCount(), 10u);
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  // Stopping ends the emission only. The particles already out live on, so the system is alive
  // until the last of them expires.
  EXPECT_TRUE(p->isAlive());
  run(0.5);
  EXPECT_FALSE(p->isAlive());
  p->emit(3);
  EXPECT_EQ(p->particleCount(), 3u);
}

}  // namespace
}  // namespace engine
