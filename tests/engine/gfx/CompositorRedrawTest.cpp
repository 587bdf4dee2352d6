// What a frame redraws must come out exactly as if the whole screen were drawn anew: the
// pixels an anti-aliased edge or the bilinear filter reaches count as the sprite's own.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;

constexpr int kWidth = 32, kHeight = 18;
constexpr Colour32 kRed{255, 0, 0, 255};
constexpr Colour32 kYellow{255, 255, 0, 255};

// A 32 x 18 screen, one world unit a pixel, the world origin at the pixel corner (16, 9),
// showing one sprite whose texture has one texel per world unit before `scale`.
struct Screen {
    explicit Screen(eng::TexturePtr texture, eng::Vec3 at, float scale = 1, float degrees = 0)
        : compositor(eng::Compositor::Install(world, kWidth, kHeight)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = 9;
        sprite = &world.CreateObject("sprite");
        sprite->SetLocalPosition(at);
        sprite->SetLocalScale({scale, scale, 1});
        sprite->SetLocalRotation(degrees);
        sprite->AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
        Frame();
    }
    void Frame() { world.Frame(1.0f / 60); }
    Colour32 Pixel(int x, int y) const { return compositor.Framebuffer().GetPixel(x, y); }

    eng::World world;
    eng::Compositor& compositor;
    eng::Object* sprite = nullptr;
};

void ExpectSameScreens(const Screen& redrawn, const Screen& fresh) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Colour32 a = redrawn.Pixel(x, y), b = fresh.Pixel(x, y);
            EXPECT_EQ(a, b) << "pixel (" << x << ", " << y << "): redrawn " << int(a.r) << ","
                            << int(a.g) << "," << int(a.b) << " but drawn anew " << int(b.r) << ","
                            << int(b.g) << "," << int(b.b);
        }
    }
}

// A pixel whose centre lies less than half a pixel outside a sprite's edge still gets its
// share of the sprite; one further out gets none.
TEST(CompositorEdges, PixelsJustOutsideAnEdgeGetTheirShare) {
    struct Case {
        float x, y;      // where the 4 x 4 sprite's bottom-left corner lands, in world units
        int outX, outY;  // a pixel whose centre is 0.25 outside the sprite
        int farX, farY;  // a pixel whose centre is 0.75 outside
    };
    const Case cases[] = {
        {2.75f, 1.0f, 18, 11, 17, 11},  // left edge at pixel x 18.75
        {2.25f, 1.0f, 22, 11, 23, 11},  // right edge at 22.25
        {2.0f, 1.75f, 19, 10, 19, 9},   // bottom edge at pixel y 10.75
        {2.0f, 1.25f, 19, 14, 19, 15},  // top edge at 14.25
    };
    for (const Case& c : cases) {
        Screen screen(std::make_shared<eng::Texture>(4, 4, kRed), {c.x, c.y, 0});
        const Colour32 edge = screen.Pixel(c.outX, c.outY);
        EXPECT_GT(edge.r, 0) << "sprite at " << c.x << ", " << c.y;
        EXPECT_LT(edge.r, 255) << "sprite at " << c.x << ", " << c.y;
        EXPECT_EQ(screen.Pixel(c.farX, c.farY).r, 0) << "sprite at " << c.x << ", " << c.y;
    }
}

// Every pixel is covered by how far its centre lies inside each pair of opposite edges,
// counting half a pixel either side of an edge as the soft border: so a pixel whose centre
// lies just outside a turned sprite's edge still shows some of it, and none is missed.
TEST(CompositorEdges, TurnedSpritesCoverEachPixelByItsCentresDistanceFromTheEdges) {
    struct Case {
        float x, y, degrees;
    };
    // The last one has its right and top corners on whole pixel coordinates.
    const Case cases[] = {{0.3f, -2.2f, 30},
                          {-1.0f, -3.0f, 45},
                          {0.6f, -1.7f, 80},
                          {2.0f, -4.0f, 8},
                          {-0.656854f, -5.313708f, 45}};
    constexpr float kSide = 8;
    for (const Case& c : cases) {
        Screen screen(std::make_shared<eng::Texture>(8, 8, kRed), {c.x, c.y, 0}, 1, c.degrees);
        const float rad = c.degrees * 3.14159265f / 180;
        const float ux = std::cos(rad), uy = std::sin(rad);  // the sprite's own x axis
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float wx = x + 0.5f - 16 - c.x, wy = y + 0.5f - 9 - c.y;
                const float u = wx * ux + wy * uy, v = -wx * uy + wy * ux;
                auto share = [](float t) {
                    return std::clamp(0.5f + std::min(t, kSide - t), 0.0f, 1.0f);
                };
                const float want = 255 * share(u) * share(v);
                EXPECT_NEAR(screen.Pixel(x, y).r, want, 1.5f)
                    << "pixel (" << x << ", " << y << ") of the sprite turned " << c.degrees
                    << " degrees at " << c.x << ", " << c.y;
            }
        }
    }
}

// A sprite moved by a fraction of a pixel clears and redraws its soft edges on both sides.
TEST(CompositorRedraw, MovingByAFractionRedrawsBothSoftEdges) {
    struct Move {
        eng::Vec3 to;
        float degrees;
    };
    const Move moves[] = {{{2.6f, 1.0f, 0}, 0},
                          {{1.7f, 1.3f, 0}, 0},
                          {{2.0f, 0.4f, 0}, 0},
                          {{2.5f, 1.5f, 0}, 45},
                          {{1.8f, 0.9f, 0}, 30}};
    for (const Move& m : moves) {
        auto texture = std::make_shared<eng::Texture>(4, 4, kRed);
        Screen moved(texture, {2.0f, 1.0f, 0}, 1, m.degrees);
        moved.sprite->SetLocalPosition(m.to);
        moved.Frame();
        Screen fresh(texture, m.to, 1, m.degrees);
        ExpectSameScreens(moved, fresh);
    }
}

// A texel changed in a magnified texture reaches, through the bilinear filter, the pixels
// shared with its neighbours: the redraw covers them too.
TEST(CompositorRedraw, AChangedTexelRedrawsWhereTheFilterSpreadsIt) {
    const int texels[][2] = {{1, 1}, {0, 2}, {3, 0}};
    for (const auto& texel : texels) {
        auto texture = std::make_shared<eng::Texture>(4, 4, kRed);
        Screen changed(texture, {-8, -6, 0}, 3.5f);
        texture->SetPixel(texel[0], texel[1], kYellow);
        texture->Apply({texel[0], texel[1], 1, 1});
        changed.Frame();
        Screen fresh(texture, {-8, -6, 0}, 3.5f);
        ExpectSameScreens(changed, fresh);
    }
}

}  // namespace
