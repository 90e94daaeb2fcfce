/*
 * Drives the pointer between places in the interface and the world, and checks where objects stand
 * and face. Drag and tap resolve the object and work out their screen points before the first
 * press, so a failed lookup never leaves a button or finger held down. Each phase of a gesture
 * then gets its own frame. The expectations only read a transform and compare it within a
 * tolerance.
 */
#include "app/commands_safehouse.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/script_runner.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace heist {

namespace {

// The whole token must be a number, so "1.5m" fails at the "m". The finite check matters beyond
// tidiness: with a NaN every "greater than tolerance" test is false, and an expectation would pass
// whatever the object did. Empty text needs its own test because strtod leaves the end pointer on
// the terminator.
bool number(const Token& t, double& out) {
  char* end = nullptr;
  out = std::strtod(t.text.c_str(), &end);
  return !t.text.empty() && end && *end == '\0' && std::isfinite(out);
}

bool screenOf(ScriptRunner& r, engine::Vec3 world, engine::Vec2& out, std::string& error) {
  engine::Camera* cam = engine::Camera::main(r.world());
  if (!cam) {
    error = "a main camera, got none";
    return false;
  }
  // A point behind the camera still yields x and y, but they mean nothing on screen, so the depth
  // in z is checked before they are used.
  engine::Vec3 s = cam->worldToScreenPoint(world, r.world().input().screenSize());
  if (s.z <= 0) {
    error = "a point in front of the main camera, got one behind it";
    return false;
  }
  out = {s.x, s.y};
  return true;
}

// Moves the pointer (the mouse, or finger 0) and runs a frame.
void press(ScriptRunner& r, bool finger, engine::Vec2 p, const char* phase) {
  auto& in = r.world().input();
  std::string ph = phase;
  if (finger) {
    if (ph == "down")
      in.touchDown(0, p);
    else if (ph == "move")
      in.touchMove(0, p);
    else
      in.touchUp(0, p);
  } else {
    // The position is set before the button changes, so the press or release happens at the new
    // point and not at the previous one.
    in.setMousePosition(p);
    if (ph != "move") in.setMouseButton(0, ph == "down");
  }
  // Running a frame per call keeps a press and its release from falling into the same frame.
  r.runFrames(1);
}

std::string fmt3(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
  return buf;
}

StepResult drag(ScriptRunner& r, const std::vector<Token>& a) {
  double x = 0, y = 0, z = 0;
  const bool finger = a.size() == 5 && a[4].text == "touch";
  if ((a.size() != 4 && !finger) || !number(a[1], x) || !number(a[2], y) || !number(a[3], z))
    return StepResult::badLine("usage: drag PATH X Y Z [touch]");
  std::string error;
  engine::GameObject* g = r.resolvePath(a[0].text, error);
  if (!g) return StepResult::badLine(error);
  auto* rect = g->getComponent<engine::RectTransform>();
  if (!rect) return StepResult::failed("a user-interface object at " + a[0].text + ", got none");
  // The rectangle's centre is used as a screen point directly, while the drop target is a world
  // point and has to go through the camera.
  engine::Vec3 c = rect->worldCenter();
  engine::Vec2 from{c.x, c.y}, to;
  if (!screenOf(r, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, to,
                error))
    return StepResult::failed(error);
  press(r, finger, from, "down");
  // The moves cover sixths of the way: from x 100 to x 400 they land on 150, 200 and so on up to
  // 400. The last one reaches the target, so the release happens where the pointer already is.
  for (int step = 1; step <= 6; ++step)
    press(r, finger, from + (to - from) * (step / 6.0f), "move");
  press(r, finger, to, "up");
  return StepResult::ok();
}

StepResult tap(ScriptRunner& r, const std::vector<Token>& a) {
  const bool finger = a.size() == 2 && a[1].text == "touch";
  if (a.size() != 1 && !finger) return StepResult::badLine("usage: tap PATH [touch]");
  std::string error;
  engine::GameObject* g = r.resolvePath(a[0].text, error);
  if (!g) return StepResult::badLine(error);
  engine::Vec2 at;
  if (!screenOf(r, g->transform().position(), at, error)) return StepResult::failed(error);
  press(r, finger, at, "down");
  press(r, finger, at, "up");
  return StepResult::ok();
}

StepResult expectPosition(ScriptRunner& r, const std::vector<Token>& a) {
  double x = 0, y = 0, z = 0, tol = 0.01;
  if ((a.size() != 4 && a.size() != 5) || !number(a[1], x) || !number(a[2], y) ||
      !number(a[3], z) || (a.size() == 5 && !number(a[4], tol)))
    return StepResult::badLine("usage: expect position PATH X Y Z [TOLERANCE]");
  std::string error;
  engine::GameObject* g = r.resolvePath(a[0].text, error);
  if (!g) return StepResult::failed("an object at " + a[0].text + ", got: " + error);
  engine::Vec3 p = g->transform().position();
  engine::Vec3 want{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  // The axes are tested one by one, so the tolerance is a box and not a distance: at 0.01, an
  // object 0.009 off on all three axes passes although it is about 0.016 away.
  if (std::fabs(p.x - want.x) > tol || std::fabs(p.y - want.y) > tol ||
      std::fabs(p.z - want.z) > tol)
    return StepResult::failed(a[0].text + " at " + fmt3(want) + ", got " + fmt3(p));
  return StepResult::passed();
}

StepResult expectYaw(ScriptRunner& r, const std::vector<Token>& a) {
  double deg = 0, tol = 0.5;
  if ((a.size() != 2 && a.size() != 3) || !number(a[1], deg) ||
      (a.size() == 3 && !number(a[2], tol)))
    return StepResult::badLine("usage: expect yaw PATH DEGREES [TOLERANCE]");
  std::string error;
  engine::GameObject* g = r.resolvePath(a[0].text, error);
  if (!g) return StepResult::failed("an object at " + a[0].text + ", got: " + error);
  const double got = g->transform().eulerAngles().y;
  // Angles are compared the short way round the circle: 359 against 1 differs by 358, which
  // becomes 2. The remainder also lets a script write -90 for 270, since their difference of 360
  // becomes 0.
  double diff = std::fmod(std::fabs(got - deg), 360.0);
  if (diff > 180) diff = 360 - diff;
  if (diff > tol) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s turned %.1f degrees, got %.1f", a[0].text.c_str(), deg, got);
    return StepResult::failed(buf);
  }
  return StepResult::passed();
}

}  // namespace

void addSafehouseCommands(ScriptRunner& runner) {
  runner.addCommand("drag", "drag PATH X Y Z [touch]", drag);
  runner.addCommand("tap", "tap PATH [touch]", tap);
  runner.addExpectation("position", "expect position PATH X Y Z [TOLERANCE]", expectPosition);
  runner.addExpectation("yaw", "expect yaw PATH DEGREES [TOLERANCE]", expectYaw);
}

}  // namespace heist
