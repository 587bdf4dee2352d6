// The textures a built scene shows are made ahead a bit a call: each one once, only those
// shown and not made, and all of them made and scanned at the end.

#include "engine/gfx/TextureReadying.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"

namespace eng {
namespace {

TexturePtr Banded(int bands) {
    return Texture::MadeInBands(4, 2 * bands, 2, [](std::span<Colour32> pixels, int first, int end) {
        for (int i = first * 4; i < end * 4; ++i) pixels[static_cast<std::size_t>(i)] = {9, 9, 9, 255};
    });
}

TexturePtr OnFirstUse() {
    return Texture::MadeOnFirstUse(2, 2, [] { return std::vector<Colour32>(4, {1, 2, 3, 255}); });
}

void Show(World& world, const TexturePtr& texture, bool active = true) {
    Object& o = world.CreateObject("Shown");
    o.AddComponent<SpriteRenderer>(Sprite::Create(texture));
    o.SetActive(active);
}

TEST(TextureReadying, EveryShownTextureIsMadeAndScannedABitACall) {
    World world;
    const TexturePtr banded = Banded(3), firstUse = OnFirstUse(), hidden = OnFirstUse();
    auto plain = std::make_shared<Texture>(2, 2, Colour32{5, 5, 5, 255});
    plain->RefreshOpaqueSpans();  // made and scanned: nothing to do
    world.BeginBuild();
    Show(world, banded);
    Show(world, banded);  // shown twice, made once
    Show(world, firstUse);
    Show(world, plain);
    Show(world, hidden, false);
    world.EndBuild();

    TextureReadying readying(world);
    EXPECT_EQ(readying.Count(), 2u);
    EXPECT_FLOAT_EQ(readying.Progress(), 0);
    int calls = 0;
    while (readying.MakeSome(0)) ++calls;  // no time to spare: one bit a call
    // The banded one: three bands and a scan; the other: made whole, then a scan (the call
    // after the last bit finds nothing left).
    EXPECT_EQ(calls, 3 + 1 + 1 + 1);
    EXPECT_TRUE(readying.Done());
    EXPECT_FLOAT_EQ(readying.Progress(), 1);
    for (const TexturePtr& t : {banded, firstUse}) {
        EXPECT_TRUE(t->PixelsMade());
        EXPECT_TRUE(t->OpaqueSpans());
    }
    EXPECT_FALSE(hidden->PixelsMade()) << "what is not shown waits for its first use";
    EXPECT_FALSE(readying.MakeSome(0));
}

TEST(TextureReadying, ATextureWithChangesNotYetDrawnIsScannedOnceAndLeft) {
    World world;
    auto painted = std::make_shared<Texture>(2, 2);
    painted->Apply();  // waits for the compositor to take the change
    world.BeginBuild();
    Show(world, painted);
    world.EndBuild();
    TextureReadying readying(world);
    ASSERT_EQ(readying.Count(), 1u);
    int calls = 0;
    while (readying.MakeSome(0) && calls < 10) ++calls;
    EXPECT_TRUE(readying.Done()) << "not scanned again and again";
}

}  // namespace
}  // namespace eng
