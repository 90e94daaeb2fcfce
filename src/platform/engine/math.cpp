/*
 * Implements the longer quaternion and matrix operations. Rotations are built so that columns 0, 1
 * and 2 of a matrix are the right, up and forward axes, and matrices act on column vectors, so in
 * a product the right-hand factor applies first. The conversions assume unit quaternions unless
 * they normalize their input themselves. Degenerate input is mostly answered with a fallback
 * value, not an error.
 */
#include "platform/engine/math.h"

namespace engine {

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): q = Ry * Rx * Rz.
  Quat q = normalized();
  // This is the sine of the X angle, read from the rotation's forward axis. Rounding can push it
  // slightly past 1, where asin would give NaN, hence the clamp.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // Past about 89.7 degrees, Y and Z turn about nearly the same axis, so only their combination
  // can be recovered. For example, euler(90, 30, 10) reads back as (90, 20, 0), which is the same
  // rotation.
  if (std::fabs(sinX) > 0.99999f) {
    // Gimbal lock: fold Z into Y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
         kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
         kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
         kRad2Deg;
  }
  auto clean = [](float a) {
    // asin and atan2 give signed angles, so -30 becomes 330 here.
    float r = wrap360(a);
    if (r > 359.9995f) r = 0;  // -0.0001 reads as 0, not 359.9999
    return r;
  };
  return {clean(ex), clean(ey), clean(ez)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  // A zero forward gives no direction to look along, so the result is no rotation.
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  // When up is parallel to forward the cross product vanishes, so world Z stands in for up. If
  // forward lies along Z as well, the X axis is used directly.
  if (r.sqrMagnitude() < 1e-12f) r = cross(Vec3::forward(), f);
  if (r.sqrMagnitude() < 1e-12f) r = Vec3::right();
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Rotation matrix columns: r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch takes the root for a component known to be large, with s equal to four times that
  // component, so the divisions stay away from zero. Looking along -Z gives a diagonal of -1, 1,
  // -1 and a trace of -1; the m11 branch then has s = 4 and yields (0, 1, 0, 0), where the trace
  // formula would divide by zero.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat slerp(const Quat& a, const Quat& bIn, float t) {
  Quat b = bIn;
  float d = dot(a, b);
  // q and -q are the same rotation, so flipping one sign makes the blend take the shorter way
  // round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches zero, so a straight blend, normalized again,
  // replaces the division.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  // At right angles (d = 0) and t = 0.5 both weights are sin 45 / sin 90 = 0.7071, which keeps the
  // length at 1.
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angle(const Quat& a, const Quat& b) {
  // The absolute value treats q and -q as equal, so the result lies in 0 to 180. The cap at 1
  // keeps rounding from turning acos into NaN.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

// Scales first, then rotates, then translates: each scale factor multiplies a whole column of the
// rotation. The bottom row comes from the identity that r starts as.
Mat4 Mat4::trs(Vec3 t, const Quat& q, Vec3 s) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  r.at(1, 0) = (2 * (xy + wz)) * s.x;
  r.at(2, 0) = (2 * (xz - wy)) * s.x;
  r.at(0, 1) = (2 * (xy - wz)) * s.y;
  r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  r.at(2, 1) = (2 * (yz + wx)) * s.y;
  r.at(0, 2) = (2 * (xz + wy)) * s.z;
  r.at(1, 2) = (2 * (yz - wx)) * s.z;
  r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  // The default matrix is the identity, and its 1 at (3, 3) would spoil the w that row 3 must
  // produce.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (f - n);  // left-handed: +Z into the screen
  // Depth runs from -1 at the near plane to 1 at the far plane. With n = 1 and f = 3 the terms are
  // 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
  r.at(2, 3) = -2 * f * n / (f - n);
  // Copies view z into w, which transformPoint then divides by.
  r.at(3, 2) = 1;
  return r;
}

// The camera axes go into rows, the inverse of a rotation that has them as columns. The eye must
// differ from the target and up must not be parallel to the view direction, or r collapses to
// zero.
Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).normalized();
  Vec3 r = cross(up, f).normalized();
  Vec3 u = cross(f, r);
  Mat4 m;
  m.at(0, 0) = r.x;
  m.at(0, 1) = r.y;
  m.at(0, 2) = r.z;
  m.at(0, 3) = -dot(r, eye);
  m.at(1, 0) = u.x;
  m.at(1, 1) = u.y;
  m.at(1, 2) = u.z;
  m.at(1, 3) = -dot(u, eye);
  m.at(2, 0) = f.x;
  m.at(2, 1) = f.y;
  m.at(2, 2) = f.z;
  // Moves the eye to the origin: an eye at z = -10 looking at the origin gives 10, the target's
  // depth in view space.
  m.at(2, 3) = -dot(f, eye);
  return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // Affine matrices give w = 1 and skip the division. A w of almost zero has no finite point, so
  // the undivided values are returned.
  if (std::fabs(w) > 1e-12f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

Mat4 Mat4::inverse() const {
  const float* a = m;
  // Holds the cofactors, already transposed; dividing them by the determinant gives the inverse.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // The first row of cofactors times the first column of the matrix gives the determinant without
  // computing more minors.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix with almost no volume, such as one with a zero scale, has no usable inverse, and the
  // caller gets the identity.
  if (std::fabs(det) < 1e-20f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

}  // namespace engine
