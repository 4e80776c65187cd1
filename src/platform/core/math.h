/*
 * Supplies 2D and 3D vectors, a four-channel colour, and scalar and angle helpers, all passed and
 * returned by value. Compound operators reuse the plain ones, so each rule of arithmetic lives in
 * one place. A Vector2 becomes a Vector3 implicitly, while dropping z has to be spelt out. Both
 * interpolations clamp their fraction, and Rotate converts degrees to radians before the
 * trigonometry.
 */
#pragma once

#include <cmath>

namespace pomki {

// Small value types shared by the engine and the game. World units are
// metres, y up; angles given to the engine are degrees unless a name says so.

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact, component by component: values that differ only by rounding compare unequal, and a
    // NaN component never equals anything.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Needs no square root, so compare it with a squared distance: (3, 4) gives 25, to be tested
    // against 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less give zero instead of a division by almost nothing, so
        // callers can't count on unit length. (3, 4) gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
inline bool IsFinite(float v) {
    return std::isfinite(v);
}
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: as the game expects
    // Explicit because z is lost; the widening constructor above loses nothing and stays implicit.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color a, Color b, float t) {
        // Keeps t in [0, 1], so the result never runs past either colour: red from 0.2 to 0.6 at t
        // = 0.25 gives 0.3.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

namespace mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
constexpr float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. The lower bound is tested first, and NaN passes through because both
    // comparisons fail.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// The signed shortest turn from angle `from` to angle `to`, in degrees, in [-180, 180).
inline float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and lies within (-360, 360), so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20; exactly 180 becomes -180.
    float d = std::fmod(to - from, 360.0f);
    if (d < -180.0f) d += 360.0f;
    if (d >= 180.0f) d -= 360.0f;
    return d;
}
// Rotates v by `degrees` counter-clockwise.
inline Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Both components read the original v, so neither sees a half-rotated value. (1, 0) turned by
    // 90 gives about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace mathf

}  // namespace pomki
