// Textures whose pixels are made on first use: the size at once, the pixels once, when
// anything first reads or writes them.

#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(Texture, PixelsMadeOnFirstUseAreMadeOnceWhateverTouchesThemFirst) {
    struct Case {
        const char* what;
        void (*touch)(Texture&);
    };
    const Case cases[] = {
        {"GetPixel", [](Texture& t) { (void)t.GetPixel(1, 0); }},
        {"Pixels", [](Texture& t) { (void)t.Pixels(); }},
        {"GetPixels", [](Texture& t) { (void)t.GetPixels(); }},
        {"SetPixel",
         [](Texture& t) {
             t.SetPixel(0, 0, {9, 9, 9, 9});
         }},
        {"a copy", [](Texture& t) { Texture copy(t); }},
        {"the compositor's scan of its clear row ends", [](Texture& t) { t.RefreshOpaqueSpans(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int made = 0;
        auto t = Texture::MadeOnFirstUse(3, 2, [&made] {
            ++made;
            return std::vector<Colour32>(6, Colour32{10, 20, 30, 255});
        });
        EXPECT_EQ(t->Width(), 3);
        EXPECT_EQ(t->Height(), 2);
        EXPECT_FALSE(t->PixelsMade());
        EXPECT_EQ(made, 0);
        c.touch(*t);
        EXPECT_TRUE(t->PixelsMade());
        EXPECT_EQ(t->GetPixel(2, 1), (Colour32{10, 20, 30, 255}));
        (void)t->GetPixels();
        EXPECT_EQ(made, 1);
    }
}

TEST(Texture, MadePixelsOfTheWrongCountLeaveItTransparentWithOneWarning) {
    LogCapture log;
    auto t = Texture::MadeOnFirstUse(4, 4, [] { return std::vector<Colour32>(3); });
    t->SetName("short");
    EXPECT_EQ(t->Pixels().size(), 16u);
    EXPECT_EQ(t->GetPixel(3, 3), (Colour32{0, 0, 0, 0}));
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("short"));
}

// Each pixel from its place, as a band maker writes it; counts the calls and checks that the
// bands come in row order without gaps.
struct RowsByPlace {
    int calls = 0, nextRow = 0;
    bool inOrder = true;
    Texture::BandMaker Maker(int width) {
        return [this, width](std::span<Colour32> pixels, int first, int end) {
            ++calls;
            inOrder = inOrder && first == nextRow && end > first;
            nextRow = end;
            for (int y = first; y < end; ++y) {
                for (int x = 0; x < width; ++x) pixels[x + y * width] = Place(x, y);
            }
        };
    }
    static Colour32 Place(int x, int y) {
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255};
    }
};

TEST(Texture, BandsMadeAheadAndTheRestOnFirstUseGiveEveryPixel) {
    struct Case {
        int height, bandRows, ahead;
        int bandsBefore, calls;  // bands left at first, maker calls in all
    };
    const Case cases[] = {
        {10, 3, 0, 4, 1},   // nothing ahead: one call makes the whole texture
        {10, 3, 2, 4, 3},   // two bands ahead, the rest at once
        {10, 3, 4, 4, 4},   // every band ahead
        {10, 3, 9, 4, 4},   // more asked for than there are: nothing more is made
        {10, 20, 1, 1, 1},  // one band taller than the texture
        {5, 1, 3, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " rows in bands of " << c.bandRows << ", "
                                        << c.ahead << " ahead");
        RowsByPlace rows;
        auto t = Texture::MadeInBands(4, c.height, c.bandRows, rows.Maker(4));
        EXPECT_EQ(t->BandsLeft(), c.bandsBefore);
        int made = 0;
        for (int i = 0; i < c.ahead; ++i) made += t->MakeNextBand() ? 1 : 0;
        EXPECT_EQ(made, std::min(c.ahead, c.bandsBefore));
        EXPECT_EQ(t->PixelsMade(), c.ahead >= c.bandsBefore);
        EXPECT_EQ(t->BandsLeft(), std::max(c.bandsBefore - c.ahead, 0));
        EXPECT_EQ(t->GetPixel(3, c.height - 1), RowsByPlace::Place(3, c.height - 1));
        EXPECT_EQ(t->BandsLeft(), 0);
        EXPECT_FALSE(t->MakeNextBand());
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < 4; ++x) ASSERT_EQ(t->GetPixel(x, y), RowsByPlace::Place(x, y));
        }
        EXPECT_EQ(rows.calls, c.calls);
        EXPECT_TRUE(rows.inOrder);
    }
}

TEST(Texture, OnlyTexturesMadeInBandsHaveBandsToMake) {
    Texture plain(4, 4);
    EXPECT_EQ(plain.BandsLeft(), 0);
    EXPECT_FALSE(plain.MakeNextBand());
    auto later = Texture::MadeOnFirstUse(2, 2, [] { return std::vector<Colour32>(4); });
    EXPECT_FALSE(later->MakeNextBand());
    EXPECT_FALSE(later->PixelsMade());
}

}  // namespace
}  // namespace eng
