/*
 * Checks calling a component's operation by name: later, through invoke() and the game clock, or
 * at once, through sendMessage() on its object.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;

TEST(Invoke, RunsTheOperationByNameAfterGameSeconds) {
  TestWorld t;
  auto* c = t.w().createObject("C")->addComponent<Counter>();
  t.frames(1);
  c->invoke("Hit", 0.5f);
  EXPECT_TRUE(c->isInvoking("Hit"));
  t.w().time().timeScale = 0;
  t.frames(60);
  EXPECT_EQ(c->hits, 0);  // game time stood still
  t.w().time().timeScale = 1;
  // The call falls due around the 30th frame, so it is checked one frame before and one after.
  t.frames(29);
  EXPECT_EQ(c->hits, 0);
  t.frames(2);
  EXPECT_EQ(c->hits, 1);
  EXPECT_FALSE(c->isInvoking("Hit"));
}

TEST(Invoke, CancelledOrUnknownOperationsDoNothing) {
  TestWorld t;
  auto* c = t.w().createObject("C")->addComponent<Counter>();
  c->invoke("Hit", 0.1f);
  c->cancelInvoke("Hit");
  // An unknown name does not fail the caller; it only leaves a line in the log.
  c->invoke("NoSuchOperation", 0);
  t.frames(20);
  EXPECT_EQ(c->hits, 0);
  EXPECT_TRUE(t.w().log().contains("NoSuchOperation"));
}

TEST(SendMessage, ReachesEveryComponentThatHasTheOperation) {
  TestWorld t;
  auto* g = t.w().createObject("G");
  auto* a = g->addComponent<Counter>();
  auto* b = g->addComponent<Counter>();
  g->addComponent<Recorder>();
  // The result counts the components that took the message; the Recorder has no such operation, so
  // it is 2 and not 3.
  EXPECT_EQ(g->sendMessage("HitWith", engine::Value(7)), 2);
  EXPECT_EQ(a->lastArg, 7);
  EXPECT_EQ(b->lastArg, 7);
  EXPECT_EQ(g->sendMessage("Nobody"), 0);  // no receiver is fine
  g->sendMessage("Say", engine::Value("hello"));
  EXPECT_EQ(a->lastText, "hello");
  // An argument of the wrong kind is refused, not converted into nonsense.
  EXPECT_EQ(g->sendMessage("HitWith", engine::Value("seven")), 0);
}
