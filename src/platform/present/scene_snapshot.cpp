#include "platform/present/scene_snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/present/surface_pictures.h"

namespace engine {

void SceneSnapshot::clear() {
  for (auto& v : opaque) v.clear();
  for (auto& v : transparent) v.clear();
  hasSun = false;
  lights.clear();
  shadows.clear();
}

size_t SceneSnapshot::instanceCount() const {
  size_t n = 0;
  for (auto& v : opaque) n += v.size();
  for (auto& v : transparent) n += v.size();
  return n;
}

void normalMatrix(const Mat4& m, float out[9]) {
  float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The inverse transpose is the cofactor matrix over the determinant.
  float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  // (M^-1)^T = cof / det, element (r, c) = cof[r][c] / det.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * s;
}

ViewFrustum ViewFrustum::fromViewProjection(const Mat4& vp) {
  ViewFrustum f;
  // Each plane is the last row plus or minus one of the others (clip space -w..w).
  for (int i = 0; i < 6; ++i) {
    int row = i / 2;
    float sign = i % 2 == 0 ? 1.0f : -1.0f;
    float* p = f.planes[i];
    for (int col = 0; col < 4; ++col) p[col] = vp.at(3, col) + sign * vp.at(row, col);
    float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (len > 1e-12f)
      for (int col = 0; col < 4; ++col) p[col] /= len;
  }
  return f;
}

bool ViewFrustum::seesSphere(Vec3 c, float r) const {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  return true;
}

void boundingSphere(MeshKind kind, const Mat4& m, Vec3& centre, float& radius) {
  Vec3 h = MeshRenderer::localHalfExtents(kind);
  centre = {m.m[12], m.m[13], m.m[14]};
  // The box's half diagonal under the matrix: each scaled axis contributes its length.
  Vec3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]}, az{m.m[8], m.m[9], m.m[10]};
  Vec3 d = ax * h.x + ay * h.y + az * h.z;
  Vec3 e = ax * h.x - ay * h.y + az * h.z;
  Vec3 f = ax * h.x + ay * h.y - az * h.z;
  Vec3 g = ax * -h.x + ay * h.y + az * h.z;
  radius = std::sqrt(std::max(std::max(d.sqrMagnitude(), e.sqrMagnitude()),
                              std::max(f.sqrMagnitude(), g.sqrMagnitude())));
}

namespace {

constexpr float kFocusRadius = 2;  // metres

// Whether a light can reach a sphere: within its range, and for a spot inside its cone.
// Returns how strongly it lights the sphere's nearest point (0: not at all).
float reach(const LocalLight& l, Vec3 c, float r) {
  Vec3 v = c - l.position;
  float dist = v.length();
  if (dist >= l.range + r) return 0;
  if (l.type == LightType::Spot && dist > r) {
    float along = dot(v, l.direction);
    if (along < -r) return 0;  // behind the lamp
    float sinA = std::sqrt(std::max(0.0f, 1 - l.cosOuter * l.cosOuter));
    float across = std::sqrt(std::max(0.0f, dist * dist - along * along));
    // The sphere's distance from the cone's surface.
    if (l.cosOuter * across - along * sinA > r) return 0;
  }
  float fall = std::clamp(1 - std::max(0.0f, dist - r) / l.range, 0.0f, 1.0f);
  return (l.color.r + l.color.g + l.color.b) * fall * fall + 1e-4f;
}

}  // namespace

void SceneSnapshot::chooseLights(MeshInstance& inst, Vec3 centre, float radius, int most) const {
  float best[kLightsPerInstance] = {};
  int n = 0;
  most = std::clamp(most, 0, kLightsPerInstance);
  for (size_t i = 0; i < lights.size(); ++i) {
    float s = reach(lights[i], centre, radius);
    if (s <= 0) continue;
    // A beam someone carries (the player's flashlight, a guard's torch) takes a place before
    // the lamps: after dark it is what shows the way.
    if (lights[i].type == LightType::Spot) s *= 3;
    // Insertion into the short list, strongest first; a full list drops its weakest.
    int at = n;
    if (n < most)
      ++n;
    else if (most == 0 || s <= best[most - 1])
      continue;
    else
      at = most - 1;
    while (at > 0 && best[at - 1] < s) {
      best[at] = best[at - 1];
      inst.lights[at] = inst.lights[at - 1];
      --at;
    }
    best[at] = s;
    inst.lights[at] = static_cast<float>(i);
  }
}

void SceneSnapshot::collect(const World& world, Vec3 eye, const CollectOptions& options) {
  clear();
  culled_ = 0;
  environment = RenderSettings::current(world);
  collectLights(world, eye, options.frustum);
  for (Component* c : world.componentsOfType(std::type_index(typeid(MeshRenderer)))) {
    auto* r = static_cast<MeshRenderer*>(c);
    if (r->destroyRequested() || !r->visible()) continue;
    Color col = r->drawnColor();
    if (col.a <= 0) continue;
    auto kind = static_cast<size_t>(r->mesh);
    if (kind >= kMeshKinds) continue;
    const Mat4& m = r->transform().localToWorld();
    Vec3 centre;
    float radius = 0;
    boundingSphere(r->mesh, m, centre, radius);
    if (options.frustum && !options.frustum->seesSphere(centre, radius)) {
      ++culled_;
      continue;
    }
    MeshInstance inst;
    std::copy(std::begin(m.m), std::end(m.m), inst.model);
    normalMatrix(m, inst.normal);
    inst.color = col;
    inst.surface[0] = static_cast<float>(r->surface);
    inst.surface[1] = 1.0f / surfaceTileMetres(r->surface);
    float halfY = MeshRenderer::localHalfExtents(r->mesh).y;
    inst.surface[2] = r->emissive ? -1.0f : r->groundShade ? halfY : 0.0f;
    inst.surface[3] = Vec3{m.m[4], m.m[5], m.m[6]}.length();
    // A long slab or wall reaches many lamps equally: it keeps those nearest the part of it
    // the eye is closest to, where its light is seen best.
    Vec3 focus = centre;
    float focusRadius = radius;
    if (radius > kFocusRadius) {
      Vec3 toEye = eye - centre;
      float len = toEye.length();
      float reachOut = radius - kFocusRadius;
      focus = len > reachOut ? centre + toEye * (reachOut / len) : eye;
      focusRadius = kFocusRadius;
    }
    chooseLights(inst, focus, focusRadius, options.lightsPerInstance);
    (col.a < 1 ? transparent : opaque)[kind].push_back(inst);
  }
  shadowPlacer_.place(world, shadows);
  if (options.frustum) {
    const ViewFrustum* f = options.frustum;
    std::erase_if(shadows, [f](const ShadowDecal& d) {
      return !f->seesSphere(d.centre, std::max(d.halfX, d.halfZ) * 1.42f);
    });
  }
}

void SceneSnapshot::collectLights(const World& world, Vec3 eye, const ViewFrustum* frustum) {
  float bestSun = -1;
  for (Component* c : world.componentsOfType(std::type_index(typeid(Light)))) {
    auto* l = static_cast<Light*>(c);
    if (l->destroyRequested() || !l->shining()) continue;
    Color lit{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
    if (l->type == LightType::Directional) {
      // The brightest directional light is the sun.
      float power = lit.r + lit.g + lit.b;
      if (power > bestSun) {
        bestSun = power;
        hasSun = true;
        sunDirection = l->direction();
        sunColor = lit;
      }
      continue;
    }
    LocalLight ll;
    ll.type = l->type;
    ll.position = l->transform().position();
    ll.direction = l->direction();
    ll.color = lit;
    ll.range = std::max(l->range, 1e-3f);
    float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    ll.cosOuter = std::cos(half);
    ll.cosInner = std::cos(half * 0.8f);
    if (frustum && !frustum->seesSphere(ll.position, ll.range)) continue;
    ll.direction = ll.direction.normalized();
    lights.push_back(ll);
  }
  if (lights.size() > static_cast<size_t>(kMaxLocalLights)) {
    std::partial_sort(lights.begin(), lights.begin() + kMaxLocalLights, lights.end(),
                      [eye](const LocalLight& a, const LocalLight& b) {
                        return (a.position - eye).sqrMagnitude() <
                               (b.position - eye).sqrMagnitude();
                      });
    lights.resize(kMaxLocalLights);
  }
}

}  // namespace engine
