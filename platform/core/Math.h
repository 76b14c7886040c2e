// Value types of the engine layer: vectors, quaternions, colours, matrices.
//
// Conventions (shared by the transform, the camera and the renderer):
// - Left-handed world: +x right, +y up, +z forward, away from a camera that looks down +z.
// - Euler angles are in degrees and applied z first, then x, then y, each about the world axes
//   (equivalently y, then x, then z about the rotating local axes): q = qy * qx * qz.
// - A positive angle about an axis turns counter-clockwise when looking from the axis tip towards
//   the origin in a right-handed picture; concretely a z turn of +90 maps +x onto +y.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

// Scalar helpers that the vector, colour and rotation types build on. Angles are in degrees at the
// interfaces, so Deg2Rad and Rad2Deg belong right next to the trigonometric calls.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;
    // The upper bound is applied last, so if lo exceeds hi the result is hi.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Values of t outside 0 to 1 extrapolate: from 10 to 20 with t = 1.5 gives 25.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works for a descending range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. An
    // empty range gives 0 instead of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value, about 0.001 around 1000, and has a floor of
        // roughly 9.5e-7 so that values near zero can still match.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
    }
    // floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at the ends. length must not be 0.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Shortest difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which the
        // next line turns into -20.
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
};

// A pair of floats passed by value; the operators return new values, and only the compound
// assignments change the object.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, without tolerance, so computed results that differ by rounding
    // are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector, so the result is either about unit length or
        // exactly zero.
        return m > 1e-5f ? *this / m : zero();
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 ClampMagnitude(Vector2 v, float max) {
        float m = v.magnitude();
        // Keeps the direction and scales the length: (3, 4) has length 5, so a max of 2.5
        // multiplies by 0.5 and gives (1.5, 2). The m > 0 test prevents a division by zero when
        // max is negative.
        return m > max && m > 0 ? v * (max / m) : v;
    }
};
// Allows the scalar on the left as well.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately implicit, so a Vector2 can be passed wherever a Vector3 is expected, with z =
    // 0. The conversion back is explicit because it discards z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    // Gives write access by axis number. There is no range check: every index other than 0 and 1
    // refers to z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    explicit operator Vector2() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root; compare it with a squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // The exact zero returned for tiny vectors is what LookRotation tests for to detect an
        // unusable direction.
        return m > 1e-5f ? *this / m : zero();
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order sets the sign: right
    // cross up is forward, up cross right is back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Min and Max work per component, so the result may be neither input; together they give the
    // corners of a box around points.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static Vector3 ClampMagnitude(Vector3 v, float max) {
        float m = v.magnitude();
        return m > max && m > 0 ? v * (max / m) : v;
    }
    // Steps at most maxDelta and lands exactly on the target, without overshooting: from 0 to 10
    // along x in steps of 3 gives 3, 6, 9, 10.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // A negative maxDelta moves away from the target; the m == 0 test then avoids dividing by
        // zero when both points coincide.
        return m <= maxDelta || m == 0 ? target : current + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Homogeneous coordinates for the matrix code: w = 1 marks a point that translation moves, w = 0 a
// direction that it leaves alone. The default w is 0.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// A rotation, with identity as the default value. Rotating vectors assumes unit length, which the
// multiplication does not restore, so long chains of products need normalized() now and then.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Exact comparison; q and -q compare unequal although they rotate alike. Angle compares the
    // rotations themselves.
    constexpr bool operator==(const Quaternion&) const = default;

    // The product applies b first, then this rotation, so the order of the factors matters.
    Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        // Expands q * v * inverse(q) into two cross products, valid for unit q. For a 90 degree z
        // turn and v = +x, u is (0, 0, 0.707) and t is (0, 1.414, 0); the sum is (1, 0, 0) + (0,
        // 1, 0) + (-1, 0, 0) = +y.
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        // Quaternions store the half angle: 90 degrees about z becomes (0, 0, 0.707, 0.707). The
        // axis need not have unit length.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Degrees, applied z, x, y (see the header comment).
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts first, hence z stands last.
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) gives this rotation.
    Vector3 eulerAngles() const;
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // Only an all-zero quaternion falls back to identity; unlike the vectors there is no
        // small-length cutoff.
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static Quaternion Inverse(Quaternion q) {
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        // Dividing the conjugate by the squared length makes this a true inverse for quaternions
        // that are not unit length too.
        return n > 0 ? Quaternion{-q.x / n, -q.y / n, -q.z / n, q.w / n} : identity();
    }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as one rotation, so the angle stays within 0 to 180.
        // The min keeps acos inside its domain.
        float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
        // acos is very sensitive to rounding near 1, so rotations less than about 0.16 degrees
        // apart count as equal.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Rotation that turns +z onto forward with +y as close to upwards as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
};

// Four float channels, opaque black by default. The arithmetic covers alpha as well and does not
// clamp, so results can leave the 0 to 1 range.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled too: white * 0.5 is half-transparent grey, not opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    // The low edges are inside and the high edges outside: x = 0 with width 10 holds 0 but not 10,
    // so a point on a shared edge belongs to one rect only. A zero or negative size contains
    // nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Ray() = default;
    // Normalising here makes the distance in GetPoint a true length. A default-constructed ray has
    // a zero direction, so its GetPoint returns the origin for any finite distance.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix, m[column][row], acting on column vectors.
struct Matrix4x4 {
    // Each inner brace is a column, so translation sits in m[3][0] to m[3][2]. Ortho and
    // Perspective rely on this identity default for the entries they do not set.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    // Ignores the resulting w, which is enough for matrices such as TRS whose w stays 1;
    // projections need MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Feeds in w = 0, so translation has no effect while rotation and scale do; the result is not
    // normalised.
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
};

std::ostream& operator<<(std::ostream& os, Vector2 v);
std::ostream& operator<<(std::ostream& os, Vector3 v);
std::ostream& operator<<(std::ostream& os, Quaternion q);
std::ostream& operator<<(std::ostream& os, Color c);
