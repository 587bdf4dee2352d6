// A frame drawn a band at a time (a drawing budget, as a browser page has) comes out exactly
// as the same frame drawn whole, and each call tells which rows it drew.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

constexpr int kWidth = 64, kHeight = 40;
// Far below one band's drawing time: every call draws exactly one band of 16 rows.
constexpr double kTinyBudgetMs = 1e-9;

// A 64 x 40 screen with a few overlapping sprites: a rotated one, a scaled translucent one,
// one with a gradient texture.
struct Scene {
    explicit Scene(double budgetMs) : compositor(eng::Compositor::Install(world, kWidth, kHeight)) {
        compositor.SetDrawBudget(budgetMs);
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = kHeight / 2.0f;
        std::vector<Colour32> texels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                texels.push_back(Colour32{static_cast<std::uint8_t>(x * 30),
                                          static_cast<std::uint8_t>(y * 30), 90, 255});
            }
        }
        auto gradient = std::make_shared<eng::Texture>(8, 8, Colour32{0, 0, 0, 255});
        gradient->SetPixels(texels);
        Add(gradient, {-30, -18, 0}, 5, 0);
        Add(std::make_shared<eng::Texture>(4, 4, Colour32{255, 0, 0, 255}), {-5, -6, 0}, 3, 30);
        moving = &Add(std::make_shared<eng::Texture>(4, 4, Colour32{0, 90, 255, 140}),
                      {4, -15, 0}, 6.5f, 0);
    }
    eng::Object& Add(eng::TexturePtr texture, eng::Vec3 at, float scale, float degrees) {
        eng::Object& sprite = world.CreateObject("sprite");
        sprite.SetLocalPosition(at);
        sprite.SetLocalScale({scale, scale, 1});
        sprite.SetLocalRotation(degrees);
        sprite.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        return sprite;
    }
    // Draws until the frame is finished; the rows each call drew.
    std::vector<RectInt> Finish() {
        std::vector<RectInt> drawn{compositor.ChangedRect()};
        while (compositor.Unfinished()) {
            compositor.DrawMore();
            drawn.push_back(compositor.ChangedRect());
        }
        return drawn;
    }
    std::vector<Colour32> Pixels() const {
        std::vector<Colour32> all;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) all.push_back(compositor.Framebuffer().GetPixel(x, y));
        }
        return all;
    }

    eng::World world;
    eng::Compositor& compositor;
    eng::Object* moving = nullptr;
};

void ExpectSamePixels(const Scene& banded, const Scene& whole) {
    const std::vector<Colour32> a = banded.Pixels(), b = whole.Pixels();
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << "pixel (" << i % kWidth << ", " << i / kWidth << ")";
    }
}

TEST(CompositorBudget, AFrameDrawnInBandsFromTheTopDownMatchesItDrawnWhole) {
    Scene whole(0), banded(kTinyBudgetMs);
    whole.world.Frame(1.0f / 60);
    EXPECT_FALSE(whole.compositor.Unfinished());
    banded.world.Frame(1.0f / 60);
    EXPECT_TRUE(banded.compositor.Unfinished());
    const std::vector<RectInt> drawn = banded.Finish();
    const std::vector<RectInt> expected{{0, 24, kWidth, 16}, {0, 8, kWidth, 16}, {0, 0, kWidth, 8}};
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].x, expected[i].x);
        EXPECT_EQ(drawn[i].y, expected[i].y) << "call " << i;
        EXPECT_EQ(drawn[i].w, expected[i].w);
        EXPECT_EQ(drawn[i].h, expected[i].h) << "call " << i;
    }
    ExpectSamePixels(banded, whole);
    // Finished, nothing is left: an unchanged frame draws nothing.
    banded.world.Frame(1.0f / 60);
    EXPECT_TRUE(banded.compositor.ChangedRect().Empty());
}

// A frame rendered before the last one was finished also draws the rows left over.
TEST(CompositorBudget, TheNextFrameTakesOverWhatWasLeft) {
    Scene whole(0), banded(kTinyBudgetMs);
    whole.world.Frame(1.0f / 60);
    banded.world.Frame(1.0f / 60);
    ASSERT_TRUE(banded.compositor.Unfinished());
    for (Scene* scene : {&whole, &banded}) {
        scene->moving->SetLocalPosition({10, -12, 0});
        scene->world.Frame(1.0f / 60);
    }
    banded.Finish();
    ExpectSamePixels(banded, whole);
}

TEST(CompositorBudget, ANewScreenSizeDropsTheRowsLeft) {
    Scene banded(kTinyBudgetMs);
    banded.world.Frame(1.0f / 60);
    ASSERT_TRUE(banded.compositor.Unfinished());
    banded.compositor.SetScreenSize(32, 20);
    EXPECT_FALSE(banded.compositor.Unfinished());
    banded.compositor.DrawMore();
    EXPECT_TRUE(banded.compositor.ChangedRect().Empty());
}

}  // namespace
