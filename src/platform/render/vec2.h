#pragma once

#include <cmath>

namespace pomki {

// A point or direction in a 2D space: local shape space, world metres or pixels.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
constexpr Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
constexpr Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}
constexpr Vec2& operator+=(Vec2& a, Vec2 b) {
    return a = a + b;
}
constexpr Vec2& operator-=(Vec2& a, Vec2 b) {
    return a = a - b;
}

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// z of the 3D cross product: > 0 when b turns counter-clockwise from a in a y-up frame.
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// a turned a quarter counter-clockwise (in a y-up frame).
constexpr Vec2 Perp(Vec2 a) {
    return {-a.y, a.x};
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}
// Unit vector along a; zero stays zero.
inline Vec2 Normalized(Vec2 a) {
    const float len = Length(a);
    return len > 0 ? a / len : Vec2{};
}

}  // namespace pomki
