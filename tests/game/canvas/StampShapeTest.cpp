#include "game/canvas/StampShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace {

using Paint::StampShape;
using Pixel = std::pair<std::int64_t, std::int64_t>;

// The stamp as defined: every sample, cos and sin in double, truncated toward zero.
std::set<Pixel> SampledPixels(int radius, float cx, float cy) {
    std::set<Pixel> out;
    for (int r = 0; r <= radius; ++r) {
        for (int a = 0; a < 360; ++a) {
            float angle = static_cast<float>(a) * 3.14159274f / 180.0f;
            double x = double(cx) + std::cos(double(angle)) * double(r);
            double y = double(cy) + std::sin(double(angle)) * double(r);
            out.insert({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        }
    }
    return out;
}

// The stamp as the tables give it.
std::set<Pixel> TabledPixels(const StampShape& shape, float cx, float cy) {
    std::set<Pixel> out;
    const double ix = std::floor(double(cx)), iy = std::floor(double(cy));
    for (const auto& span : shape.Spans()) {
        for (int dx = span.first; dx <= span.last; ++dx) {
            out.insert({std::int64_t(ix) + dx, std::int64_t(iy) + span.row});
        }
    }
    shape.ForEachRimPixel(cx - ix, cy - iy, [&](int dx, int dy) {
        out.insert({std::int64_t(ix) + dx, std::int64_t(iy) + dy});
    });
    for (std::uint32_t k : shape.SpecialSamples()) {
        out.insert({static_cast<std::int32_t>(double(cx) + shape.SampleX()[k]),
                    static_cast<std::int32_t>(double(cy) + shape.SampleY()[k])});
    }
    return out;
}

TEST(StampShape, SamplesAreTheStampsOwnOffsets) {
    StampShape shape(4);
    ASSERT_EQ(shape.SampleX().size(), 5u * 360);
    for (int r = 0; r <= 4; ++r) {
        for (int a = 0; a < 360; a += 37) {
            double angle = StampShape::SampleAngle(a);
            EXPECT_EQ(shape.SampleX()[r * 360 + a], std::cos(angle) * r);
            EXPECT_EQ(shape.SampleY()[r * 360 + a], std::sin(angle) * r);
        }
    }
    EXPECT_TRUE(StampShape(-2).SampleX().empty());
}

// For every radius the game offers and many more, at whole, half and arbitrary fractional
// centres, the tables give exactly the sampled pixels whenever they claim to hold.
TEST(StampShape, TablesGiveExactlyTheSampledPixels) {
    std::uint32_t seed = 99;
    auto fraction = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / float(1 << 24);
    };
    int checked = 0;
    for (int radius = 0; radius <= 40; ++radius) {
        StampShape shape(radius);
        std::vector<std::pair<float, float>> centres = {
            {500, 500}, {500.5f, 300.5f}, {333.25f, 444.75f}, {float(radius + 1), 812}};
        for (int i = 0; i < 30; ++i) {
            centres.push_back({200 + 400 * fraction(), 100 + 700 * fraction()});
        }
        for (auto [cx, cy] : centres) {
            if (!shape.TablesHold(cx, cy)) continue;
            ASSERT_EQ(TabledPixels(shape, cx, cy), SampledPixels(radius, cx, cy))
                << "radius " << radius << " centre " << cx << ", " << cy;
            ++checked;
        }
    }
    // The tables must actually serve nearly all of these centres.
    EXPECT_GE(checked, 41 * 34 - 2);
}

TEST(StampShape, TablesStepAsideFarOutAndForLargeRadii) {
    StampShape shape(8);
    EXPECT_TRUE(shape.TablesHold(9, 9));
    EXPECT_TRUE(shape.TablesHold(-3.5, 300));
    EXPECT_FALSE(shape.TablesHold(std::nan(""), 300));
    EXPECT_FALSE(shape.TablesHold(300, StampShape::kMaxTabledCentre));
    EXPECT_FALSE(StampShape(StampShape::kMaxTabledRadius + 1).TablesHold(600, 600));
}

// Mirrored shapes are the stamp of the negated offsets: on their own side of column and row
// 0 they give exactly its sampled pixels too.
TEST(StampShape, MirroredTablesGiveTheMirroredSamples) {
    for (int radius : {1, 8, 25}) {
        StampShape mirrored(radius, true, true);
        EXPECT_EQ(mirrored.SampleX()[radius * 360 + 10],
                  -StampShape(radius).SampleX()[radius * 360 + 10]);
        for (auto [cx, cy] : {std::pair{400.25f, 300.5f}, std::pair{600.0f, 512.0f}}) {
            ASSERT_TRUE(mirrored.TablesHold(cx, cy));
            std::set<Pixel> sampled;
            for (size_t k = 0; k < mirrored.SampleX().size(); ++k) {
                sampled.insert({static_cast<std::int32_t>(double(cx) + mirrored.SampleX()[k]),
                                static_cast<std::int32_t>(double(cy) + mirrored.SampleY()[k])});
            }
            EXPECT_EQ(TabledPixels(mirrored, cx, cy), sampled) << radius;
        }
    }
}

}  // namespace
