#include "platform/present/mesh_builder.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the vertical axis
constexpr int kRings = 12;     // pole to pole on a sphere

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

void revolve(MeshData& m, const std::vector<ProfilePoint>& profile) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / kSegments;
      float cx = std::cos(a), cz = std::sin(a);
      m.vertices.push_back(
          {{p.radius * cx, p.y, p.radius * cz}, Vec3{p.nr * cx, p.ny, p.nr * cz}.normalized()});
    }
  const auto row = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      std::uint32_t a = base + r * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void disc(MeshData& m, float y, float radius, float ny) {
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / kSegments;
    m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
  }
  // Counter-clockwise seen from the side the disc faces.
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
    if (ny > 0)
      m.indices.insert(m.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
    else
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

MeshData cylinder() {
  MeshData m;
  revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
  disc(m, 1, 0.5f, 1);
  disc(m, -1, 0.5f, -1);
  return m;
}

// Radius 0.5 at its foot narrowing to a small tip (a point would leave degenerate faces).
MeshData cone() {
  constexpr float kTip = 0.02f;
  const float nr = 2.0f, ny = 0.5f - kTip;  // the side's slope: out 2 for every (0.5 - tip) up
  MeshData m;
  revolve(m, {{0.5f, -1, nr, ny}, {kTip, 1, nr, ny}});
  disc(m, 1, kTip, 1);
  disc(m, -1, 0.5f, -1);
  return m;
}

// Half spheres of radius r at heights yLow (lower cap centre) and yHigh (upper cap centre);
// equal centres give a sphere.
MeshData capsuleLike(float r, float yLow, float yHigh) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= kRings; ++i) {
    float t = kPi * static_cast<float>(i) / kRings - kPi / 2;  // -90..90 degrees
    float nr = std::cos(t), ny = std::sin(t);
    float centre = i <= kRings / 2 ? yLow : yHigh;
    profile.push_back({r * nr, centre + r * ny, nr, ny});
    if (i == kRings / 2 && yHigh > yLow) profile.push_back({r * nr, yHigh + r * ny, nr, ny});
  }
  MeshData m;
  revolve(m, profile);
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
MeshData torus() {
  MeshData m;
  constexpr int kTube = 12;  // a multiple of 4: the tube reaches its top and bottom
  const float major = 0.375f, minor = 0.125f;
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / kSegments;
    float cx = std::cos(a), cz = std::sin(a);
    for (int t = 0; t <= kTube; ++t) {
      float b = 2 * kPi * static_cast<float>(t) / kTube;
      float nr = std::cos(b), ny = std::sin(b);
      float r = major + minor * nr;
      m.vertices.push_back({{r * cx, minor * ny, r * cz}, Vec3{nr * cx, ny, nr * cz}});
    }
  }
  const auto row = static_cast<std::uint32_t>(kTube + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s)
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(kTube); ++t) {
      std::uint32_t a = s * row + t, b = a + row;
      m.indices.insert(m.indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
  return m;
}

}  // namespace

MeshData buildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return box();
    case MeshKind::Plane:
      return plane();
    case MeshKind::Cylinder:
      return cylinder();
    case MeshKind::Sphere:
      return capsuleLike(0.5f, 0, 0);
    case MeshKind::Capsule:
      return capsuleLike(0.5f, -0.5f, 0.5f);
    case MeshKind::Wedge:
      return wedge();
    case MeshKind::Torus:
      return torus();
    case MeshKind::Cone:
      return cone();
  }
  return box();
}

}  // namespace engine
