// A mask made a band of rows at a time is the mask made at once, value for value, whatever
// the band's height, for fills (with curves, holes and parts off the canvas) and strokes.

#include "engine/vector/MaskInBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using eng::Subpath;
using eng::Vec2;

// A star of 9 points with a hole, reaching past the canvas's left and top edges.
std::vector<Subpath> Star() {
    std::vector<Vec2> outer, hole;
    for (int i = 0; i < 18; ++i) {
        const float a = static_cast<float>(i) * 0.349f;
        const float r = i % 2 ? 20.0f : 44.0f;
        outer.push_back({30 + r * std::cos(a), 28 + r * std::sin(a)});
    }
    for (int i = 0; i < 7; ++i) {
        const float a = -static_cast<float>(i) * 0.8976f;
        hole.push_back({34 + 8 * std::cos(a), 30 + 8 * std::sin(a)});
    }
    return {Subpath{outer, true}, Subpath{hole, true}};
}

void ExpectSameMask(const eng::CoverageMask& a, const eng::CoverageMask& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    ASSERT_EQ(a.values.size(), b.values.size());
    for (std::size_t i = 0; i < a.values.size(); ++i) {
        ASSERT_EQ(a.values[i], b.values[i]) << "value " << i;
    }
}

TEST(MaskInBands, BandsOfAnyHeightMakeTheMaskMadeAtOnce) {
    const eng::Affine2 toPixels{1.5f, 0.2f, -0.1f, 1.4f, 3, 2};
    const std::vector<Subpath> star = Star();
    const eng::CoverageMask fill = eng::FillMask(90, 70, star, eng::FillRule::EvenOdd, toPixels);
    const eng::CoverageMask stroke = eng::StrokeMask(90, 70, star, 3.5f, toPixels);
    ASSERT_FALSE(fill.Empty());
    ASSERT_FALSE(stroke.Empty());
    for (int rows : {1, 7, 64, 1000}) {
        SCOPED_TRACE(rows);
        eng::MaskInBands fills =
            eng::MaskInBands::Fill(90, 70, star, eng::FillRule::EvenOdd, toPixels);
        eng::MaskInBands strokes = eng::MaskInBands::Stroke(90, 70, star, 3.5f, toPixels);
        EXPECT_EQ(fills.Made().height, fill.height) << "placed and sized at once";
        int bands = 1;
        while (fills.MakeRows(rows)) ++bands;
        EXPECT_EQ(bands, (fill.height + rows - 1) / rows);
        EXPECT_TRUE(fills.Done());
        ExpectSameMask(fills.Finish(), fill);
        strokes.MakeRows(rows);  // a band ahead, the rest at once
        ExpectSameMask(strokes.Finish(), stroke);
    }
}

TEST(MaskInBands, AShapeOffTheCanvasMakesAnEmptyMask) {
    const std::vector<Subpath> away{Subpath{{{-50, -50}, {-40, -50}, {-45, -40}}, true}};
    for (eng::MaskInBands mask : {eng::MaskInBands::Fill(20, 20, away, eng::FillRule::NonZero, {}),
                                  eng::MaskInBands::Stroke(20, 20, away, 2, {})}) {
        EXPECT_TRUE(mask.Done());
        EXPECT_FALSE(mask.MakeRows(4));
        EXPECT_TRUE(mask.Finish().Empty());
    }
}

}  // namespace
