// Vectors, quaternions, colours and matrices for the engine.
// Coordinates: Y up, +Z forward, +X right (left-handed); angles in degrees at the API.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, with no tolerance, so results of different calculations may differ in the
  // last bit.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  // Needs no square root; compare it with a squared limit, so 25 for a distance of 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 normalized() const {
    float l = length();
    // A vector too short to have a direction becomes zero instead of dividing by almost nothing.
    // lookRotation relies on this to detect an unusable forward.
    return l > 1e-9f ? *this / l : Vec3{};
  }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order matters, since swapping the arguments flips the sign. In these axes up x forward =
// right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
  return (a - b).length();
}
// t is not clamped, so 1.5 goes half the distance beyond b.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
// Steps towards the target without overshooting: from 0 to 10 by 3 the values are 3, 6, 9, 10. The
// step must not be negative, or the value moves away.
inline float approach(float value, float target, float maxDelta) {
  if (std::fabs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

struct Color {
  // A default colour is opaque white, so it leaves anything multiplied by it unchanged.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
};
// Alpha is blended like the other channels, and t is not clamped here either.
constexpr Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

struct Quat {
  // The default is the identity rotation; w is the cosine of half the angle, so no turn means w =
  // 1.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  // The right-hand factor applies first: (a * b).rotate(v) equals a.rotate(b.rotate(v)) for unit
  // quaternions.
  constexpr Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  constexpr Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  // Gives the same result as q * v * inverse(q) with two cross products, for unit quaternions
  // only. For 90 degrees about Y and v = (0, 0, 1), t is (1.414, 0, 0); the sum (0, 0, 1) + (1, 0,
  // 0) + (0, 0, -1) is (1, 0, 0), so forward turns to right.
  Vec3 rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Falls back to no rotation, because a zero quaternion would not describe one.
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : identity();
  }
  static Quat angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about Y becomes y = sin 45 and w = cos 45,
    // both 0.7071.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation about Z, then X, then Y (the usual order for a Y-up game).
  static Quat euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, which gives the Z, X, Y order. eulerAngles inverts exactly
    // this product, so the two must change together.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) *
           angleAxis(zDeg, Vec3::forward());
  }
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  // A rotation that looks along forward with the given up.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
};

// For unit quaternions this is the cosine of half the angle between them, and its sign depends on
// which of q and -q is stored.
constexpr float dot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Expects unit quaternions; t = 0 gives a, and t = 1 gives b or its negated equal.
Quat slerp(const Quat& a, const Quat& b, float t);
float angle(const Quat& a, const Quat& b);  // degrees between two rotations

// Angle wrapped into [0, 360).
inline float wrap360(float deg) {
  // fmod keeps the sign of its input: -390 gives -30, and adding 360 makes it 330.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float, which would fall
  // outside the range.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Column-major 4x4 matrix.
struct Mat4 {
  // Starts as the identity. Each group of four is a column, so the translation sits in m[12] to
  // m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Mat4 inverse() const;
  // Rows and columns count from 0 and are not checked: at(1, 3) is m[3 * 4 + 1] = m[13], the Y
  // translation.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
