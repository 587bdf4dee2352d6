// Thumbnails: a picture shrinks to fit a square of the size asked for, keeping its shape,
// each new pixel the average of what it covers, transparent pixels adding no colour.

#include "game/shell/ShrinkPicture.h"

#include <gtest/gtest.h>

namespace Paint {
namespace {

TEST(ShrinkPicture, FitsTheLongerSideAndKeepsTheShape) {
    struct Case {
        int w, h, longSide, outW, outH;
    };
    for (const Case& c : {Case{1024, 1024, 192, 192, 192}, Case{1024, 768, 192, 192, 144},
                          Case{600, 1200, 100, 50, 100}, Case{4000, 3, 100, 100, 1},
                          Case{50, 40, 192, 50, 40}, Case{7, 5, 0, 1, 1}}) {
        const eng::Texture picture(c.w, c.h, eng::Colour32{9, 9, 9, 255});
        const eng::TexturePtr small = ShrinkToFit(picture, c.longSide);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->Width(), c.outW) << c.w << "x" << c.h << " in " << c.longSide;
        EXPECT_EQ(small->Height(), c.outH) << c.w << "x" << c.h << " in " << c.longSide;
        EXPECT_EQ(small->GetPixel(0, 0), (eng::Colour32{9, 9, 9, 255}));
    }
}

TEST(ShrinkPicture, EachPixelIsTheAverageOfWhatItCovers) {
    // Four 2 x 2 blocks: black and white, red and transparent, and two plain ones.
    eng::Texture picture(4, 4);
    const eng::Colour32 black{0, 0, 0, 255}, white{255, 255, 255, 255}, red{200, 0, 0, 255},
        clear{0, 0, 255, 0}, green{0, 120, 0, 255};
    const eng::Colour32 blocks[2][2][4] = {
        {{black, white, white, black}, {red, clear, clear, red}},
        {{green, green, green, green}, {white, white, white, white}}};
    for (int by = 0; by < 2; ++by) {
        for (int bx = 0; bx < 2; ++bx) {
            for (int i = 0; i < 4; ++i) {
                picture.SetPixel(bx * 2 + i % 2, by * 2 + i / 2, blocks[by][bx][i]);
            }
        }
    }
    const eng::TexturePtr small = ShrinkToFit(picture, 2);
    ASSERT_EQ(small->Width(), 2);
    EXPECT_EQ(small->GetPixel(0, 0), (eng::Colour32{128, 128, 128, 255}));
    EXPECT_EQ(small->GetPixel(1, 0), (eng::Colour32{200, 0, 0, 128}));  // no blue from the clear
    EXPECT_EQ(small->GetPixel(0, 1), green);
    EXPECT_EQ(small->GetPixel(1, 1), white);
}

}  // namespace
}  // namespace Paint
