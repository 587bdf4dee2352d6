/*
 * Covers copying a texture or target into a render target, reading the pixels back, and the rules
 * for when a target is made, shares pixels or reports a change. The active target is static state
 * shared by the tests: Blit makes its destination active and ReadPixels reads from whichever
 * target is active, so a read has to follow the blit it belongs to. Filtering is checked against
 * hand-placed texels and against direct sampling. The later tests look at the colour texture
 * itself, through its version and changed rectangle.
 */
#include "engine/gfx/RenderTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gfx/Sampling.h"

namespace {

using eng::Colour32;

TEST(RenderTarget, BlitStretchesTheWholeSourceAndReadPixelsCopiesItBack) {
    const Colour32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    eng::Texture source(2, 1, std::vector<Colour32>{red, blue});
    eng::RenderTarget target(8, 2);
    // Constructing a target does not create it; the blit below does so on first use.
    EXPECT_FALSE(target.IsCreated());
    eng::RenderTarget::Blit(source, target);
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(eng::RenderTarget::Active(), &target);

    eng::Texture copy(8, 2);
    eng::RenderTarget::ReadPixels(copy, {0, 0, 8, 2}, 0, 0);
    // The outer quarters are the source's texels, the middle blends them.
    for (int y = 0; y < 2; ++y) {
        // One pixel spans 2 / 8 = 0.25 source texels, so pixels 0 and 1 have their centres at
        // 0.125 and 0.375, before the first texel centre at 0.5, and clamp to pure red. Pixel 3 is
        // at 0.875, between the centres at 0.5 and 1.5, and so mixes both colours.
        EXPECT_EQ(copy.GetPixel(0, y), red);
        EXPECT_EQ(copy.GetPixel(1, y), red);
        EXPECT_EQ(copy.GetPixel(6, y), blue);
        EXPECT_EQ(copy.GetPixel(7, y), blue);
        const Colour32 mid = copy.GetPixel(3, y);
        EXPECT_GT(mid.r, 0);
        EXPECT_GT(mid.b, 0);
    }

    // A read that sticks out of the destination keeps what fits.
    eng::Texture small(2, 2, Colour32{9, 9, 9, 9});
    // Two by two pixels are asked for at (1, 1) of a 2 x 2 texture, so only the first one, target
    // pixel (6, 0), has a place to go.
    eng::RenderTarget::ReadPixels(small, {6, 0, 2, 2}, 1, 1);
    EXPECT_EQ(small.GetPixel(1, 1), blue);
    EXPECT_EQ(small.GetPixel(0, 0), (Colour32{9, 9, 9, 9}));

    target.Release();
    EXPECT_FALSE(target.IsCreated());
}

// A bilinear blit gives each pixel exactly what sampling the source at its centre gives,
// shrunk or stretched, over texels of every alpha.
TEST(RenderTarget, ABilinearBlitIsTheSourceSampledAtEveryPixelCentre) {
    std::vector<Colour32> texels;
    for (int i = 0; i < 13 * 9; ++i) {
        const int k = i * 37;
        // The casts wrap, which scatters the channels over their range. Every fifth texel is fully
        // clear and the others have alpha 40 to 255, so the blending of colour across clear texels
        // is tested too.
        texels.push_back({static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k * 3 + 7),
                          static_cast<std::uint8_t>(250 - k),
                          static_cast<std::uint8_t>(i % 5 == 0 ? 0 : 40 + k % 216)});
    }
    const eng::Texture source(13, 9, texels);
    struct Size {
        int w, h;
    };
    // The sizes shrink both ways, stretch both ways, and keep the width while stretching the
    // height. In the last, sx is 1 and each pixel centre falls on a texel centre across.
    for (const Size size : {Size{7, 5}, Size{31, 20}, Size{13, 23}}) {
        eng::RenderTarget target(size.w, size.h);
        eng::RenderTarget::Blit(source, target);
        eng::Texture copy(size.w, size.h);
        eng::RenderTarget::ReadPixels(copy, {0, 0, size.w, size.h}, 0, 0);
        const float sx = 13.0f / size.w, sy = 9.0f / size.h;
        int differing = 0;
        for (int y = 0; y < size.h; ++y) {
            for (int x = 0; x < size.w; ++x) {
                // The centre of pixel x lies at (x + 0.5) * sx in source texels: for a width of 7,
                // pixel 0 samples at 0.5 * 13 / 7, about 0.93.
                const eng::ColourF want =
                    eng::SampleBilinear(source, (x + 0.5f) * sx, (y + 0.5f) * sy, {0, 0, 13, 9});
                // Compared after rounding to 8 bits and with no tolerance. Counting the
                // differences gives one failure per size and not one per pixel.
                differing += copy.GetPixel(x, y) != eng::ToColour32(want);
            }
        }
        EXPECT_EQ(differing, 0) << size.w << " x " << size.h;
    }
}

TEST(RenderTarget, ReadWithoutActiveTargetWarnsAndCopiesNothing) {
    // Cleared by hand, so the test does not depend on what an earlier one left active.
    eng::RenderTarget::SetActive(nullptr);
    eng::Texture dst(2, 2, Colour32{1, 2, 3, 4});
    eng::LogCapture log;
    eng::RenderTarget::ReadPixels(dst, {0, 0, 2, 2}, 0, 0);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(dst.GetPixel(0, 0), (Colour32{1, 2, 3, 4}));
}

TEST(RenderTarget, DestroyedActiveTargetIsNoLongerActive) {
    {
        eng::RenderTarget t(4, 4);
        // Only a plain pointer is handed over, so the target must withdraw itself when the scope
        // ends, or Active() would point at a dead object.
        eng::RenderTarget::SetActive(&t);
    }
    EXPECT_EQ(eng::RenderTarget::Active(), nullptr);
}

}  // namespace

namespace {

TEST(RenderTarget, KeepsTheFlagsAGraphicsProcessorAsksFor) {
    eng::RenderTarget target(64, 32, 24, eng::RenderTextureFormat::Default);
    target.filterMode = eng::FilterMode::Point;
    // Has to come before Create(): once the target is made, the flag is fixed and a later call
    // only warns.
    target.SetRandomWrite(true);
    target.Create();
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(target.DepthBits(), 24);
    EXPECT_EQ(target.Format(), eng::RenderTextureFormat::Default);
    EXPECT_TRUE(target.EnableRandomWrite());
    EXPECT_EQ(target.ColourTexture()->Width(), 64);

    eng::LogCapture log;
    target.SetRandomWrite(false);  // too late: it is made
    EXPECT_TRUE(target.EnableRandomWrite());
    EXPECT_EQ(log.Warnings(), 1);
    // A depth of 12 bits is not taken as given but becomes 24, with a warning that adds to the one
    // already captured.
    eng::RenderTarget odd(4, 4, 12);
    EXPECT_EQ(odd.DepthBits(), 24);
    EXPECT_EQ(log.Warnings(), 2);
}

TEST(RenderTarget, APointFilteredTargetIsStretchedTexelByTexel) {
    const eng::Colour32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    eng::RenderTarget source(2, 1);
    // The source's filter mode decides, as the target keeps its default. Pixel 3 samples at 0.875
    // and takes texel 0 whole, where a bilinear blit would have mixed in blue.
    source.filterMode = eng::FilterMode::Point;
    source.ColourTexture()->SetPixels(std::vector<eng::Colour32>{red, blue});
    eng::RenderTarget target(8, 1);
    eng::RenderTarget::Blit(source, target);
    const eng::Texture& out = *target.ColourTexture();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(out.GetPixel(x, 0), x < 4 ? red : blue) << x;
}

TEST(RenderTarget, ACopyOfTheSameSizeUploadsOnlyTheRowsThatDiffer) {
    eng::Texture canvas(6, 5, eng::Colour32{10, 20, 30, 255});
    eng::RenderTarget target(6, 5);
    eng::RenderTarget::Blit(canvas, target);
    eng::Texture& out = *target.ColourTexture();
    EXPECT_EQ(out.GetPixels(), canvas.GetPixels());
    // Takes away the change recorded by the first blit, so that the next TakeChanged reports the
    // second blit alone.
    out.TakeChanged();

    canvas.SetPixel(2, 3, {1, 1, 1, 255});
    canvas.Apply({2, 3, 1, 1});
    eng::RenderTarget::Blit(canvas, target);
    EXPECT_EQ(out.GetPixels(), canvas.GetPixels());
    // One texel differs, yet the full width of row 3 is reported: the comparison works in whole
    // rows.
    EXPECT_EQ(out.TakeChanged(), (eng::RectInt{0, 3, 6, 1}));

    const auto version = out.Version();
    eng::RenderTarget::Blit(canvas, target);  // nothing new
    EXPECT_EQ(out.Version(), version);
}

TEST(RenderTarget, ATargetThatSharesCopiesShowsTheCopiedTargetWithoutACopyOfItsOwn) {
    eng::RenderTarget canvas(6, 4);
    canvas.ColourTexture()->SetPixel(1, 2, {40, 50, 60, 255});
    eng::RenderTarget shown(6, 4);
    shown.SetSharesCopies(true);
    eng::RenderTarget::Blit(canvas, shown);
    EXPECT_TRUE(shown.SharesPixels());
    EXPECT_EQ(shown.ShownTexture(), canvas.ColourTexture()) << "the very pixels, not a copy";
    EXPECT_EQ(eng::RenderTarget::Active(), &shown);
    eng::Texture read(1, 1);
    // The read goes through the active target, so it must find the borrowed pixels and not an
    // empty buffer of the target's own.
    eng::RenderTarget::ReadPixels(read, {1, 2, 1, 1}, 0, 0);
    EXPECT_EQ(read.GetPixel(0, 0), (Colour32{40, 50, 60, 255}));

    // Whoever asks for its colour buffer to write gets pixels of its own.
    eng::Texture& own = *shown.ColourTexture();
    // ColourTexture() is the way in for writing, so calling it ends the sharing; ShownTexture()
    // only looks and leaves it in place. Without the split, the write below would land in the
    // canvas.
    EXPECT_FALSE(shown.SharesPixels());
    own.SetPixel(1, 2, {1, 1, 1, 255});
    EXPECT_EQ(canvas.ColourTexture()->GetPixel(1, 2), (Colour32{40, 50, 60, 255}));

    // A copy of a texture of its own into a sharing target never writes the shared one.
    eng::RenderTarget::Blit(canvas, shown);
    eng::Texture other(6, 4, Colour32{9, 9, 9, 255});
    // The target is sharing the canvas's pixels again at this point. A plain texture has to be
    // copied, and the copy must go to storage of the target's own, or it would overwrite the
    // canvas.
    eng::RenderTarget::Blit(other, shown);
    EXPECT_FALSE(shown.SharesPixels());
    EXPECT_EQ(shown.ShownTexture()->GetPixels(), other.GetPixels());
    EXPECT_EQ(canvas.ColourTexture()->GetPixel(1, 2), (Colour32{40, 50, 60, 255}));

    // Another size is stretched into pixels of its own, as before.
    eng::RenderTarget small(3, 2);
    eng::RenderTarget::Blit(small, shown);
    EXPECT_FALSE(shown.SharesPixels());
}

}  // namespace
