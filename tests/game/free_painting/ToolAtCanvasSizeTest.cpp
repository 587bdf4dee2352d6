// Grains and patterns stretched over the free-painting canvas: the same pixels a blit gives,
// made once for each source and size and kept for the few used last.

#include "game/free_painting/ToolAtCanvasSize.h"

#include <gtest/gtest.h>

#include "engine/gfx/RenderTarget.h"

namespace Paint {
namespace {

// A 4 x 2 source whose pixels all differ, so that a stretch shows its filtering.
eng::TexturePtr Gradient(std::uint8_t blue) {
    auto t = std::make_shared<eng::Texture>(4, 2);
    std::vector<eng::Colour32> pixels;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels.push_back(
                {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(200 * y), blue, 255});
        }
    }
    t->SetPixels(pixels);
    t->Apply();
    return t;
}

std::vector<eng::Colour32> BlittedPixels(const eng::Texture& source, int width, int height) {
    eng::RenderTarget target(width, height);
    eng::RenderTarget::Blit(source, target);
    eng::Texture read(width, height);
    eng::RenderTarget::ReadPixels(read, {0, 0, width, height}, 0, 0);
    return read.GetPixels();
}

TEST(ToolAtCanvasSize, GivesThePixelsOfABlitAtEachSize) {
    const eng::TexturePtr source = Gradient(10);
    for (auto [width, height] : {std::pair{4, 2}, {9, 5}, {31, 7}}) {
        const eng::TexturePtr stretched = ToolAtCanvasSize::Of(source, width, height);
        ASSERT_NE(stretched, nullptr);
        EXPECT_EQ(stretched->Width(), width);
        EXPECT_EQ(stretched->Height(), height);
        EXPECT_EQ(stretched->GetPixels(), BlittedPixels(*source, width, height)) << width;
    }
}

TEST(ToolAtCanvasSize, MadeABandAtATimeGivesThePixelsOfABlit) {
    const eng::TexturePtr source = Gradient(30);
    const int height = 2 * ToolAtCanvasSize::kBandRows + 5;  // two whole bands and a part
    for (int ahead : {0, 1, 3}) {
        SCOPED_TRACE(ahead);
        const eng::TexturePtr stretched = ToolAtCanvasSize::Of(source, 11 + ahead, height);
        EXPECT_EQ(stretched->BandsLeft(), 3);
        for (int band = 0; band < ahead; ++band) EXPECT_TRUE(stretched->MakeNextBand());
        EXPECT_EQ(stretched->GetPixels(), BlittedPixels(*source, 11 + ahead, height));
        EXPECT_EQ(stretched->BandsLeft(), 0);
    }
}

TEST(ToolAtCanvasSize, MakesEachSourceAndSizeOnceWhileKept) {
    const eng::TexturePtr source = Gradient(20);
    const eng::TexturePtr first = ToolAtCanvasSize::Of(source, 9, 5);
    EXPECT_EQ(ToolAtCanvasSize::Of(source, 9, 5), first);
    EXPECT_NE(ToolAtCanvasSize::Of(source, 10, 5), first);
    EXPECT_EQ(ToolAtCanvasSize::Of(source, 9, 5), first);  // still among the kept
}

TEST(ToolAtCanvasSize, KeepsOnlyTheToolsUsedLast) {
    std::vector<eng::TexturePtr> sources;
    for (int i = 0; i <= ToolAtCanvasSize::kKept; ++i) {
        sources.push_back(Gradient(static_cast<std::uint8_t>(30 + i)));
    }
    const eng::TexturePtr oldest = ToolAtCanvasSize::Of(sources[0], 6, 3);
    for (size_t i = 1; i < sources.size(); ++i) ToolAtCanvasSize::Of(sources[i], 6, 3);
    const eng::Texture* oldestMade = oldest.get();
    // The oldest was dropped: asked again, it is made anew (and equal).
    const eng::TexturePtr again = ToolAtCanvasSize::Of(sources[0], 6, 3);
    EXPECT_NE(again.get(), oldestMade);
    EXPECT_EQ(again->GetPixels(), oldest->GetPixels());
}

TEST(ToolAtCanvasSize, FreesTheStretchedCopyOfASourceThatIsGone) {
    eng::TexturePtr source = Gradient(50);
    std::weak_ptr<eng::Texture> stretched = ToolAtCanvasSize::Of(source, 8, 4);
    source.reset();
    ToolAtCanvasSize::Of(Gradient(51), 8, 4);  // any later call sweeps the kept list
    EXPECT_TRUE(stretched.expired());
}

TEST(ToolAtCanvasSize, NoSourceGivesNothing) {
    EXPECT_EQ(ToolAtCanvasSize::Of(nullptr, 8, 4), nullptr);
}

}  // namespace
}  // namespace Paint
