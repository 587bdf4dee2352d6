#pragma once
// Signed distance functions for the drawn art: distance in pixels from a point to a shape's
// edge, negative inside. Shapes are combined with min (union), max (intersection) and
// SmoothUnion, and drawn with a one-pixel anti-aliased edge (ArtMath Coverage).
// The formulas are the classic exact 2D distances (box, segment, polygon, star, ellipse
// approximation) as collected by Inigo Quilez.

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math/Vec.h"

namespace Content::Art {

using eng::Vec2;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec2 Rotate(Vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float SdCircle(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// Axis-aligned box with rounded corners; `half` is half the size, `radius` the corner radius.
inline float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    float qx = std::fabs(p.x - centre.x) - half.x + radius;
    float qy = std::fabs(p.y - centre.y) - half.y + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A capsule: every point within `radius` of the segment a-b.
inline float SdSegment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - radius;
}

// Any simple polygon, corners in order (either winding).
inline float SdPolygon(Vec2 p, std::span<const Vec2> v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Ellipse, approximate: exact on the axes, close enough near the edge for anti-aliasing.
inline float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    Vec2 q = p - centre;
    float k0 = Length({q.x / radii.x, q.y / radii.y});
    float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    if (k1 == 0.0f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

// A five-pointed star, one point straight up; `radius` to the points, `inner` the ratio of
// the inner corners' radius to it (0.38 is the classic star).
inline float SdStar5(Vec2 p, Vec2 centre, float radius, float inner) {
    const float kPi = 3.14159265f;
    Vec2 q = p - centre;
    // Fold into one tenth of the turn, between a point (angle 90 degrees) and an inner corner.
    float angle = std::atan2(q.x, q.y);  // 0 straight up
    float sector = kPi / 5.0f;
    float a = std::fabs(std::fmod(std::fabs(angle) + sector, 2.0f * sector) - sector);
    float r = Length(q);
    Vec2 f{r * std::sin(a), r * std::cos(a)};
    Vec2 tip{0.0f, radius};
    Vec2 corner{radius * inner * std::sin(sector), radius * inner * std::cos(sector)};
    Vec2 e = corner - tip, w = f - tip;
    Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    float side = e.x * w.y - e.y * w.x;  // which side of the tip-corner edge
    return side > 0.0f ? Length(b) : -Length(b);
}

// A heart, point down, about 1.2 * size wide and 1.1 * size tall, centred on `centre`.
inline float SdHeart(Vec2 p, Vec2 centre, float size) {
    Vec2 q = (p - centre) * (1.0f / size);
    q.x = std::fabs(q.x);
    q.y += 0.55f;  // centre the shape, which spans y from 0 to about 1.1
    float d;
    if (q.y + q.x > 1.0f) {
        d = Length(q - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    } else {
        Vec2 a = q - Vec2{0.0f, 1.0f};
        float t = std::max(q.x + q.y, 0.0f) * 0.5f;
        Vec2 b = q - Vec2{t, t};
        d = std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (q.x - q.y > 0.0f ? 1.0f : -1.0f);
    }
    return d * size;
}

// Union with a rounded join of width k.
inline float SmoothUnion(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

}  // namespace Content::Art
