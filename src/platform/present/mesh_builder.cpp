#include "platform/present/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/present/scene_snapshot.h"

namespace engine {

namespace {

// How finely a curved primitive is cut at each detail: around its vertical axis, pole to pole
// on a sphere and round a ring's tube (a multiple of 4, so the tube reaches its top and bottom).
struct Cuts {
  int segments, rings, tube;
};
constexpr Cuts kCuts[kMeshDetails] = {{24, 12, 12}, {12, 6, 8}, {8, 4, 4}};

void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  // Each face: four corners and its normal.
  quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

MeshData plane() {
  MeshData m;
  quad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
  return m;
}

// A surface of revolution: rings of (radius, height, normal y / normal radial) profiles.
struct ProfilePoint {
  float radius, y, nr, ny;
};

void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::cos(a), cz = std::sin(a);
      m.vertices.push_back(
          {{p.radius * cx, p.y, p.radius * cz}, Vec3{p.nr * cx, p.ny, p.nr * cz}.normalized()});
    }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = base + r * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void disc(MeshData& m, float y, float radius, float ny, int segments) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
  }
  // Counter-clockwise seen from the side the disc faces.
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
    else
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

MeshData cylinder(const Cuts& cuts) {
  MeshData m;
  revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, cuts.segments);
  disc(m, 1, 0.5f, 1, cuts.segments);
  disc(m, -1, 0.5f, -1, cuts.segments);
  return m;
}

// Radius 0.5 at its foot narrowing to a small tip (a point would leave degenerate faces).
MeshData cone(const Cuts& cuts) {
  constexpr float kTip = 0.02f;
  const float nr = 2.0f, ny = 0.5f - kTip;  // the side's slope: out 2 for every (0.5 - tip) up
  MeshData m;
  revolve(m, {{0.5f, -1, nr, ny}, {kTip, 1, nr, ny}}, cuts.segments);
  disc(m, 1, kTip, 1, cuts.segments);
  disc(m, -1, 0.5f, -1, cuts.segments);
  return m;
}

// Half spheres of radius r at heights yLow (lower cap centre) and yHigh (upper cap centre);
// equal centres give a sphere.
MeshData capsuleLike(float r, float yLow, float yHigh, const Cuts& cuts) {
  std::vector<ProfilePoint> profile;
  const int rings = cuts.rings;
  for (int i = 0; i <= rings; ++i) {
    float t = kPi * static_cast<float>(i) / static_cast<float>(rings) - kPi / 2;  // -90..90 degrees
    float nr = std::cos(t), ny = std::sin(t);
    float centre = i <= rings / 2 ? yLow : yHigh;
    profile.push_back({r * nr, centre + r * ny, nr, ny});
    if (i == rings / 2 && yHigh > yLow) profile.push_back({r * nr, yHigh + r * ny, nr, ny});
  }
  MeshData m;
  revolve(m, profile, cuts.segments);
  return m;
}

void triangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The unit box cut from its front bottom edge to its back top edge: a ramp, a windscreen,
// an arrow's head.
MeshData wedge() {
  MeshData m;
  const float h = 0.5f;
  const float s = std::sqrt(0.5f);
  quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  quad(m, {h, -h, h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {0, s, s});
  triangle(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {1, 0, 0});
  triangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, -h}, {-1, 0, 0});
  return m;
}

// A ring about the vertical axis: the tube's centre 0.375 out, its radius 0.125.
MeshData torus(const Cuts& cuts) {
  MeshData m;
  const int segments = cuts.segments, tube = cuts.tube;
  const float major = 0.375f, minor = 0.125f;
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float cx = std::cos(a), cz = std::sin(a);
    for (int t = 0; t <= tube; ++t) {
      float b = 2 * kPi * static_cast<float>(t) / static_cast<float>(tube);
      float nr = std::cos(b), ny = std::sin(b);
      float r = major + minor * nr;
      m.vertices.push_back({{r * cx, minor * ny, r * cz}, Vec3{nr * cx, ny, nr * cz}});
    }
  }
  const auto row = static_cast<std::uint32_t>(tube + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(tube); ++t) {
      std::uint32_t a = s * row + t, b = a + row;
      m.indices.insert(m.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
  return m;
}

}  // namespace

bool hasDetails(MeshKind kind) {
  return kind != MeshKind::Box && kind != MeshKind::Plane && kind != MeshKind::Wedge;
}

float detailFacetSag(int detail) {
  return 1.0f - std::cos(kPi / static_cast<float>(
                                   kCuts[std::clamp(detail, 0, kMeshDetails - 1)].segments));
}

MeshData buildMesh(MeshKind kind, int detail) {
  const Cuts& cuts = kCuts[std::clamp(detail, 0, kMeshDetails - 1)];
  switch (kind) {
    case MeshKind::Box:
      return box();
    case MeshKind::Plane:
      return plane();
    case MeshKind::Cylinder:
      return cylinder(cuts);
    case MeshKind::Sphere:
      return capsuleLike(0.5f, 0, 0, cuts);
    case MeshKind::Capsule:
      return capsuleLike(0.5f, -0.5f, 0.5f, cuts);
    case MeshKind::Wedge:
      return wedge();
    case MeshKind::Torus:
      return torus(cuts);
    case MeshKind::Cone:
      return cone(cuts);
  }
  return box();
}

int meshDetail(MeshKind kind, const Mat4& model, Vec3 eye, float pixelsPerMetre) {
  if (!hasDetails(kind)) return 0;
  const float* m = model.m;
  float ax = Vec3{m[0], m[1], m[2]}.length(), ay = Vec3{m[4], m[5], m[6]}.length();
  float az = Vec3{m[8], m[9], m[10]}.length();
  // The radius of the circles the facets cut: round the vertical axis, and on a sphere or a
  // capsule's ends also from pole to pole.
  bool round = kind == MeshKind::Sphere || kind == MeshKind::Capsule;
  float radius = 0.5f * std::max({ax, az, round ? ay : 0.0f});
  Vec3 centre;
  float bound = 0;
  boundingSphere(kind, model, centre, bound);
  float distance = (centre - eye).length() - bound;  // its nearest point, at the most
  if (distance <= 1e-3f) return 0;
  float pixels = radius * pixelsPerMetre / distance;
  int detail = 0;
  while (detail + 1 < kMeshDetails && pixels * detailFacetSag(detail + 1) <= kDetailSagPixels)
    ++detail;
  return detail;
}

}  // namespace engine
