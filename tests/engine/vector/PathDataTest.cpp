#include "engine/vector/PathData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::Subpath;
using eng::Vec2;

struct Parsed {
    std::vector<Subpath> paths;
    bool ok = false;
    std::string error;
};

Parsed Parse(const std::string& d, float tolerance = 0.01f) {
    eng::PointBudget budget{1000000};
    eng::PathBuilder builder({}, tolerance, budget);
    Parsed out;
    out.ok = eng::ParsePathData(d, builder, out.error);
    out.paths = builder.Finish();
    return out;
}

struct LineCase {
    const char* d;
    std::vector<std::vector<Vec2>> expected;
    std::vector<bool> closed;
};

// Straight-line paths come out point for point, so every syntax rule shows exactly.
TEST(PathData, StraightLineSyntax) {
    const LineCase cases[] = {
        {"M10 20 L30 40", {{{10, 20}, {30, 40}}}, {false}},
        {"m10 20 l5 5 l-5 0z", {{{10, 20}, {15, 25}, {10, 25}}}, {true}},
        {"M0 0 10 0 10 10", {{{0, 0}, {10, 0}, {10, 10}}}, {false}},  // pairs after M are lines
        {"m1 1 2 0 0 2", {{{1, 1}, {3, 1}, {3, 3}}}, {false}},        // ... relative after m
        {"M0 0H10V5h-5v5", {{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}}}, {false}},
        {"M0 0 H 1 2 3", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, {false}},  // repeated H
        {"M1.5.5L.5-1e1", {{{1.5f, 0.5f}, {0.5f, -10}}}, {false}},      // compact numbers
        {"M0,0L1e-3,2E+1", {{{0, 0}, {0.001f, 20}}}, {false}},
        {"M-1-2L-3-4", {{{-1, -2}, {-3, -4}}}, {false}},
        {"M+1 +2 L 3 4", {{{1, 2}, {3, 4}}}, {false}},
        {"M0 0L10 0ZL0 10", {{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}}, {true, false}},  // after Z
        {"M0 0 L10 0 M20 0 L30 0", {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}, {false, false}},
        {"M0 0zm5 5l1 0", {{{5, 5}, {6, 5}}}, {false}},   // nothing drawn, then m from the start
        {"M3 3 m1 1 l1 0", {{{4, 4}, {5, 4}}}, {false}},  // lone move dropped; m is relative
        {"  M 1 , 1  L 2 , 2  ", {{{1, 1}, {2, 2}}}, {false}},
        {"M0 0A0 5 0 0 1 10 0", {{{0, 0}, {10, 0}}}, {false}},  // zero radius: a line
    };
    for (const LineCase& c : cases) {
        Parsed p = Parse(c.d);
        EXPECT_TRUE(p.ok) << c.d << ": " << p.error;
        ASSERT_EQ(p.paths.size(), c.expected.size()) << c.d;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(p.paths[i].closed, c.closed[i]) << c.d << " subpath " << i;
            ASSERT_EQ(p.paths[i].points.size(), c.expected[i].size()) << c.d << " subpath " << i;
            for (std::size_t k = 0; k < c.expected[i].size(); ++k) {
                EXPECT_EQ(p.paths[i].points[k], c.expected[i][k])
                    << c.d << " point " << k << ": " << p.paths[i].points[k].x << ","
                    << p.paths[i].points[k].y;
            }
        }
    }
}

float MinY(const Subpath& s) {
    float m = INFINITY;
    for (Vec2 p : s.points) m = std::min(m, p.y);
    return m;
}
float MaxY(const Subpath& s) {
    float m = -INFINITY;
    for (Vec2 p : s.points) m = std::max(m, p.y);
    return m;
}

struct CurveCase {
    const char* d;
    Vec2 end;
    float minY, maxY;  // the extremes the exact curve reaches
};

// Curves: the end point is exact and the flattened points reach the curve's true extremes.
TEST(PathData, CurvesReachTheirEndsAndExtremes) {
    const CurveCase cases[] = {
        {"M0 0C0 10 10 10 10 0", {10, 0}, 0, 7.5f},
        {"M0 0c0 10 10 10 10 0", {10, 0}, 0, 7.5f},
        {"M0 0Q5 10 10 0", {10, 0}, 0, 5},
        {"M0 0C0 10 10 10 10 0S20 -10 20 0", {20, 0}, -7.5f, 7.5f},  // S mirrors the handle
        {"M0 0C0 10 10 10 10 0s10 -10 10 0", {20, 0}, -7.5f, 7.5f},
        {"M0 0Q5 10 10 0T20 0", {20, 0}, -5, 5},     // T mirrors the control
        {"M0 0S10 10 10 0", {10, 0}, 0, 40.0f / 9},  // S after a non-curve: handle at the point
        {"M0 0A10 10 0 0 1 20 0", {20, 0}, -10, 0},  // half circle, sweep 1 goes up (y down)
        {"M0 0A10 10 0 0 0 20 0", {20, 0}, 0, 10},
        {"M0 0a10 10 0 0020 0", {20, 0}, 0, 10},      // flags packed against the numbers
        {"M0 0A1 1 0 0 1 20 0", {20, 0}, -10, 0},     // radii too small grow to reach
        {"M0 0A10 10 0 1 0 10 10", {10, 10}, 0, 20},  // large arc: three quarters
    };
    for (const CurveCase& c : cases) {
        Parsed p = Parse(c.d);
        EXPECT_TRUE(p.ok) << c.d << ": " << p.error;
        ASSERT_EQ(p.paths.size(), 1u) << c.d;
        const Subpath& s = p.paths[0];
        ASSERT_GE(s.points.size(), 4u) << c.d;
        EXPECT_EQ(s.points.back(), c.end) << c.d;
        EXPECT_NEAR(MinY(s), c.minY, 0.02f) << c.d;
        EXPECT_NEAR(MaxY(s), c.maxY, 0.02f) << c.d;
    }
}

// Every flattened point of an arc lies on its ellipse, within the tolerance, including an
// ellipse turned by the x-axis rotation.
TEST(PathData, ArcPointsLieOnTheEllipse) {
    Parsed half = Parse("M0 0A10 10 0 0 1 20 0", 0.05f);
    ASSERT_EQ(half.paths.size(), 1u);
    for (Vec2 q : half.paths[0].points) {
        EXPECT_NEAR(std::hypot(q.x - 10.0f, q.y), 10.0f, 0.06f) << q.x << "," << q.y;
    }
    // Turned a quarter: the 20-unit radius runs along y, centred on (0, 20).
    Parsed turned = Parse("M0 0A20 10 90 0 1 0 40", 0.05f);
    ASSERT_EQ(turned.paths.size(), 1u);
    EXPECT_EQ(turned.paths[0].points.back(), (Vec2{0, 40}));
    for (Vec2 q : turned.paths[0].points) {
        float e = std::hypot(q.x / 10.0f, (q.y - 20.0f) / 20.0f);
        EXPECT_NEAR(e, 1.0f, 0.01f) << q.x << "," << q.y;
    }
}

struct BadCase {
    const char* d;
    std::size_t pointsKept;  // total points of what was drawn before the error
};

TEST(PathData, SyntaxErrorsKeepWhatCameBefore) {
    const BadCase cases[] = {
        {"L10 10", 0},                // must start with a move
        {"10 10", 0},                 // no command at all
        {"M0 0 L10 0 L10", 2},        // a coordinate missing
        {"M0 0 L10 0 X5 5", 2},       // unknown command
        {"M0 0 L1e 5", 0},            // a broken exponent
        {"M0 0 L10 0 Z 5 5", 2},      // numbers after Z
        {"M0 0 A 1 1 0 2 0 5 5", 0},  // an arc flag must be 0 or 1
        {"M0 0 L nan 5", 0},
        {"M0 0 L 1e999 5", 0},  // out of range
    };
    for (const BadCase& c : cases) {
        Parsed p = Parse(c.d);
        EXPECT_FALSE(p.ok) << c.d;
        EXPECT_FALSE(p.error.empty()) << c.d;
        std::size_t total = 0;
        for (const Subpath& s : p.paths) total += s.points.size();
        EXPECT_EQ(total, c.pointsKept) << c.d;
    }
}

// A point budget stops flattening instead of filling memory.
TEST(PathData, PointBudgetStopsRunawayFlattening) {
    eng::PointBudget budget{100};
    eng::PathBuilder builder(eng::Affine2::Scale(1e6f, 1e6f), 0.0001f, budget);
    std::string error;
    std::string d = "M0 0";
    for (int i = 0; i < 50; ++i) d += " A10 10 0 1 1 " + std::to_string(i) + " 0";
    eng::ParsePathData(d, builder, error);
    std::size_t total = 0;
    for (const Subpath& s : builder.Finish()) total += s.points.size();
    EXPECT_TRUE(budget.exceeded);
    EXPECT_LE(total, 100u);
}

}  // namespace
