#include "engine/platform/web/CanvasRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace eng {
namespace {

// A framebuffer whose every pixel tells its own place: (x, y, 7, 255), y counted up.
Texture Numbered(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
        }
    }
    return t;
}

Colour32 At(const CanvasRows& rows, int x, int yFromTop) {
    Colour32 c;
    std::memcpy(&c, rows.Data() + (static_cast<size_t>(yFromTop) * rows.Width() + x) * 4, 4);
    return c;
}

TEST(CanvasRowsTest, AChangedRectangleLandsAtItsPlaceCountedFromTheTop) {
    const Texture frame = Numbered(10, 8);
    CanvasRows rows;
    const RectInt changed{2, 1, 3, 2};  // rows 1 and 2 from the bottom
    const std::vector<RectInt> put = rows.Copy(frame, std::span<const RectInt>(&changed, 1));
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0], (RectInt{2, 5, 3, 2}));  // rows 5 and 6 from the top of 8
    ASSERT_EQ(rows.Width(), 10);
    ASSERT_EQ(rows.Height(), 8);
    for (int y = 5; y < 7; ++y) {
        for (int x = 2; x < 5; ++x) {
            EXPECT_EQ(At(rows, x, y), (Colour32{static_cast<std::uint8_t>(x),
                                                static_cast<std::uint8_t>(7 - y), 7, 255}))
                << x << "," << y;
        }
    }
    // Nothing else was copied yet.
    EXPECT_EQ(At(rows, 1, 5), (Colour32{0, 0, 0, 255}));
    EXPECT_EQ(At(rows, 2, 4), (Colour32{0, 0, 0, 255}));
}

TEST(CanvasRowsTest, RectanglesAreCutToTheFramebufferAndEmptyOnesLeftOut) {
    const struct {
        RectInt changed;
        bool put;
        RectInt expected;  // on the canvas, y from the top
    } kCases[] = {
        {{0, 0, 10, 8}, true, {0, 0, 10, 8}},     // the whole framebuffer
        {{-3, -2, 5, 4}, true, {0, 6, 2, 2}},     // over the bottom-left corner
        {{8, 6, 5, 5}, true, {8, 0, 2, 2}},       // over the top-right corner
        {{10, 0, 4, 4}, false, {}},               // right of it
        {{3, 3, 0, 2}, false, {}},                // no width
        {{0, -5, 3, 5}, false, {}},               // below it
    };
    const Texture frame = Numbered(10, 8);
    for (const auto& c : kCases) {
        CanvasRows rows;
        const std::vector<RectInt> put = rows.Copy(frame, std::span<const RectInt>(&c.changed, 1));
        ASSERT_EQ(put.size(), c.put ? 1u : 0u) << c.changed.x << "," << c.changed.y;
        if (c.put) {
            EXPECT_EQ(put[0], c.expected);
            // The picture there is the framebuffer's, turned upright.
            const RectInt& r = put[0];
            EXPECT_EQ(At(rows, r.x, r.y), frame.GetPixel(r.x, 7 - r.y));
            EXPECT_EQ(At(rows, r.Right() - 1, r.Top() - 1),
                      frame.GetPixel(r.Right() - 1, 8 - r.Top()));
        }
    }
}

TEST(CanvasRowsTest, SeveralRectanglesEachLandAndTheRestOfThePictureIsKept) {
    CanvasRows rows;
    const RectInt whole{0, 0, 10, 8};
    rows.Copy(Numbered(10, 8), std::span<const RectInt>(&whole, 1));
    Texture changedFrame = Numbered(10, 8);
    changedFrame.SetPixel(0, 0, {200, 1, 1, 255});
    changedFrame.SetPixel(9, 7, {201, 2, 2, 255});
    changedFrame.SetPixel(5, 4, {202, 3, 3, 255});  // not in a changed rectangle: not copied
    const std::vector<RectInt> changed{{0, 0, 1, 1}, {9, 7, 1, 1}};
    const std::vector<RectInt> put = rows.Copy(changedFrame, changed);
    ASSERT_EQ(put.size(), 2u);
    EXPECT_EQ(put[0], (RectInt{0, 7, 1, 1}));
    EXPECT_EQ(put[1], (RectInt{9, 0, 1, 1}));
    EXPECT_EQ(At(rows, 0, 7), (Colour32{200, 1, 1, 255}));
    EXPECT_EQ(At(rows, 9, 0), (Colour32{201, 2, 2, 255}));
    EXPECT_EQ(At(rows, 5, 3), (Colour32{5, 4, 7, 255}));  // kept from the first copy
}

TEST(CanvasRowsTest, ANewFramebufferSizeMakesANewPicture) {
    CanvasRows rows;
    const RectInt whole{0, 0, 10, 8};
    rows.Copy(Numbered(10, 8), std::span<const RectInt>(&whole, 1));
    const RectInt corner{0, 0, 1, 1};
    rows.Copy(Numbered(4, 3), std::span<const RectInt>(&corner, 1));
    EXPECT_EQ(rows.Width(), 4);
    EXPECT_EQ(rows.Height(), 3);
    EXPECT_EQ(At(rows, 0, 2), (Colour32{0, 0, 7, 255}));
    EXPECT_EQ(At(rows, 1, 2), (Colour32{0, 0, 0, 255}));  // not copied into the new picture
}

}  // namespace
}  // namespace eng
