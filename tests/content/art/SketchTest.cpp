// Art drawn a band of rows at a time: a sketch of some rows draws those rows exactly as the
// whole sketch does, so a texture made in bands (ahead, or at first use) is the same picture.

#include "content/art/Sketch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Content::Art;

// Overlapping soft shapes, a gradient, a highlight inside and one blended pixel: every way a
// sketch paints.
Sketch Draw(int firstRow, int endRow) {
    Sketch s(40, 30, firstRow, endRow);
    s.Fill(
        [](Vec2 p) {
            return SdCircle(p, {14, 12}, 9);
        },
        [](Vec2 p) { return Rgb(200, 40, static_cast<int>(p.y * 8), 230); });
    s.Fill([](Vec2 p) { return SdCircle(p, {24, 18}, 11); }, Rgb(20, 90, 220, 160));
    s.FillInside([](Vec2 p) { return p.x - 20; }, Rgb(255, 255, 255, 90));
    s.Blend(3, 29, Rgb(0, 0, 0), 0.5f);
    return s;
}

std::vector<eng::Colour32> Whole() {
    std::vector<eng::Colour32> pixels(40 * 30);
    Draw(0, 30).WriteRows(pixels);
    return pixels;
}

TEST(Sketch, RowsDrawnAloneAreTheWholeDrawingsRowsAndNothingElse) {
    const std::vector<eng::Colour32> whole = Whole();
    const eng::Colour32 untouched{1, 2, 3, 4};
    struct Case {
        int first, end;            // asked for
        int drawnFirst, drawnEnd;  // what a window that reaches past the picture is held to
    };
    const Case cases[] = {{0, 30, 0, 30},   {0, 1, 0, 1},  {7, 19, 7, 19},  {29, 30, 29, 30},
                          {25, 40, 25, 30}, {-3, 4, 0, 4}, {12, 12, 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.first << " to " << c.end);
        std::vector<eng::Colour32> pixels(40 * 30, untouched);
        Draw(c.first, c.end).WriteRows(pixels);
        for (int y = 0; y < 30; ++y) {
            const bool drawn = y >= c.drawnFirst && y < c.drawnEnd;
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(pixels[x + y * 40], drawn ? whole[x + y * 40] : untouched)
                    << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST(Sketch, ArtDrawnInBandsAheadIsTheWholeDrawing) {
    const std::vector<eng::Colour32> whole = Whole();
    for (int ahead : {0, 1, 3, 4}) {
        SCOPED_TRACE(ahead);
        const eng::TexturePtr t = DrawnInBands(40, 30, 8, Draw, "test art");
        EXPECT_EQ(t->BandsLeft(), 4);
        for (int i = 0; i < ahead; ++i) EXPECT_TRUE(t->MakeNextBand());
        EXPECT_EQ(t->Name(), "test art");
        EXPECT_EQ(t->GetPixels(), whole);
    }
}

}  // namespace
