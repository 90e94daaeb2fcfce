/*
 * Checks rotation and parenting arithmetic by setting values in one form and reading them back in
 * another. Euler angles go through a quaternion, and child transforms are read in world and local
 * terms before and after a change of parent.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace enginetest;
using engine::Quat;
using engine::Vec3;

namespace {
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30}, {-10, 0, 0}, {0, -90, 0},
                        {0, 370, 0}, {45, 180, 0}, {0, 0, -45}, {80, 270, 15}};
  // The angles may come back as a different triple for the same rotation, so the general check
  // compares rotations and the range, not the numbers. A yaw of 370 has to return below 360.
  for (Vec3 e : cases) {
    Vec3 back = Quat::euler(e).eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // The same rotation, whatever the written form.
    EXPECT_LT(engine::angle(Quat::euler(back), Quat::euler(e)), 0.05f)
        << e.x << " " << e.y << " " << e.z;
  }
  expectNear(Quat::euler(-10, 0, 0).eulerAngles(), {350, 0, 0});
  expectNear(Quat::euler(0, -90, 0).eulerAngles(), {0, 270, 0});
}

TEST(Transform, WorldValuesFollowParents) {
  TestWorld t;
  auto* parent = t.w().createObject("P");
  auto* child = t.w().createObject("C", parent);
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setLocalRotation(Quat::euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});
  child->transform().setLocalPosition({0, 0, 1});
  // +Z turned 90° about Y is +X; scaled by 2.
  expectNear(child->transform().position(), {12, 0, 0});
  expectNear(child->transform().forward(), {1, 0, 0});
  // Relative to the parent this is {0, 0, -4}. The quarter turn maps local +X to world -Z, so that
  // is 4 along local X, halved by the scale to 2.
  child->transform().setPosition({10, 0, -4});
  expectNear(child->transform().localPosition(), {2, 0, 0});

  // Reparenting keeps the world place by default.
  Vec3 before = child->transform().position();
  child->transform().setParent(nullptr);
  expectNear(child->transform().position(), before);
  expectNear(child->transform().lossyScale(), {2, 2, 2});
  // With false the local numbers stay and the world place changes. Without a parent, local and
  // world position were equal, hence the comparison with before.
  child->transform().setParent(&parent->transform(), false);
  expectNear(child->transform().localPosition(), before);
}
