/*
 * Adds up the light at a point in three parts: ambient, directional and lamps. Each light that
 * matters is tested with a ray, all drawing on one budget of gains.maxRays, and the sum is clamped
 * to 0..1. The order in which the world lists its lights decides which ones get the rays.
 */
#include "guards/light_probe.h"

#include <algorithm>
#include <cmath>

#include "guards/shelter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace heist {

namespace {

// The weights sum to 1, so white gives 1 and pure green 0.7152; the clamp holds brighter colours
// to 1.
float brightness(engine::Color c) {
  return std::clamp(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.0f, 1.0f);
}

bool carriedBy(const engine::GameObject& o, const engine::GameObject* carrier) {
  if (!carrier) return false;
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == carrier) return true;
  return false;
}

}  // namespace

float lightAt(engine::World& world, engine::Vec3 point, const engine::GameObject* carrier,
              const LightGains& gains) {
  // The scene's ambient light (the first enabled settings'), found without building a list.
  const engine::RenderSettings* scene = world.findObjectOfType<engine::RenderSettings>(
      false, [](const engine::RenderSettings& r) { return r.enabled(); });
  const engine::Color ambient = scene ? scene->ambientLight : engine::Environment{}.ambientLight;
  float light = brightness(ambient) * gains.ambient;
  auto* physics = world.findSystem<engine::PhysicsWorld>();
  int rays = gains.maxRays;
  // Once the budget is spent, or without physics, the way counts as open, so further lights are
  // added unshaded. A hit on the carrier's own body does not block.
  auto clear = [&](engine::Vec3 from, engine::Vec3 to) {
    if (!physics || rays <= 0) return true;
    --rays;
    const engine::Vec3 d = to - from;
    const float length = d.length();
    if (length < 1e-3f) return true;
    auto hit = physics->raycast(from, d / length, length, engine::kDefaultRaycastLayers,
                                engine::TriggerQuery::Ignore);
    return !hit || (hit->gameObject && carriedBy(*hit->gameObject, carrier));
  };
  // Under a roof the sky's light comes in only through the doors and windows.
  const bool roofed = underShelter(world, point);
  world.forEachObjectOfType<engine::Light>(false, [&](engine::Light& l) {
    if (!l.shining() || carriedBy(l.gameObject(), carrier)) return;
    const float strength = l.intensity * brightness(l.color);
    if (l.type == engine::LightType::Directional) {
      const engine::Vec3 towardSun = -l.direction();
      // A roof settles the question without spending a ray. At strength 1 the default gains add
      // 0.6 in the open and 0.6 * 0.35 = 0.21 in shade.
      const bool open = !roofed && clear(point, point + towardSun * 60.0f);
      light += strength * gains.sun * (open ? 1.0f : gains.skyShade);
      return;
    }
    const engine::Vec3 from = l.transform().position();
    const engine::Vec3 to = point - from;
    const float d = to.length();
    if (d >= l.range || l.range <= 0) return;
    if (l.type == engine::LightType::Spot && d > 1e-3f) {
      // spotAngle is the whole cone, so half is compared: 60 degrees lets in points up to 30 off
      // the axis.
      const float cosOff = engine::dot(to / d, l.direction().normalized());
      if (cosOff < std::cos(l.spotAngle * 0.5f * engine::kDeg2Rad)) return;
    }
    // Halfway to its range, a lamp of strength 1 adds 0.4 * 0.5 = 0.2. Shares under 0.01 are
    // dropped before they cost a ray.
    const float share = strength * gains.lamp * (1 - d / l.range);
    if (share < 0.01f || !clear(from, point)) return;
    light += share;
  });
  return std::clamp(light, 0.0f, 1.0f);
}

}  // namespace heist
