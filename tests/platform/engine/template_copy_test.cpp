/*
 * Builds a two-object tree, copies it with instantiate and checks where the references land. One
 * that pointed inside the tree must point at the matching part of the copy; one that pointed
 * outside keeps its target.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;
using engine::GameObject;

TEST(TemplateCopy, ReferencesInsideTheTreePointIntoTheCopy) {
  TestWorld t;
  auto& w = t.w();
  GameObject* outside = w.createObject("Outside");
  GameObject* root = w.createObject("Piece");
  GameObject* leg = w.createObject("Leg", root);
  auto* rootCounter = root->addComponent<Counter>();
  auto* legCounter = leg->addComponent<Counter>();
  rootCounter->target = leg;
  rootCounter->peer = legCounter;
  rootCounter->marks = {engine::Ref<GameObject>(root), engine::Ref<GameObject>(outside)};
  rootCounter->speed = 4.25f;
  legCounter->target = outside;
  // Differs from the place handed to instantiate, so the position check below tells which of the
  // two the copy took.
  root->transform().setPosition({1, 2, 3});

  GameObject* copy = w.instantiate(*root, nullptr, {10, 0, 0});
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, root);
  auto* c = copy->getComponent<Counter>();
  GameObject* copyLeg = &copy->transform().child(0)->gameObject();
  EXPECT_EQ(c->speed, 4.25f);
  EXPECT_EQ(c->target.get(), copyLeg);
  EXPECT_EQ(c->peer.get(), copyLeg->getComponent<Counter>());
  ASSERT_EQ(c->marks.size(), 2u);
  EXPECT_EQ(c->marks[0].get(), copy);
  EXPECT_EQ(c->marks[1].get(), outside);  // outside the tree: the same object
  EXPECT_EQ(copyLeg->getComponent<Counter>()->target.get(), outside);
  EXPECT_EQ(copy->transform().position(), (engine::Vec3{10, 0, 0}));
  // The copy keeps the name unchanged, so source and copy both answer to it.
  EXPECT_EQ(w.objectsNamed("Piece").size(), 2u);
}
