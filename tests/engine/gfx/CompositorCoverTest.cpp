// What lies wholly under an opaque quad is not drawn: the screen comes out exactly as when
// everything under it is drawn, and only the inside of such a quad counts as covered.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/RunRasteriser.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

// The default shader's sums, through the general path and not declared to keep opaque texels
// opaque: nothing is skipped under it.
void ShadeByHand(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::ColourF m = ctx.material.color, t = ctx.tint;
    const eng::ColourF k{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
    for (int i = 0; i < span.count; ++i) {
        const eng::ColourF c = span.texel[i];
        span.out[i] = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
}

eng::TexturePtr Patterned(int w, int h) {
    std::vector<Colour32> texels;
    for (int i = 0; i < w * h; ++i) {
        const int k = i * 7;
        texels.push_back({static_cast<std::uint8_t>(k * 13), static_cast<std::uint8_t>(k * 29 + 50),
                          static_cast<std::uint8_t>(255 - k * 5),
                          static_cast<std::uint8_t>(i % 3 == 0 ? 255 : 90 + k % 150)});
    }
    return std::make_shared<eng::Texture>(w, h, texels);
}

// A picture over the whole 96 x 54 screen (one world unit a pixel), a plain quad of one
// opaque colour over it, and a small piece over the quad's edge.
struct Scene {
    Scene() : compositor(eng::Compositor::Install(world, 96, 54)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = 27;
        Add(Patterned(24, 14), {-48, -27, 0}, {4, 4, 1}, 0);
        plain = &Add(std::make_shared<eng::Texture>(8, 8, Colour32{230, 240, 250, 255}),
                     {-20.3f, -12.6f, 0}, {4.4f, 3.1f, 1}, 1);
        piece = &Add(Patterned(5, 5), {11.2f, 5.7f, 0}, {3.3f, 3.3f, 1}, 2);
    }
    eng::SpriteRenderer& Add(eng::TexturePtr texture, eng::Vec3 at, eng::Vec3 scale, int order) {
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(at);
        o.SetLocalScale(scale);
        auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        r.sortingOrder = order;
        return r;
    }
    std::vector<Colour32> Drawn() {
        compositor.Invalidate();
        world.Frame(1.0f / 60);
        const auto pixels = compositor.Framebuffer().Pixels();
        return {pixels.begin(), pixels.end()};
    }

    eng::World world;
    eng::Compositor& compositor;
    eng::SpriteRenderer* plain = nullptr;
    eng::SpriteRenderer* piece = nullptr;
};

// How many pixels differ from the same world drawn whole by a compositor of its own.
int PixelsUnlikeAWholeDrawing(Scene& scene) {
    eng::Compositor fresh(96, 54);
    fresh.Render(scene.world);
    int differing = 0;
    for (int y = 0; y < 54; ++y) {
        for (int x = 0; x < 96; ++x) {
            differing +=
                scene.compositor.Framebuffer().GetPixel(x, y) != fresh.Framebuffer().GetPixel(x, y);
        }
    }
    return differing;
}

TEST(CompositorCover, WhatAnOpaqueQuadCoversIsSkippedToTheSamePixels) {
    eng::Shaders::Register("Test/CoverByHand", ShadeByHand);
    struct Case {
        const char* what;
        eng::Vec3 at, scale;
        eng::ColourF colour;
    };
    const Case cases[] = {
        {"a third of a pixel off", {-20.3f, -12.6f, 0}, {4.4f, 3.1f, 1}, {1, 1, 1, 1}},
        {"mirrored, under the piece", {30.55f, 14.2f, 0}, {-6.1f, -2.7f, 1}, {0.4f, 0.9f, 1, 1}},
        {"on whole pixels", {-40, 2, 0}, {2, 2, 1}, {1, 1, 1, 1}},
        {"half transparent", {-20.3f, -12.6f, 0}, {4.4f, 3.1f, 1}, {1, 1, 1, 0.5f}},
    };
    Scene scene;
    const eng::MaterialPtr byHand = std::make_shared<eng::Material>("Test/CoverByHand");
    for (const Case& c : cases) {
        eng::Object& quad = scene.plain->Owner();
        quad.SetLocalPosition(c.at);
        quad.SetLocalScale(c.scale);
        scene.plain->color = c.colour;
        scene.plain->sharedMaterial = nullptr;
        const std::vector<Colour32> skipping = scene.Drawn();
        scene.plain->sharedMaterial = byHand;
        const std::vector<Colour32> whole = scene.Drawn();
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) differing += skipping[i] != whole[i];
        EXPECT_EQ(differing, 0) << c.what;
    }
}

// The cache's picture leaves out what an opaque quad above its layers covers (a piece moves
// under the quad); once the quad shows through (a texel of it made clear), the picture is
// drawn again there.
TEST(CompositorCover, TheCacheDrawsWhatAQuadNoLongerCovers) {
    Scene scene;
    scene.piece->sortingOrder = 1;
    scene.plain->sortingOrder = 2;
    scene.piece->Owner().SetLocalPosition({-10, -5, 0});
    for (int frame = 0; frame < 6; ++frame) {
        const eng::Vec3 p = scene.piece->Owner().LocalPosition();
        scene.piece->Owner().SetLocalPosition({p.x + 0.7f, p.y + 0.3f, 0});
        scene.world.Frame(1.0f / 60);
        ASSERT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << "frame " << frame;
    }
    eng::Texture& texels = *scene.plain->sprite->texture;
    texels.SetPixel(3, 3, {0, 0, 0, 0});
    texels.Apply(RectInt{3, 3, 1, 1});
    scene.piece->Owner().SetLocalPosition({-5, 0, 0});
    scene.world.Frame(1.0f / 60);
    EXPECT_EQ(PixelsUnlikeAWholeDrawing(scene), 0) << "a clear texel in the quad";
}

// Only an unturned quad of one opaque texel, under opaque colours and a shader that keeps
// opaque texels opaque, covers anything: its inside, two pixels in from its edges.
TEST(CompositorCover, OnlyTheInsideOfAnOpaquePlainQuadIsCovered) {
    eng::DrawItem plain;
    plain.toScreen = {20.6f, 0, 0, 10.2f, 5.3f, 7.7f};
    plain.bounds = plain.ScreenBox(0, 0, 1, 1);
    plain.uniform = true;
    plain.uniformTexel = {10, 20, 30, 255};
    plain.tint = {1, 1, 1, 1};
    plain.materialColour = {1, 1, 1, 1};
    plain.shader = &eng::Shaders::Default();
    EXPECT_EQ(eng::RunRasteriser::CoveredWhole(plain), (RectInt{8, 10, 15, 5}));

    eng::Shaders::Register("Test/CoverByHand", ShadeByHand);
    struct Case {
        const char* what;
        void (*change)(eng::DrawItem&);
    };
    const Case notCovering[] = {
        {"half transparent texel", [](eng::DrawItem& i) { i.uniformTexel.a = 254; }},
        {"many texels", [](eng::DrawItem& i) { i.uniform = false; }},
        {"half transparent tint", [](eng::DrawItem& i) { i.tint.a = 0.5f; }},
        {"half transparent material", [](eng::DrawItem& i) { i.materialColour.a = 0.99f; }},
        {"turned", [](eng::DrawItem& i) { i.toScreen.b = 0.1f; }},
        {"a shader that may let it through",
         [](eng::DrawItem& i) { i.shader = eng::Shaders::Find("Test/CoverByHand"); }},
        {"thinner than four pixels", [](eng::DrawItem& i) { i.toScreen.d = 3.9f; }},
    };
    for (const Case& c : notCovering) {
        eng::DrawItem item = plain;
        c.change(item);
        EXPECT_TRUE(eng::RunRasteriser::CoveredWhole(item).Empty()) << c.what;
    }
}

}  // namespace
