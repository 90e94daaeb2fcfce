#include "platform/present/scene_snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

void SceneSnapshot::clear() {
  for (auto& v : opaque) v.clear();
  for (auto& v : transparent) v.clear();
  hasSun = false;
  lights.clear();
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

void SceneSnapshot::collect(const World& world, Vec3 eye) {
  clear();
  environment = RenderSettings::current(world);
  for (Component* c : world.componentsOfType(std::type_index(typeid(MeshRenderer)))) {
    auto* r = static_cast<MeshRenderer*>(c);
    if (r->destroyRequested() || !r->visible()) continue;
    Color col = r->drawnColor();
    if (col.a <= 0) continue;
    const Mat4& m = r->transform().localToWorld();
    MeshInstance inst;
    std::copy(std::begin(m.m), std::end(m.m), inst.model);
    normalMatrix(m, inst.normal);
    inst.color = col;
    auto kind = static_cast<size_t>(r->mesh);
    if (kind >= kMeshKinds) continue;
    (col.a < 1 ? transparent : opaque)[kind].push_back(inst);
  }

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
