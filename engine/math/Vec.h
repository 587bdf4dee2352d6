/*
 * Supplies plain value types with componentwise arithmetic. The float vectors compare within a
 * small tolerance, while the integer rectangle compares exactly and supports union and
 * intersection.
 */
#pragma once
// Single-precision vectors for positions, sizes and shader parameters.

#include <cmath>

namespace eng {

// Two values count as equal when the sum of the squared component differences is below
// the single-precision square of 1e-5.
inline constexpr float kEqualityEpsilonSquared = 9.9999994e-11f;

// Equality is a tolerance, so it is not transitive and does not suit hashing or sorting. An x
// difference of 0.000005 squares to 2.5e-11 and is equal; 0.00002 squares to 4e-10 and is not. A
// NaN component makes a vector unequal even to itself.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(Vec2 o) const {
        float dx = x - o.x, dy = y - o.y;
        return dx * dx + dy * dy < kEqualityEpsilonSquared;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(Vec3 o) const {
        float dx = x - o.x, dy = y - o.y, dz = z - o.z;
        return dx * dx + dy * dy + dz * dz < kEqualityEpsilonSquared;
    }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(Vec4 o) const {
        float dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
        return dx * dx + dy * dy + dz * dz + dw * dw < kEqualityEpsilonSquared;
    }
};

// Integer rectangle in pixels; x, y is the bottom-left corner.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    // Right and Top lie one past the last pixel, and each sum must fit in an int.
    int Right() const { return x + w; }
    int Top() const { return y + h; }
    RectInt Union(const RectInt& o) const;
    RectInt Intersect(const RectInt& o) const;
    bool operator==(const RectInt&) const = default;
};

inline RectInt RectInt::Union(const RectInt& o) const {
    // Skipping empty rectangles lets a union grow from a default one without pulling in the
    // origin.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int l = x < o.x ? x : o.x, b = y < o.y ? y : o.y;
    int r = Right() > o.Right() ? Right() : o.Right(), t = Top() > o.Top() ? Top() : o.Top();
    return {l, b, r - l, t - b};
}

inline RectInt RectInt::Intersect(const RectInt& o) const {
    int l = x > o.x ? x : o.x, b = y > o.y ? y : o.y;
    int r = Right() < o.Right() ? Right() : o.Right(), t = Top() < o.Top() ? Top() : o.Top();
    // Rectangles that only touch share no pixel. {0,0,10,10} and {6,4,10,3} give l=6, b=4, r=10,
    // t=7, so {6,4,4,3}.
    if (r <= l || t <= b) return {};
    return {l, b, r - l, t - b};
}

}  // namespace eng
