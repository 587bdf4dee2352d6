// How long the picture cache keeps what it makes: the parsed pictures and their thumbnails
// for the run, the full-size art only while something holds it (or it was the last used).

#include "content/pictures/PictureCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/TempFolder.h"

namespace {

// Left half red, right half blue, a black line down the middle.
constexpr const char* kHalves = R"(<svg viewBox="0 0 100 100"><g id="regions">
    <rect id="left" fill="#e5242e" x="0" y="0" width="50" height="100"/>
    <rect id="right" fill="#1e56cc" x="50" y="0" width="50" height="100"/></g>
    <g id="outline"><path d="M50 0 L50 100" stroke="#000000" stroke-width="4" fill="none"/></g>
    </svg>)";

TEST(PictureCache, AThumbnailIsDrawnAtItsOwnSizeWithoutTheFullSizeArt) {
    testsupport::TempFolder folder;
    const auto file = folder.Write("halves.svg", kHalves);
    // The count belongs to the cache and not to this test, so what matters is its change, here
    // none.
    const int rasterised = Content::PictureCache::Rasterised();
    const Content::PictureSourcePtr source = Content::PictureCache::SourceForPicture(file);
    ASSERT_TRUE(source);
    const eng::TexturePtr thumb = source->Thumbnail(40);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->Width(), 40);
    EXPECT_EQ(thumb->Height(), 40);
    // At 40 pixels for 100 units a pixel is 2.5 units wide: column 5 starts at 12.5, inside the
    // red half, and column 34 at 85, inside the blue.
    EXPECT_EQ(thumb->GetPixel(5, 20), (eng::Colour32{0xe5, 0x24, 0x2e, 255}));
    EXPECT_EQ(thumb->GetPixel(34, 20), (eng::Colour32{0x1e, 0x56, 0xcc, 255}));
    // Column 20 spans 50 to 52.5 and the line reaches 52, so about a fifth of the blue shows
    // through. Its channels add up to 320, which leaves about 64, well under 150.
    const eng::Colour32 line = thumb->GetPixel(20, 20);
    EXPECT_LT(line.r + line.g + line.b, 150) << "the outline is drawn over the fills";
    EXPECT_EQ(source->Thumbnail(40), thumb) << "kept once made";
    EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised);
}

TEST(PictureCache, FullSizeArtLivesWhileHeldAndTheLastUsedIsKept) {
    testsupport::TempFolder folder;
    const auto a = folder.Write("a.svg", kHalves);
    const auto b = folder.Write("b.svg", kHalves);
    const int before = Content::PictureCache::Rasterised();

    Content::PictureArtPtr artA = Content::PictureCache::ForPicture(a);
    ASSERT_TRUE(artA);
    EXPECT_EQ(Content::PictureCache::ForPicture(a), artA) << "shared while held";
    // A weak pointer watches the art without holding it, so after the reset only the cache can
    // keep it alive.
    const std::weak_ptr<const Content::PictureArt> weakA = artA;
    artA.reset();
    EXPECT_FALSE(weakA.expired()) << "the last used picture is kept";

    // Asking for b takes over the one place kept for the last used picture, which frees a.
    Content::PictureArtPtr artB = Content::PictureCache::ForPicture(b);
    artB.reset();
    EXPECT_TRUE(weakA.expired()) << "once another is used, nothing keeps the first";
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 2);

    // The pointer returned here is dropped at once, yet b costs nothing, as it is still the last
    // used.
    EXPECT_TRUE(Content::PictureCache::ForPicture(b));
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 2) << "the last used costs nothing";
    EXPECT_TRUE(Content::PictureCache::ForPicture(a));
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 3) << "a freed one is made again";
}

TEST(RegionArt, TheMaskTextureIsWhiteWithTheCoverageAsAlphaTheTopRowOnTop) {
    testsupport::TempFolder folder;
    const auto file = folder.Write("corner.svg", R"(<svg viewBox="0 0 100 100"><g id="regions">
        <path id="corner" fill="#e5242e" d="M0 0 L60 0 L0 30 Z"/></g></svg>)");
    const Content::PictureArtPtr art = Content::PictureCache::ForPicture(file);
    ASSERT_TRUE(art);
    const Content::RegionArt& corner = art->regions.at(0);
    const eng::TexturePtr mask = corner.MakeMaskTexture();
    ASSERT_EQ(mask->Width(), corner.Width());
    ASSERT_EQ(mask->Height(), corner.Height());
    // The triangle is wide at the top: the coverage's first rows are the fuller ones.
    const int m = Content::PictureArt::kMaskMargin;
    // One pixel past the margin at the top left lies well inside the triangle. The last row inside
    // the margin meets just its tip at the left edge, so the same column is empty there.
    EXPECT_EQ(corner.CoverageAt(m + 1, m + 1), 255);
    EXPECT_EQ(corner.CoverageAt(m + 1, corner.Height() - 1 - m), 0);
    for (int row = 0; row < corner.Height(); ++row) {
        for (int col = 0; col < corner.Width(); ++col) {
            // Coverage rows count from the top and texture rows from the bottom, so in a mask 10
            // high row 0 is compared with texture row 9. The colour must be white even where the
            // alpha is 0.
            ASSERT_EQ(mask->GetPixel(col, corner.Height() - 1 - row),
                      (eng::Colour32{255, 255, 255, corner.CoverageAt(col, row)}))
                << col << ", " << row;
        }
    }
}

}  // namespace
