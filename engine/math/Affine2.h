#pragma once
// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.

#include <cmath>

#include "engine/math/Vec.h"

namespace eng {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotation(float degrees) {
        if (degrees == 0) return {};  // most objects: no sine and cosine to work out
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translate * Rotate * Scale, the order of an object's transform.
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        Affine2 m = Rotation(degrees);
        m.a *= s.x;
        m.b *= s.x;
        m.c *= s.y;
        m.d *= s.y;
        m.tx = t.x;
        m.ty = t.y;
        return m;
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // this * o: apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }

    Affine2 Inverse() const {
        float det = Determinant();
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace eng
