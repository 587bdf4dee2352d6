#include "engine/gfx/Compositor.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/ClipRect.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

constexpr Colour32 kRed{255, 0, 0, 255};
constexpr Colour32 kBlue{0, 0, 255, 255};
constexpr Colour32 kBlack{0, 0, 0, 255};

// A 32 x 18 screen whose camera sees 32 x 18 world units: one world unit is one pixel, and
// the world origin is the screen pixel corner (16, 9).
class CompositorTest : public ::testing::Test {
protected:
    CompositorTest() : compositor(eng::Compositor::Install(world, 32, 18)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = 9;
    }

    // A w x h sprite of one colour, one texel per world unit, pivot at its bottom-left.
    eng::SpriteRenderer& AddSprite(Colour32 colour, eng::Vec3 at, int w = 4, int h = 4) {
        auto texture = std::make_shared<eng::Texture>(w, h, colour);
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(at);
        return o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
    }

    Colour32 Pixel(int x, int y) const { return compositor.Framebuffer().GetPixel(x, y); }
    void Frame() { world.Frame(1.0f / 60); }

    eng::World world;
    eng::Compositor& compositor;
};

void ExpectPixel(Colour32 got, Colour32 want, const char* what) {
    EXPECT_EQ(got, want) << what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                         << "," << int(got.a);
}

TEST_F(CompositorTest, SpriteLandsOnItsPixelsInItsColour) {
    AddSprite(kRed, {2, 1, 0});
    Frame();
    // World (2, 1) is pixel corner (18, 10); the sprite covers pixels 18..21 x 10..13.
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) {
            const bool inside = x >= 18 && x < 22 && y >= 10 && y < 14;
            ExpectPixel(Pixel(x, y), inside ? kRed : kBlack, "sprite or background");
        }
    }
    EXPECT_EQ(compositor.ChangedRect(), (RectInt{0, 0, 32, 18}));  // the first frame is whole
}

TEST_F(CompositorTest, SortingOrderDecidesWhatIsOnTop) {
    auto& red = AddSprite(kRed, {0, 0, 0});
    auto& blue = AddSprite(kBlue, {0, 0, 0});  // later in the hierarchy: on top at equal order
    Frame();
    ExpectPixel(Pixel(17, 10), kBlue, "hierarchy order");
    red.sortingOrder = 1;
    Frame();
    ExpectPixel(Pixel(17, 10), kRed, "higher sorting order");
    blue.sortingLayer = 1;
    Frame();
    ExpectPixel(Pixel(17, 10), kBlue, "higher sorting layer beats order");
}

TEST_F(CompositorTest, HalfTransparentRedOverBlueBlends) {
    AddSprite(kBlue, {0, 0, 0});
    AddSprite({255, 0, 0, 128}, {0, 0, 0});
    Frame();
    // 128/255 of red over the rest of blue.
    ExpectPixel(Pixel(17, 10), (Colour32{128, 0, 127, 255}), "blend");
}

TEST_F(CompositorTest, CanvasGroupsMultiplyAlphaDownTheHierarchy) {
    eng::Object& outer = world.CreateObject("outer");
    outer.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    eng::Object& inner = world.CreateObject("inner", &outer);
    inner.AddComponent<eng::CanvasGroup>().alpha = 0.5f;
    auto& sprite = AddSprite({255, 255, 255, 255}, {0, 0, 0});
    sprite.Owner().SetParent(&inner);
    Frame();
    ExpectPixel(Pixel(17, 10), (Colour32{64, 64, 64, 255}), "quarter white over black");
}

TEST_F(CompositorTest, TransparentTexelsDoNotDarkenFilteredEdges) {
    // A white texel beside a transparent black one, magnified so the filter mixes them.
    auto texture = std::make_shared<eng::Texture>(
        2, 1, std::vector<Colour32>{{255, 255, 255, 255}, {0, 0, 0, 0}});
    eng::Object& o = world.CreateObject("edge");
    o.SetLocalScale({4, 4, 1});
    o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
    compositor.clearColour = {255, 255, 255, 255};
    Frame();
    // Over white, a white texel fading out must stay white everywhere.
    for (int x = 16; x < 24; ++x) ExpectPixel(Pixel(x, 10), {255, 255, 255, 255}, "no fringe");
}

TEST_F(CompositorTest, FourByThreeScreenShowsBarsAboveAndBelow) {
    compositor.SetScreenSize(32, 24);  // 16:9 view is 32 x 18, centred: bars of 3 rows
    Frame();
    const Colour32 bar = compositor.barColour;
    for (int x : {0, 15, 31}) {
        ExpectPixel(Pixel(x, 0), bar, "bottom bar");
        ExpectPixel(Pixel(x, 2), bar, "bottom bar");
        ExpectPixel(Pixel(x, 3), kBlack, "view");
        ExpectPixel(Pixel(x, 20), kBlack, "view");
        ExpectPixel(Pixel(x, 21), bar, "top bar");
        ExpectPixel(Pixel(x, 23), bar, "top bar");
    }
    EXPECT_EQ(compositor.ChangedRect(), (RectInt{0, 0, 32, 24}));
}

TEST_F(CompositorTest, StaticFrameChangesNothing) {
    AddSprite(kRed, {0, 0, 0});
    Frame();
    Frame();
    EXPECT_TRUE(compositor.ChangedRect().Empty());
    EXPECT_EQ(compositor.DrawnCount(), 0);
}

TEST_F(CompositorTest, MovedSpriteRedrawsItsOldAndNewPlaces) {
    auto& sprite = AddSprite(kRed, {-10, -5, 0});
    AddSprite(kBlue, {10, 5, 0});  // far away, unchanged
    Frame();
    sprite.Owner().SetLocalPosition({-6, -5, 0});
    Frame();
    const RectInt changed = compositor.ChangedRect();
    // Old pixels 6..9 x 4..7, new 10..13 x 4..7, with a pixel of margin for the edges.
    EXPECT_LE(changed.x, 6);
    EXPECT_GE(changed.Right(), 14);
    EXPECT_LE(changed.y, 4);
    EXPECT_GE(changed.Top(), 8);
    EXPECT_LE(changed.Right(), 16) << "the unchanged blue sprite at 26..29 is not redrawn";
    EXPECT_LE(changed.Top(), 10);
    ExpectPixel(Pixel(7, 5), kBlack, "old place cleared");
    ExpectPixel(Pixel(11, 5), kRed, "new place drawn");
    ExpectPixel(Pixel(27, 15), kBlue, "untouched");
}

TEST_F(CompositorTest, EveryKindOfChangeIsNoticed) {
    auto& sprite = AddSprite(kRed, {0, 0, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"colour",
         [&] {
             sprite.color = {0, 1, 0, 1};
         }},
        {"material colour",
         [&] {
             sprite.material()->color = {1, 1, 0, 1};
         }},
        {"material property", [&] { sprite.material()->SetFloat("_TYPE", 1); }},
        {"hidden", [&] { sprite.visible = false; }},
        {"shown", [&] { sprite.visible = true; }},
        {"rotated", [&] { sprite.Owner().SetLocalRotation(30); }},
        {"deactivated", [&] { sprite.Owner().SetActive(false); }},
        {"activated", [&] { sprite.Owner().SetActive(true); }},
        {"texture applied",
         [&] {
             sprite.sprite->texture->SetPixel(1, 1, kBlue);
             sprite.sprite->texture->Apply({1, 1, 1, 1});
         }},
    };
    Frame();
    for (const Case& c : cases) {
        c.change();
        Frame();
        EXPECT_FALSE(compositor.ChangedRect().Empty()) << c.what;
        Frame();
        EXPECT_TRUE(compositor.ChangedRect().Empty()) << "after " << c.what;
    }
}

TEST_F(CompositorTest, AppliedTextureRectRedrawsOnlyItsPart) {
    auto& sprite = AddSprite(kRed, {-8, -4, 0}, 16, 8);  // pixels 8..23 x 5..12
    Frame();
    eng::Texture& texture = *sprite.sprite->texture;
    texture.SetPixel(12, 6, kBlue);
    texture.Apply({12, 6, 1, 1});
    Frame();
    const RectInt changed = compositor.ChangedRect();
    EXPECT_FALSE(changed.Empty());
    EXPECT_LE(changed.w, 5);
    EXPECT_LE(changed.h, 5);
    EXPECT_LE(changed.x, 20);
    EXPECT_GE(changed.Right(), 21);
    ExpectPixel(Pixel(20, 11), kBlue, "changed texel shown");
}

TEST_F(CompositorTest, ClipRectCutsRenderersBelowIt) {
    eng::Object& viewport = world.CreateObject("viewport");
    auto& clip = viewport.AddComponent<eng::ClipRect>();
    clip.SetRect({0, 0}, {2, 2});
    auto& sprite = AddSprite(kRed, {0, 0, 0});
    sprite.Owner().SetParent(&viewport);
    Frame();
    ExpectPixel(Pixel(17, 10), kRed, "inside the clip");
    ExpectPixel(Pixel(18, 10), kBlack, "outside the clip");
    ExpectPixel(Pixel(16, 9), kRed, "inside the clip");
    ExpectPixel(Pixel(17, 11), kBlack, "outside the clip");
}

TEST_F(CompositorTest, NegativeScaleMirrorsTheSprite) {
    auto texture = std::make_shared<eng::Texture>(2, 1, std::vector<Colour32>{kRed, kBlue});
    eng::Object& o = world.CreateObject("mirrored");
    o.SetLocalScale({-1, 1, 1});
    o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
    Frame();
    // Mirrored about the origin: red at pixel 15, blue at pixel 14.
    ExpectPixel(Pixel(15, 9), kRed, "mirrored red");
    ExpectPixel(Pixel(14, 9), kBlue, "mirrored blue");
    ExpectPixel(Pixel(16, 9), kBlack, "nothing right of the origin");
}

TEST_F(CompositorTest, RotationTurnsTheQuad) {
    auto texture = std::make_shared<eng::Texture>(2, 1, std::vector<Colour32>{kRed, kBlue});
    eng::Object& o = world.CreateObject("turned");
    o.SetLocalRotation(90);  // the texture's x now runs up the screen
    o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1));
    Frame();
    ExpectPixel(Pixel(15, 9), kRed, "first texel just above the origin, left of it");
    ExpectPixel(Pixel(15, 10), kBlue, "second texel above it");
    ExpectPixel(Pixel(16, 9), kBlack, "nothing right of the origin");
}

TEST_F(CompositorTest, EdgesThroughAPixelCoverItPartly) {
    AddSprite(kRed, {0.5f, 0, 0});  // left edge through the middle of pixel 16
    Frame();
    ExpectPixel(Pixel(16, 10), (Colour32{128, 0, 0, 255}), "half covered");
    ExpectPixel(Pixel(17, 10), kRed, "whole");
    ExpectPixel(Pixel(20, 10), (Colour32{128, 0, 0, 255}), "right edge, half covered");
}

TEST_F(CompositorTest, CopyOverViewReplacesTheViewAndRedrawsNextFrame) {
    AddSprite(kRed, {0, 0, 0});
    Frame();
    eng::Texture canvas(4, 2, kBlue);
    compositor.CopyOverView(canvas);
    ExpectPixel(Pixel(17, 10), kBlue, "copied over the sprite");
    EXPECT_EQ(compositor.ChangedRect(), (RectInt{0, 0, 32, 18}));
    Frame();
    ExpectPixel(Pixel(17, 10), kRed, "the world is drawn again");
}

TEST_F(CompositorTest, NoCameraShowsOnlyBars) {
    eng::World bare;
    eng::Compositor& c = eng::Compositor::Install(bare, 8, 8);
    bare.Frame(0.1f);
    EXPECT_EQ(c.Framebuffer().GetPixel(4, 4), c.barColour);
    bare.Frame(0.1f);
    EXPECT_TRUE(c.ChangedRect().Empty());
}

// The default shader is drawn by a fused loop of the compositor's own; a registered shader
// doing the same sums goes through the general path. Both must give the same bytes for every
// kind of quad: turned, scaled, mirrored, one texel per pixel, tinted, half transparent,
// over transparent and part-transparent texels, cut by the view's edge. The screen is large
// enough for the fused loop to be drawn in bands by several threads.
TEST(CompositorFastPath, DefaultShaderDrawsExactlyAsTheGeneralPath) {
    const auto shadeByHand = [](const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
        const eng::ColourF m = ctx.material.color, t = ctx.tint;
        const eng::ColourF k{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
        for (int i = 0; i < span.count; ++i) {
            const eng::ColourF c = span.texel[i];
            span.out[i] = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
    };
    eng::Shaders::Register("Test/DefaultByHand", shadeByHand);
    // The same, declared to keep clear texels clear: handed only the pixels that show.
    eng::Shaders::Register("Test/DefaultByHandKeepsClear", shadeByHand, false, true);
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 480, 270);
    eng::Object& cam = world.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().orthographicSize = 13.5f;  // 10 pixels per unit

    // Texels of every kind: opaque, transparent, part transparent, in runs and speckled.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(seed >> 24);
    };
    auto texture = std::make_shared<eng::Texture>(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint8_t pick = next();
            const std::uint8_t alpha = pick < 120 ? 255 : pick < 170 ? 0 : next();
            texture->SetPixel(x, y, {next(), next(), next(), alpha});
        }
    }
    const eng::MaterialPtr tinted = std::make_shared<eng::Material>();
    tinted->color = {0.9f, 0.3f, 0.6f, 0.8f};

    struct Case {
        eng::Vec3 at;
        float degrees;
        eng::Vec3 scale;
        float ppu;
        eng::ColourF colour;
        bool tintedMaterial;
    };
    const Case cases[] = {
        {{-14, -7, 0}, 0, {1, 1, 1}, 10, {1, 1, 1, 1}, false},            // one texel per pixel
        {{-9.95f, -7, 0}, 0, {1, 1, 1}, 10, {1, 1, 1, 1}, false},         // half a pixel off
        {{-6, -7, 0}, 0, {-1, 1, 1}, 10, {1, 1, 1, 1}, false},            // mirrored
        {{-2, -7, 0}, 90, {1, 1, 1}, 10, {1, 1, 1, 1}, false},            // a quarter turn
        {{2, -7, 0}, 0, {1.37f, 0.8f, 1}, 10, {1, 1, 1, 1}, false},       // stretched
        {{8, -7, 0}, 23, {1, 1, 1}, 7, {1, 1, 1, 1}, false},              // turned and magnified
        {{-14, 1, 0}, -40, {0.6f, 0.6f, 1}, 10, {1, 1, 1, 0.5f}, false},  // half transparent
        {{-8, 1, 0}, 0, {1, 1, 1}, 10, {0.2f, 0.7f, 1, 1}, false},        // coloured
        {{-3, 1, 0}, 12, {1, 1, 1}, 10, {1, 1, 1, 1}, true},              // material colour
        {{3, 1, 0}, 0, {1, 1, 1}, 10, {1.5f, -0.5f, 1, 2}, false},        // out-of-range colour
        {{21, 10, 0}, 5, {1.2f, 1.2f, 1}, 10, {1, 1, 1, 1}, false},       // past the view's edge
        {{-24.5f, -13.8f, 0}, 0, {1, 1, 1}, 10, {1, 1, 1, 1}, false},     // past the corner
    };
    std::vector<eng::SpriteRenderer*> renderers;
    // A plain rectangle: a small texture of one colour, stretched and turned, half clear.
    auto plain = std::make_shared<eng::Texture>(4, 4, Colour32{40, 200, 90, 130});
    eng::Object& stretched = world.CreateObject("plain");
    stretched.SetLocalPosition({10, -12, 0});
    stretched.SetLocalRotation(17);
    stretched.SetLocalScale({20, 11, 1});
    renderers.push_back(
        &stretched.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(plain, {0, 0}, 10)));
    for (const Case& c : cases) {
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(c.at);
        o.SetLocalRotation(c.degrees);
        o.SetLocalScale(c.scale);
        auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, c.ppu));
        r.color = c.colour;
        if (c.tintedMaterial) r.sharedMaterial = tinted;
        renderers.push_back(&r);
    }
    world.Frame(1.0f / 60);
    const auto fusedPixels = compositor.Framebuffer().Pixels();
    const std::vector<Colour32> fused(fusedPixels.begin(), fusedPixels.end());

    tinted->SetShader("Test/DefaultByHand");
    const eng::MaterialPtr byHand = std::make_shared<eng::Material>("Test/DefaultByHand");
    for (eng::SpriteRenderer* r : renderers) {
        if (!r->sharedMaterial) r->sharedMaterial = byHand;
    }
    compositor.Invalidate();
    world.Frame(1.0f / 60);
    const auto generalPixels = compositor.Framebuffer().Pixels();
    const std::vector<Colour32> general(generalPixels.begin(), generalPixels.end());

    ASSERT_EQ(fused.size(), general.size());
    int differing = 0;
    for (size_t i = 0; i < fused.size(); ++i) {
        if (fused[i] == general[i]) continue;
        if (++differing <= 5) {
            ADD_FAILURE() << "pixel (" << i % 480 << ", " << i / 480 << "): fused "
                          << int(fused[i].r) << "," << int(fused[i].g) << "," << int(fused[i].b)
                          << "," << int(fused[i].a) << ", general " << int(general[i].r) << ","
                          << int(general[i].g) << "," << int(general[i].b) << ","
                          << int(general[i].a);
        }
    }
    EXPECT_EQ(differing, 0);
    // The scene really drew something of every kind.
    int opaque = 0, blended = 0;
    for (const Colour32& c : general) {
        if (c == Colour32{0, 0, 0, 255} || c == compositor.barColour) continue;
        (c.a == 255 ? opaque : blended) += 1;
    }
    EXPECT_GT(opaque, 5000);

    tinted->SetShader("Test/DefaultByHandKeepsClear");
    byHand->SetShader("Test/DefaultByHandKeepsClear");
    compositor.Invalidate();
    world.Frame(1.0f / 60);
    EXPECT_EQ(compositor.Framebuffer().GetPixels(), general);
}

// A texture of one colour shows that colour, however it is stretched: inside a plain
// rectangle every pixel is the tint's byte colour. (Filtering four equal texels used to come
// out a hair off it, so a tint on a half level gave a speckle of two neighbouring values.)
// A texture of one colour shows that colour, however it is stretched: inside a plain
// rectangle every pixel is the tint's byte colour; so does a flat part of a larger texture.
// (Filtering four equal texels used to come out a hair off them, so a tint on a half level
// gave a speckle of two neighbouring values.)
TEST(CompositorPlain, PlainRectangleIsItsColourThroughout) {
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 480, 270);
    eng::Object& cam = world.CreateObject("Main Camera");
    cam.SetLocalPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().orthographicSize = 13.5f;  // 10 pixels per unit
    auto small = std::make_shared<eng::Texture>(4, 4, Colour32{255, 255, 255, 255});
    auto large = std::make_shared<eng::Texture>(80, 80, Colour32{255, 255, 255, 255});
    large->SetPixel(79, 79, {0, 0, 0, 255});  // not all one colour: drawn through the filter
    eng::Object& o = world.CreateObject("plain");
    o.SetLocalPosition({-20, -10, 0});
    auto& r = o.AddComponent<eng::SpriteRenderer>();

    const eng::ColourF tints[] = {{0.3f, 0.6f, 0.9f, 1},
                                  {0.5f, 0.25f, 0.75f, 1},
                                  {2.5f / 255, 100.5f / 255, 200.5f / 255, 1}};
    for (const eng::TexturePtr& texture : {small, large}) {
        r.sprite = eng::Sprite::Create(texture, {0, 0}, 10 * texture->Width() / 4.0f);
        o.SetLocalScale({97.3f, 53.1f, 1});  // pixels (40, 35) to (429.2, 247.4)
        for (const eng::ColourF& tint : tints) {
            r.color = tint;
            world.Frame(1.0f / 60);
            const Colour32 want{static_cast<std::uint8_t>(tint.r * 255 + 0.5f),
                                static_cast<std::uint8_t>(tint.g * 255 + 0.5f),
                                static_cast<std::uint8_t>(tint.b * 255 + 0.5f), 255};
            int same = 0;
            for (int y = 40; y < 220; ++y) {  // clear of the odd texel's corner
                for (int x = 45; x < 400; ++x)
                    same += compositor.Framebuffer().GetPixel(x, y) == want;
            }
            EXPECT_EQ(same, 180 * 355) << texture->Width() << " texels wide, tint " << tint.r << ","
                                       << tint.g << "," << tint.b;
        }
    }
}

}  // namespace
