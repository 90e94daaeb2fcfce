#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point or a segment (p0 == p1 for a sphere) swept by `radius`, or an oriented box.
struct Prim {
  bool box = false;
  btVector3 p0, p1;  // the core segment
  float radius = 0;
  btVector3 center;  // box
  btVector3 axis[3];
  btVector3 half;
};

bool describe(const btCollisionShape& s, const btTransform& t, Prim& out) {
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      out.p0 = out.p1 = t.getOrigin();
      out.radius = static_cast<const btSphereShape&>(s).getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(s);
      const btVector3 up = t.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
      out.p0 = t.getOrigin() - up;
      out.p1 = t.getOrigin() + up;
      out.radius = c.getRadius();
      return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
      out.box = true;
      out.center = t.getOrigin();
      for (int i = 0; i < 3; ++i) out.axis[i] = t.getBasis().getColumn(i);
      // The margin lies inside the extents: these are the box's own faces.
      out.half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
      return true;
    }
    default:
      return false;
  }
}

// Squared distance between segments p0-p1 and q0-q1 (either may be a point).
float segmentSegment2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                      const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  constexpr float kTiny = 1e-12f;
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = d1.dot(r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = d1.dot(d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// Squared distance from a point to a box (0 inside).
float pointBox2(const btVector3& p, const Prim& b) {
  const btVector3 d = p - b.center;
  float out = 0;
  for (int i = 0; i < 3; ++i) {
    const float x = d.dot(b.axis[i]);
    const float h = b.half[i];
    if (x > h) out += (x - h) * (x - h);
    if (x < -h) out += (x + h) * (x + h);
  }
  return out;
}

// Squared distance from a segment to a box: the distance to a convex set is convex along
// the segment, so a golden-section search finds its least value.
float segmentBox2(const btVector3& p0, const btVector3& p1, const Prim& b) {
  if ((p1 - p0).length2() < 1e-12f) return pointBox2(p0, b);
  constexpr float kGolden = 0.618034f;
  float lo = 0, hi = 1;
  float c = hi - kGolden * (hi - lo), d = lo + kGolden * (hi - lo);
  float fc = pointBox2(p0.lerp(p1, c), b), fd = pointBox2(p0.lerp(p1, d), b);
  for (int i = 0; i < 40 && fc > 0 && fd > 0; ++i) {
    if (fc < fd) {
      hi = d;
      d = c;
      fd = fc;
      c = hi - kGolden * (hi - lo);
      fc = pointBox2(p0.lerp(p1, c), b);
    } else {
      lo = c;
      c = d;
      fc = fd;
      d = lo + kGolden * (hi - lo);
      fd = pointBox2(p0.lerp(p1, d), b);
    }
  }
  return std::min({fc, fd, pointBox2(p0, b), pointBox2(p1, b)});
}

// The separating-axis test of two boxes; the least overlap over the axes is the depth.
float boxBoxDepth(const Prim& a, const Prim& b) {
  const btVector3 t = b.center - a.center;
  float depth = SIMD_INFINITY;
  auto axis = [&](btVector3 l) {
    const float len2 = l.length2();
    if (len2 < 1e-10f) return true;  // parallel edges: covered by the face axes
    l /= std::sqrt(len2);
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(a.axis[i].dot(l));
      rb += b.half[i] * std::fabs(b.axis[i].dot(l));
    }
    depth = std::min(depth, ra + rb - std::fabs(t.dot(l)));
    return depth >= 0;
  };
  for (int i = 0; i < 3; ++i)
    if (!axis(a.axis[i]) || !axis(b.axis[i])) return depth;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!axis(a.axis[i].cross(b.axis[j]))) return depth;
  return depth;
}

}  // namespace

std::optional<bool> primitivesOverlap(const btCollisionShape& a, const btTransform& ta,
                                      const btCollisionShape& b, const btTransform& tb,
                                      float minDepth) {
  Prim pa, pb;
  if (!describe(a, ta, pa) || !describe(b, tb, pb)) return std::nullopt;
  if (pa.box && pb.box) return boxBoxDepth(pa, pb) > minDepth;
  if (pa.box) std::swap(pa, pb);
  if (pb.box) {
    // A swept shape against a box: its depth is the radius less the core's distance.
    const float d2 = segmentBox2(pa.p0, pa.p1, pb);
    const float reach = pa.radius - minDepth;
    return reach > 0 && d2 < reach * reach;
  }
  const float reach = pa.radius + pb.radius - minDepth;
  return reach > 0 && segmentSegment2(pa.p0, pa.p1, pb.p0, pb.p1) < reach * reach;
}

}  // namespace engine
