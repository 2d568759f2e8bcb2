/*
 * Passive value types for game maths: vectors, a colour, a quaternion and a matrix, copied freely
 * and holding no shared state. The small arithmetic is inline here, while the heavier rotation and
 * matrix builders are only declared. Scalar helpers come first because the vector and colour
 * overloads of Lerp and ApproxEqual build on them or mirror them. Rotations are expected to be
 * unit quaternions: the inverse, the vector product and the approximate comparison all rely on
 * that without checking it.
 */
#pragma once
// Vectors, quaternions and colours. World convention: Y up, Z forward, X right
// (left-handed). Euler angles are degrees, applied Z, then X, then Y
// (roll, pitch, yaw), so yaw turns the camera around the world's up axis.

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped, so values outside 0..1 extrapolate: Lerp(0, 10, 1.5) gives 15. Pass t through
// Clamp01 first where the result must stay between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// the default eps accepts only equal values there; pass a larger one for big numbers. NaN never
// compares equal.
inline bool ApproxEqual(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }

  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const Vec3&) const = default;

  // Avoids the square root; compare it with a squared limit, for example 25 for a distance of 5.
  float LengthSquared() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(LengthSquared()); }
  Vec3 Normalized() const {
    float len = Length();
    // A vector too short to have a reliable direction becomes zero instead of being divided by
    // almost nothing, so callers can get a result whose length is 0, not 1.
    return len > 1e-6f ? *this / len : Vec3{};
  }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the arguments flips the sign. Here Cross(Up, Forward) gives Right:
// x = 1 * 1 - 0 * 0 = 1, the rest 0.
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline bool ApproxEqual(Vec3 a, Vec3 b, float eps = 1e-4f) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.z, b.z, eps);
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

// Linear RGBA, each 0..1.
struct Color {
  // A default colour is opaque white, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
};
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

struct Quat {
  // w starts at 1, so a default rotation is the identity and leaves vectors unchanged.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);  // Z, then X, then Y
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);

  Vec3 EulerAngles() const;  // each in [0, 360)
  // Negating the vector part inverts a rotation only at unit length; there is no division by the
  // squared length, so normalize a drifted quaternion first.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // The right operand acts first: (a * b) * v equals a * (b * v).
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates without building a matrix: v + 2w(u x v) + 2u x (u x v). For a 90 degree yaw, u = (0,
  // 0.707, 0) and w = 0.707, Forward gives t = (1.414, 0, 0), then (0,0,1) + (1,0,0) + (0,0,-1) =
  // Right.
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  bool operator==(const Quat&) const = default;
};
inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float AngleBetween(const Quat& a, const Quat& b);          // degrees
Quat Slerp(const Quat& a, const Quat& b, float t);         // shortest way
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
inline bool ApproxEqual(const Quat& a, const Quat& b, float eps = 1e-4f) {
  // For unit quaternions the dot is the cosine of half the angle between them, so the default eps
  // of 1e-4 accepts rotations up to about 1.6 degrees apart.
  return std::fabs(Dot(a, b)) >= 1.0f - eps;  // q and -q are the same rotation
}

// Column-major 4x4 matrix, used for world transforms and cameras.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;    // with perspective divide
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
  // The column picks the group of four: at(0, 3) is m[12]. Indices are not checked and must be
  // 0..3.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace engine
