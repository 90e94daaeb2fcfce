#include "app/commands_kits.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "platform/engine/world.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/interaction_manager.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/lock_activator.h"
#include "platform/kits/pickup.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/ad_service.h"
#include "platform/ui/ui_automation.h"

namespace heist {

namespace {

constexpr double kWalkLimitSeconds = 90;

engine::FirstPersonController* player(engine::World& w, std::string& error) {
  engine::GameObject* p = w.findWithTag("Player");
  auto* fp = p ? p->getComponent<engine::FirstPersonController>() : nullptr;
  if (!fp) error = "no active object tagged \"Player\" with a FirstPersonController";
  return fp;
}

engine::InventoryManager* inventory(engine::World& w, std::string& error) {
  engine::GameObject* o = w.findWithTag("Int");
  auto* im = o ? o->getComponent<engine::InventoryManager>() : nullptr;
  if (!im) error = "no active object tagged \"Int\" with an InventoryManager";
  return im;
}

std::string heldNames(const engine::InventoryManager& im) {
  std::string s;
  for (const auto& item : im.items()) s += (s.empty() ? "" : ",") + item.name;
  return s;
}

float reachDistance(engine::FirstPersonController& fp, engine::GameObject& target) {
  engine::Transform* eye = fp.head() ? fp.head() : &fp.transform();
  return engine::distance(eye->position(), target.transform().position());
}

StepResult pickup(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: pickup PATH");
  std::string error;
  engine::GameObject* item = r.resolvePath(a[0].text, error);
  if (!item) return StepResult::badLine(error);
  engine::FirstPersonController* fp = player(r.world(), error);
  engine::InventoryManager* im = inventory(r.world(), error);
  if (!fp || !im) return StepResult::failed(error);
  if (!item->getComponent<engine::Pickup>())
    return StepResult::failed("a pickup at " + a[0].text + ", got an object that is not one");
  if (im->holds(*item))
    return StepResult::failed(a[0].text + " on the ground, got it already held");
  // Look at it; when the look ray finds it, use it as the player would, else take it as if
  // it were within reach.
  fp->lookAt(item->transform().position());
  r.world().system<engine::PhysicsWorld>().syncTransforms();
  auto* interaction = engine::InteractionManager::instance.get();
  if (interaction) interaction->refreshLook();
  if (interaction && interaction->lookedAt() == item)
    interaction->Use();
  else
    im->pickUp(*item);
  if (!im->holds(*item)) return StepResult::failed(a[0].text + " picked up, got it left behind");
  return StepResult::ok();
}

StepResult drop(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: drop NAME");
  std::string error;
  engine::InventoryManager* im = inventory(r.world(), error);
  if (!im) return StepResult::failed(error);
  std::string before = heldNames(*im);
  if (!im->drop(a[0].text))
    return StepResult::failed("a held \"" + a[0].text + "\" to drop, got inventory \"" + before +
                              "\"");
  return StepResult::ok();
}

StepResult lookAt(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: look-at PATH");
  std::string error;
  engine::GameObject* target = r.resolvePath(a[0].text, error);
  if (!target) return StepResult::badLine(error);
  engine::FirstPersonController* fp = player(r.world(), error);
  if (!fp) return StepResult::failed(error);
  fp->lookAt(target->transform().position());
  return StepResult::ok();
}

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  return engine::Vec2{a.x - b.x, a.z - b.z}.length();
}

// The corners still to walk from the player's feet to the target, on the baked mesh of the
// setup switched on; a straight line when there is no mesh or no path.
std::vector<engine::Vec3> planRoute(engine::World& w, engine::Vec3 from, engine::Vec3 to) {
  engine::NavMesh* mesh = w.system<engine::NavSystem>().navMesh();
  if (mesh) {
    engine::NavPath path = mesh->calculatePath(from, to);
    if (path.status != engine::NavPath::Status::Invalid && path.corners.size() >= 2)
      return {path.corners.begin() + 1, path.corners.end()};
  }
  return {to};
}

std::string where(engine::Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buf;
}

// Walks corner to corner at walking speed until the target is within reach. The route is
// planned again every two seconds and whenever the player has not moved for a second (a
// guard or a crate in the way); a locked door is not part of the mesh, so a walk through
// one stops at the door until the script opens it.
//
// Walking into a zone (`into`) goes on until the zone takes the player away (the exit's win
// switches the player off) or the player stands at its centre.
StepResult walk(ScriptRunner& r, const std::vector<Token>& a, bool into) {
  if (a.size() != 1)
    return StepResult::badLine(into ? "usage: walk-into PATH" : "usage: walk-to PATH");
  std::string error;
  engine::GameObject* target = r.resolvePath(a[0].text, error);
  if (!target) return StepResult::badLine(error);
  engine::Ref<engine::GameObject> targetRef(target);
  engine::FirstPersonController* fp = player(r.world(), error);
  if (!fp) return StepResult::failed(error);
  engine::Ref<engine::FirstPersonController> fpRef(fp);
  const double dt = r.frameTime();
  const int maxFrames = static_cast<int>(std::ceil(kWalkLimitSeconds / dt));
  const int replanFrames = static_cast<int>(std::ceil(2.0 / dt));
  const int stuckFrames = static_cast<int>(std::ceil(1.0 / dt));
  std::vector<engine::Vec3> route;
  size_t next = 0;
  int sinceplan = replanFrames;
  engine::Vec3 lastMoved = fp->transform().position();
  int still = 0, sidestep = 0, side = 1;
  for (int i = 0; i < maxFrames; ++i) {
    fp = fpRef.get();
    target = targetRef.get();
    if (!fp || !target)
      return StepResult::failed("the player and " + a[0].text + " to stay, got one gone");
    // A view that takes the player away (the arrival view, the win) stops the walk at once.
    if (!fp->isActiveAndEnabled()) {
      fp->setScriptedMove({});
      if (into) return StepResult::ok();
      return StepResult::failed("the player switched on while walking to " + a[0].text +
                                ", got it switched off at " + where(fp->transform().position()));
    }
    engine::Vec3 goal = target->transform().position();
    engine::Vec3 feet = fp->transform().position();
    if (into ? flatDistance(feet, goal) < 0.3f : reachDistance(*fp, *target) <= fp->reach * 0.9f) {
      fp->setScriptedMove({});
      fp->lookAt(goal);
      return StepResult::ok();
    }
    if (flatDistance(feet, lastMoved) > 0.1f) {
      lastMoved = feet;
      still = 0;
    } else if (++still >= stuckFrames) {
      // Caught on a wall corner the mesh rounds off more tightly than the capsule: step
      // aside for half a second, to the other side each time, then plan again from there.
      still = 0;
      sidestep = stuckFrames / 2;
      side = -side;
      sinceplan = replanFrames;
    }
    if (sinceplan >= replanFrames) {
      route = planRoute(r.world(), feet, goal);
      next = 0;
      sinceplan = 0;
    }
    ++sinceplan;
    while (next + 1 < route.size() && flatDistance(feet, route[next]) < 0.1f) ++next;
    // The last leg heads for the target itself, which may stand on furniture off the mesh.
    engine::Vec3 aim = next + 1 < route.size() ? route[next] : goal;
    engine::Transform* eye = fp->head() ? fp->head() : &fp->transform();
    fp->lookAt({aim.x, eye->position().y, aim.z});
    fp->setScriptedMove(sidestep > 0 ? engine::Vec2{static_cast<float>(side), -0.3f}
                                     : engine::Vec2{0, 1});
    if (sidestep > 0) --sidestep;
    r.runFrames(1);
  }
  if ((fp = fpRef.get())) fp->setScriptedMove({});
  float left = fp && targetRef ? reachDistance(*fp, *targetRef) : -1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", left);
  return StepResult::failed(std::string(into ? "to walk into " : "to reach ") + a[0].text +
                            " within 90 s, got stuck " + buf + " m away at " +
                            (fp ? where(fp->transform().position()) : "?"));
}

engine::GameObject* activeDescendant(engine::Transform& root, const std::string& name) {
  for (engine::Transform* child : root.children()) {
    engine::GameObject& g = child->gameObject();
    if (!g.activeInHierarchy()) continue;
    if (g.name() == name) return &g;
    if (engine::GameObject* found = activeDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Opens a locked door the way a player in a hurry does: the lock's minigame brought up, its
// skip button pressed, the rewarded ad watched to the end, then the frames run until the
// door counts as won (each minigame plays its own short win first).
StepResult openLock(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: open-lock PATH");
  std::string error;
  engine::GameObject* door = r.resolvePath(a[0].text, error);
  if (!door) return StepResult::badLine(error);
  auto* lock = door->getComponent<engine::LockActivator>();
  if (!lock) return StepResult::failed("a LockActivator on " + a[0].text + ", got none");
  if (lock->won) return StepResult::failed(a[0].text + " locked, got it open already");
  engine::Ref<engine::LockActivator> lockRef(lock);
  lock->ActivateObject();
  r.runFrames(2);
  engine::GameObject* overlay = lockRef ? lockRef->minigame.get() : nullptr;
  if (!overlay || !overlay->activeInHierarchy())
    return StepResult::failed("the minigame of " + a[0].text + " on screen, got none");
  engine::GameObject* skip = activeDescendant(overlay->transform(), "SkipAd");
  if (!skip) return StepResult::failed("a SkipAd button on " + overlay->name() + ", got none");
  if (!engine::pressButton(*skip, error))
    return StepResult::failed("SkipAd of " + overlay->name() + " pressed, got: " + error);
  r.runFrames(1);
  if (!r.world().system<engine::sdk::AdService>().watchShown(error))
    return StepResult::failed("a rewarded ad for " + a[0].text + ", got: " + error);
  const int limit = static_cast<int>(std::ceil(5.0 / r.frameTime()));
  for (int i = 0; i < limit; ++i) {
    r.runFrames(1);
    if (!lockRef) return StepResult::failed(a[0].text + " to stay, got it gone");
    if (lockRef->won && !lockRef->open()) return StepResult::ok();
  }
  return StepResult::failed(a[0].text + " open within 5 s of the ad, got it still locked");
}

StepResult expectInventory(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 1) return StepResult::badLine("usage: expect inventory \"NAME,NAME,...\"");
  std::string error;
  engine::InventoryManager* im = inventory(r.world(), error);
  if (!im) return StepResult::failed(error);
  std::string got = heldNames(*im);
  if (got != a[0].text)
    return StepResult::failed("inventory \"" + a[0].text + "\", got \"" + got + "\"");
  return StepResult::passed();
}

// The route between two objects on the mesh of the setup switched on is complete: no wall
// or missing floor cuts it. Locked doors are not part of the mesh, so they count as open.
StepResult expectNavPath(ScriptRunner& r, const std::vector<Token>& a) {
  if (a.size() != 2) return StepResult::badLine("usage: expect nav-path FROM TO");
  std::string error;
  engine::GameObject* from = r.resolvePath(a[0].text, error);
  engine::GameObject* to = from ? r.resolvePath(a[1].text, error) : nullptr;
  if (!to) return StepResult::badLine(error);
  engine::NavMesh* mesh = r.world().system<engine::NavSystem>().navMesh();
  if (!mesh) return StepResult::failed("a baked navigation mesh, got none");
  engine::Vec3 end = to->transform().position();
  engine::NavPath path = mesh->calculatePath(from->transform().position(), end);
  if (path.status == engine::NavPath::Status::Invalid || path.corners.empty())
    return StepResult::failed("a path from " + a[0].text + " to " + a[1].text + ", got none");
  // Both ends are snapped onto the mesh, so a target inside a wall would still get a
  // complete path to the floor beside it: the path must end under the target itself.
  engine::Vec3 last = path.corners.back();
  if (path.status != engine::NavPath::Status::Complete || flatDistance(last, end) > 0.75f)
    return StepResult::failed("a complete path from " + a[0].text + " to " + a[1].text +
                              ", got one ending at " + where(last));
  return StepResult::passed();
}

}  // namespace

void addKitsCommands(ScriptRunner& runner) {
  runner.addCommand("pickup", "pickup PATH", pickup);
  runner.addCommand("drop", "drop NAME", drop);
  runner.addCommand("look-at", "look-at PATH", lookAt);
  runner.addCommand("walk-to", "walk-to PATH",
                    [](ScriptRunner& r, const std::vector<Token>& a) { return walk(r, a, false); });
  runner.addCommand("walk-into", "walk-into PATH",
                    [](ScriptRunner& r, const std::vector<Token>& a) { return walk(r, a, true); });
  runner.addCommand("open-lock", "open-lock PATH", openLock);
  runner.addExpectation("inventory", "expect inventory \"NAME,NAME,...\"", expectInventory);
  runner.addExpectation("nav-path", "expect nav-path FROM TO", expectNavPath);
}

}  // namespace heist
