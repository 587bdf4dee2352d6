/*
 * Collects points for one open subpath at a time and moves it to the finished list when a move, a
 * close or Finish ends it. The current point and subpath start stay in local units, while stored
 * points are already transformed. Quadratics and cubics sample their curve, and arcs become cubics
 * first. All points pass through AddDevicePoint, which spends the shared budget; the caller has to
 * check its exceeded flag, since a path cut short still comes out of Finish.
 */
#include "engine/vector/PathBuilder.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
// No single curve is cut into more pieces than this, whatever its size.
constexpr int kMaxPiecesPerCurve = 1024;

double Length(Vec2 v) {
    return std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
}

// Pieces needed so that straight chords stay within `tolerance` of a curve whose second
// derivative never exceeds `maxSecondDerivative`: the chord error is at most M h^2 / 8.
int PiecesFor(double maxSecondDerivative, double tolerance) {
    // With steps of 1/n the bound gives n = sqrt(M / (8 * tolerance)): M = 400 and tolerance 0.25
    // give sqrt(200) = 14.1, so 15 pieces. A straight, evenly spaced curve has M = 0 and takes
    // one.
    double n = std::ceil(std::sqrt(maxSecondDerivative / (8.0 * tolerance)));
    if (!(n >= 1.0)) return 1;  // also catches NaN
    return n > kMaxPiecesPerCurve ? kMaxPiecesPerCurve : static_cast<int>(n);
}

}  // namespace

// The floor keeps a zero tolerance from causing a division by zero in PiecesFor. The budget is
// held by reference and must outlive the builder.
PathBuilder::PathBuilder(const Affine2& transform, float tolerance, PointBudget& budget)
    : transform_(transform), tolerance_(std::max(tolerance, 1e-4f)), budget_(budget) {}

void PathBuilder::AddDevicePoint(Vec2 p) {
    if (budget_.exceeded) return;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (++budget_.used > budget_.limit) {
        budget_.exceeded = true;
        return;
    }
    open_.points.push_back(p);
}

void PathBuilder::AddPoint(Vec2 localPoint) {
    AddDevicePoint(transform_.Apply(localPoint));
}

void PathBuilder::EndSubpath() {
    // Fewer than two points can remain even after drawing, when points were not finite or the
    // budget ran out.
    if (drawing_ && open_.points.size() >= 2) done_.push_back(std::move(open_));
    open_ = {};
    drawing_ = false;
}

void PathBuilder::MoveTo(Vec2 p) {
    EndSubpath();
    current_ = start_ = p;
    AddPoint(p);
}

void PathBuilder::LineTo(Vec2 p) {
    if (open_.points.empty()) AddPoint(current_);  // drawing straight after a close
    drawing_ = true;
    AddPoint(p);
    current_ = p;
}

void PathBuilder::QuadTo(Vec2 c, Vec2 p) {
    if (open_.points.empty()) AddPoint(current_);
    drawing_ = true;
    Vec2 p0 = transform_.Apply(current_), p1 = transform_.Apply(c), p2 = transform_.Apply(p);
    int n = PiecesFor(2.0 * Length(p0 - p1 * 2.0f + p2), tolerance_);
    for (int i = 1; i < n; ++i) {
        float t = float(i) / n, u = 1 - t;
        AddDevicePoint(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
    AddDevicePoint(p2);
    current_ = p;
}

void PathBuilder::CubicTo(Vec2 c1, Vec2 c2, Vec2 p) {
    if (open_.points.empty()) AddPoint(current_);
    drawing_ = true;
    Vec2 p0 = transform_.Apply(current_), p1 = transform_.Apply(c1);
    Vec2 p2 = transform_.Apply(c2), p3 = transform_.Apply(p);
    // A cubic's second derivative runs linearly between 6 times these two differences, so the
    // larger one bounds it.
    double bend = std::max(Length(p0 - p1 * 2.0f + p2), Length(p1 - p2 * 2.0f + p3));
    int n = PiecesFor(6.0 * bend, tolerance_);
    for (int i = 1; i < n; ++i) {
        float t = float(i) / n, u = 1 - t;
        AddDevicePoint(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                       p3 * (t * t * t));
    }
    AddDevicePoint(p3);
    current_ = p;
}

// Endpoint to centre conversion of an elliptical arc, then one cubic per quarter turn at
// most, with handles 4/3 tan(theta/4) long (the usual circle approximation).
void PathBuilder::ArcTo(Vec2 radii, float rotationDegrees, bool largeArc, bool sweep, Vec2 p) {
    Vec2 from = current_;
    double rx = std::fabs(radii.x), ry = std::fabs(radii.y);
    if (from.x == p.x && from.y == p.y) return;  // an arc to itself draws nothing
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry)) {
        LineTo(p);
        return;
    }
    double phi = rotationDegrees * kPi / 180.0;
    double cs = std::cos(phi), sn = std::sin(phi);
    double hx = (double(from.x) - p.x) / 2, hy = (double(from.y) - p.y) / 2;
    double x1 = cs * hx + sn * hy, y1 = -sn * hx + cs * hy;
    // Radii too small to reach the end point grow just enough.
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        // Ends 4 apart with radii 1 give lambda 4, so both radii double to 2 and the arc is a half
        // circle.
        double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0.0;
    // Two ellipses pass through both ends; the sign picks the centre that the flags ask for.
    if (largeArc == sweep) k = -k;
    double cxp = k * rx * y1 / ry, cyp = -k * ry * x1 / rx;
    double cx = cs * cxp - sn * cyp + (double(from.x) + p.x) / 2;
    double cy = sn * cxp + cs * cyp + (double(from.y) + p.y) / 2;

    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // atan2 gives at most half a turn either way; a full turn is added or taken off so the sign
    // follows "sweep".
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    if (!std::isfinite(delta) || !std::isfinite(cx) || !std::isfinite(cy)) {
        LineTo(p);
        return;
    }

    // The 1e-9 keeps a quarter turn that rounded up from becoming two pieces. A half circle gets 2
    // pieces with handles of 4/3 tan(pi/8) = 0.552.
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)));
    double step = delta / segments;
    double handle = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double t) {
        double ex = rx * std::cos(t), ey = ry * std::sin(t);
        return Vec2{float(cs * ex - sn * ey + cx), float(sn * ex + cs * ey + cy)};
    };
    auto tangentAt = [&](double t) {
        double ex = -rx * std::sin(t), ey = ry * std::cos(t);
        return Vec2{float(cs * ex - sn * ey), float(sn * ex + cs * ey)};
    };
    double t = theta1;
    for (int i = 0; i < segments; ++i) {
        double t2 = t + step;
        // The last piece ends on p itself, so rounding leaves no gap.
        Vec2 a = pointAt(t), b = i + 1 == segments ? p : pointAt(t2);
        Vec2 c1 = a + tangentAt(t) * float(handle);
        Vec2 c2 = b - tangentAt(t2) * float(handle);
        CubicTo(c1, c2, b);
        t = t2;
    }
    current_ = p;
}

void PathBuilder::Close() {
    if (drawing_) {
        open_.closed = true;
        EndSubpath();
    } else {
        open_ = {};
    }
    // A draw command right after a close finds no open points and begins at this start.
    current_ = start_;
}

std::vector<Subpath> PathBuilder::Finish() {
    EndSubpath();
    return std::move(done_);
}

}  // namespace eng
