// A sprite restyled or animated in place through a shader that keeps clear texels clear is
// redrawn only where its texels can show, and comes out exactly as if the whole screen were
// drawn anew.

#include "engine/gfx/ShowingParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/FrameDiff.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::DrawItem;
using eng::RectInt;

constexpr Colour32 kRed{255, 0, 0, 255};
constexpr Colour32 kClear{};

const eng::Shader kKeepsClear{"Test/KeepsClear", nullptr, false, false, true};
const eng::Shader kMovingKeepsClear{"Test/MovingKeepsClear", nullptr, true, false, true};
const eng::Shader kMovingAnyhow{"Test/MovingAnyhow", nullptr, true, false, false};

// A 64 x 64 texture, clear but for the texels in `solid`.
eng::TexturePtr Patch(RectInt solid) {
    auto texture = std::make_shared<eng::Texture>(64, 64, kClear);
    for (int y = solid.y; y < solid.Top(); ++y) {
        for (int x = solid.x; x < solid.Right(); ++x) texture->SetPixel(x, y, kRed);
    }
    texture->Apply();
    return texture;
}

// The texture over the 128 x 128 screen pixels from (100, 50): two pixels a texel.
DrawItem Item(eng::TexturePtr texture, const eng::Shader& shader) {
    DrawItem item;
    item.id = 1;
    item.texture = std::move(texture);
    item.textureVersion = item.texture->Version();
    item.source = {0, 0, 64, 64};
    item.toScreen = {128, 0, 0, 128, 100, 50};
    item.tint = {1, 1, 1, 1};
    item.shader = &shader;
    item.bounds = item.ScreenBox(0, 0, 1, 1);
    return item;
}

eng::DrawList List(DrawItem item) {
    eng::DrawList list;
    list.items.push_back(std::move(item));
    return list;
}

TEST(ShowingParts, ARestyleRedrawsOnlyWhereTheTexelsShow) {
    struct Case {
        const char* what;
        RectInt solid;  // the texels that show
        const eng::Shader* shader;
        bool restyled;  // the tint changes between the frames
        bool wholeBox;  // the whole box is redrawn
    };
    const Case cases[] = {
        {"restyled, a corner shows", {2, 3, 5, 4}, &kKeepsClear, true, false},
        {"animated, a corner shows", {2, 3, 5, 4}, &kMovingKeepsClear, false, false},
        {"animated, the middle shows", {30, 30, 4, 4}, &kMovingKeepsClear, false, false},
        {"restyled, nothing shows", {0, 0, 0, 0}, &kKeepsClear, true, false},
        {"animated by a shader that may draw clear texels",
         {2, 3, 5, 4},
         &kMovingAnyhow,
         false,
         true},
    };
    for (const Case& c : cases) {
        const DrawItem before = Item(Patch(c.solid), *c.shader);
        DrawItem after = before;
        if (c.restyled) after.tint.g = 0.5f;
        const RectInt changed = eng::FrameDiff::ChangedArea(List(before), List(after));
        if (c.wholeBox) {
            EXPECT_EQ(changed, after.bounds) << c.what;
            continue;
        }
        // The solid texels on the screen, through the filter, must be inside; nothing beyond
        // the blocks of 16 texels holding them and a cell of 32 pixels around those.
        const RectInt needed =
            c.solid.Empty() ? RectInt{} : eng::FrameDiff::TexelsOnScreen(after, c.solid);
        EXPECT_EQ(changed.Union(needed), changed) << c.what;
        const int b0x = c.solid.x / 16 * 16, b0y = c.solid.y / 16 * 16;
        const RectInt blocks{b0x, b0y, (c.solid.Right() + 15) / 16 * 16 - b0x,
                             (c.solid.Top() + 15) / 16 * 16 - b0y};
        const RectInt onScreen = eng::FrameDiff::TexelsOnScreen(after, blocks);
        const RectInt reach{onScreen.x - 32, onScreen.y - 32, onScreen.w + 64, onScreen.h + 64};
        EXPECT_EQ(changed.Intersect(reach), changed) << c.what;
        EXPECT_LT(static_cast<long>(changed.w) * changed.h,
                  static_cast<long>(after.bounds.w) * after.bounds.h)
            << c.what;
    }
}

TEST(ShowingParts, AMovedOrRetexturedItemRedrawsBothBoxes) {
    const DrawItem before = Item(Patch({2, 3, 5, 4}), kKeepsClear);
    DrawItem moved = before;
    moved.toScreen.tx += 3;
    moved.bounds = moved.ScreenBox(0, 0, 1, 1);
    EXPECT_FALSE(eng::ShowingParts::OnlyWhereShowing(before, moved));
    EXPECT_EQ(eng::FrameDiff::ChangedArea(List(before), List(moved)),
              before.bounds.Union(moved.bounds));
    DrawItem retextured = before;
    retextured.texture = Patch({40, 40, 5, 5});
    retextured.tint.r = 0.5f;
    EXPECT_FALSE(eng::ShowingParts::OnlyWhereShowing(before, retextured));
    EXPECT_EQ(eng::FrameDiff::ChangedArea(List(before), List(retextured)), before.bounds);
}

// A texture with holes: a ring of texels, clear inside and out.
eng::TexturePtr Ring() {
    auto texture = std::make_shared<eng::Texture>(90, 70, kClear);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 90; ++x) {
            const int dx = x - 45, dy = y - 35, d = dx * dx + dy * dy;
            if (d > 15 * 15 && d < 30 * 30) {
                texture->SetPixel(
                    x, y,
                    {static_cast<std::uint8_t>(x * 2), 200, static_cast<std::uint8_t>(y * 3), 255});
            }
        }
    }
    texture->Apply();
    return texture;
}

// Texel times the main colour, red and blue with a beat in time.
void ShadeBeating(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const float beat = 0.75f + 0.25f * static_cast<float>(ctx.time - static_cast<int>(ctx.time));
    const eng::ColourF m = ctx.material.color;
    for (int i = 0; i < span.count; ++i) {
        const eng::ColourF t = span.texel[i];
        span.out[i] = {t.r * m.r * beat, t.g * m.g, t.b * m.b * beat, t.a * m.a};
    }
}

// A 200 x 120 screen, one world unit a pixel, with a backdrop and the ring over it, scaled and
// turned, through a shader that keeps clear texels clear.
struct Screen {
    explicit Screen(const char* shader) : compositor(eng::Compositor::Install(world, 200, 120)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = 60;
        eng::Object& back = world.CreateObject("backdrop");
        back.SetLocalPosition({-100, -60, 0});
        back.SetLocalScale({200, 120, 1});
        back.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(
            std::make_shared<eng::Texture>(1, 1, Colour32{40, 90, 160, 255}), {0, 0}, 1));
        eng::Object& ring = world.CreateObject("ring");
        ring.SetLocalPosition({-70.3f, -48.6f, 0});
        ring.SetLocalScale({1.37f, 1.41f, 1});
        ring.SetLocalRotation(7);
        renderer = &ring.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(Ring(), {0, 0}, 1));
        renderer->sortingOrder = 1;
        renderer->sharedMaterial = std::make_shared<eng::Material>(shader);
    }
    std::vector<Colour32> Pixels() const { return compositor.Framebuffer().GetPixels(); }

    eng::World world;
    eng::Compositor& compositor;
    eng::SpriteRenderer* renderer = nullptr;
};

int Differing(const std::vector<Colour32>& a, const std::vector<Colour32>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// Texel times the main colour.
void ShadeStill(const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
    const eng::ColourF m = ctx.material.color;
    for (int i = 0; i < span.count; ++i) {
        const eng::ColourF t = span.texel[i];
        span.out[i] = {t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
    }
}

TEST(ShowingParts, RestyledAndAnimatedFramesMatchAWholeRedraw) {
    eng::Shaders::Register("Test/RingStill", ShadeStill, false, true);
    eng::Shaders::Register("Test/RingBeating", ShadeBeating, true, true);
    // The same, not said to keep clear texels clear: its whole box is drawn again.
    eng::Shaders::Register("Test/RingBeatingAnyhow", ShadeBeating, true, false);
    auto play = [](const char* shader) {
        Screen partly(shader), whole(shader);
        const eng::ColourF colours[] = {
            {1, 1, 1, 1}, {0.3f, 0.8f, 0.5f, 1}, {0.9f, 0.2f, 0.6f, 0.7f}};
        long redrawn = 0;
        for (int frame = 0; frame < 12; ++frame) {
            const eng::ColourF colour = colours[frame / 4];
            partly.renderer->sharedMaterial->color = colour;
            whole.renderer->sharedMaterial->color = colour;
            partly.world.Frame(0.37f);
            whole.compositor.Invalidate();
            whole.world.Frame(0.37f);
            if (frame > 0) {
                for (const RectInt& r : partly.compositor.ChangedRects()) redrawn += r.w * r.h;
            }
            EXPECT_EQ(Differing(partly.Pixels(), whole.Pixels()), 0)
                << shader << ", frame " << frame;
        }
        return redrawn;
    };
    const long still = play("Test/RingStill"), beating = play("Test/RingBeating");
    const long boxes = play("Test/RingBeatingAnyhow");
    // Two restyles of the still ring, eleven frames of the beating one: only the ring's
    // parts (its clear corners left out) were drawn again, not its box.
    EXPECT_GT(still, 0);
    EXPECT_LT(still, boxes * 2 / 11);
    EXPECT_LT(beating, boxes);
}

}  // namespace
