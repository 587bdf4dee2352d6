/*
 * Checks that a material keeps its properties by name and kind, that its version moves when a
 * value really changes, and that a renderer takes a private copy of a shared material. The tests
 * that draw install a 32 x 18 compositor and a camera of orthographic size 9, run frames and read
 * the framebuffer: one world unit is then one pixel and the origin lands on pixel (16, 9), where
 * colours are read. Shaders are registered by a static call, not on a world, so the tests that
 * register use different names. The last test covers sprite size and bad sprite input.
 */
#include "engine/gfx/Material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::ColourF;

TEST(Material, PropertiesReadBackWhatWasSetAndNothingElse) {
    eng::Material m("Test/Any");
    auto texture = std::make_shared<eng::Texture>(2, 2);
    m.SetTexture("_BaseTex", texture);
    m.SetFloat("_TYPE", 1);
    m.SetVector("_Tiling", {2, 1.2f, 0, 0});
    m.SetColour("_Gliter_Color", {0.5f, 0.25f, 1, 1});
    EXPECT_EQ(m.GetTexture("_BaseTex"), texture);
    EXPECT_EQ(m.GetFloat("_TYPE"), 1);
    EXPECT_EQ(m.GetVector("_Tiling"), (eng::Vec4{2, 1.2f, 0, 0}));
    EXPECT_EQ(m.GetColour("_Gliter_Color"), (ColourF{0.5f, 0.25f, 1, 1}));
    EXPECT_TRUE(m.HasProperty("_TYPE"));
    EXPECT_FALSE(m.HasTexture("_TYPE")) << "kinds are kept apart";
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    // A missing float reads as 0, just as one set to 0 does, so a caller that must tell them apart
    // has to ask HasProperty first.
    EXPECT_EQ(m.GetFloat("_Missing"), 0);

    // Setting none is still a value: the property exists and reads as none.
    m.SetTexture("_BaseTex", nullptr);
    EXPECT_TRUE(m.HasTexture("_BaseTex"));
    EXPECT_EQ(m.GetTexture("_BaseTex"), nullptr);
}

TEST(Material, EverySetBumpsTheVersion) {
    eng::Material m;
    // Only a rise is checked, not its size: versions may be compared, but not used to count the
    // sets.
    auto v = m.Version();
    m.SetFloat("_TYPE", 0);
    EXPECT_GT(m.Version(), v);
    v = m.Version();
    m.SetShader("Other");
    EXPECT_GT(m.Version(), v);
}

// A property set again to the value it holds is no change: a region tapped twice with the
// same colour is not drawn again.
TEST(Material, TheSameValueAgainKeepsTheVersion) {
    eng::Material m;
    const auto texture = std::make_shared<eng::Texture>(2, 2);
    m.SetTexture("_BaseTex", texture);
    m.SetFloat("_TYPE", 0.5f);
    m.SetVector("_Tiling", {2, 1.2f, 0, 0});
    m.SetColour("_Gliter_Color", {0.1f, 0.2f, 0.3f, 1});
    // Noted after the first round of sets, so that only the repeated round below could move it.
    // The texture is the same pointer both times.
    const auto v = m.Version();
    m.SetTexture("_BaseTex", texture);
    m.SetFloat("_TYPE", 0.5f);
    m.SetVector("_Tiling", {2, 1.2f, 0, 0});
    m.SetColour("_Gliter_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(m.Version(), v);

    // Any other value, however close, is a change.
    const std::function<void()> changes[] = {
        [&] { m.SetTexture("_BaseTex", std::make_shared<eng::Texture>(2, 2)); },
        [&] { m.SetTexture("_BaseTex", nullptr); },
        [&] { m.SetFloat("_TYPE", std::nextafter(0.5f, 1.0f)); },
        [&] { m.SetFloat("_TYPE", -0.0f); },
        [&] { m.SetVector("_Tiling", {2, 1.2f, 0, 1e-30f}); },
        [&] { m.SetColour("_Gliter_Color", {0.1f, 0.2f, 0.3f, 0.999f}); },
        [&] { m.SetFloat("_Other", 0); },
    };
    // The changes pile up on the one material in this order, so the version is read again before
    // each. The first puts in another texture of equal size, which counts because it is a
    // different object; the last creates a property holding 0, which counts even though a missing
    // one already reads as 0.
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        const auto before = m.Version();
        changes[i]();
        EXPECT_GT(m.Version(), before) << "change " << i;
    }
}

TEST(Material, RenderersOwnMaterialIsCopiedOnceAndIndependent) {
    eng::World world;
    auto shared = std::make_shared<eng::Material>();
    shared->SetVector("_Tiling", {1, 1, 0, 0});
    eng::Object& o = world.CreateObject("region");
    auto& r = o.AddComponent<eng::SpriteRenderer>();
    r.sharedMaterial = shared;

    // The first call makes the copy and replaces sharedMaterial with it, which is how the next
    // call can find it and hand out the same one.
    eng::MaterialPtr own = r.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r.sharedMaterial, own) << "the copy is put on the renderer";
    EXPECT_EQ(r.material(), own) << "taken again: the same copy";
    own->SetVector("_Tiling", {5, 5, 0, 0});
    own->color = {1, 0, 0, 1};
    EXPECT_EQ(shared->GetVector("_Tiling"), (eng::Vec4{1, 1, 0, 0}));
    // The shared colour was not set in this test, so white is the default that the edit of the
    // copy must leave alone.
    EXPECT_EQ(shared->color, (ColourF{1, 1, 1, 1}));

    // Put another shared material on it: taking the material copies that one afresh.
    auto glitter = std::make_shared<eng::Material>("Test/Glitter");
    r.sharedMaterial = glitter;
    eng::MaterialPtr glitterCopy = r.material();
    EXPECT_NE(glitterCopy, glitter);
    EXPECT_EQ(glitterCopy->ShaderName(), "Test/Glitter");
    // And back to the first copy: it is the renderer's own again, not copied.
    r.sharedMaterial = own;
    // By now the renderer has made a second copy, so remembering just the latest one would not be
    // enough to pass here.
    EXPECT_EQ(r.material(), own);
}

TEST(Material, CopiedMaterialDrawsApartFromTheShared) {
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 32, 18);
    eng::Object& cam = world.CreateObject("camera");
    cam.AddComponent<eng::Camera>().orthographicSize = 9;
    auto white = std::make_shared<eng::Texture>(2, 2, Colour32{255, 255, 255, 255});
    auto shared = std::make_shared<eng::Material>();
    shared->color = {0, 0, 1, 1};
    eng::SpriteRenderer* regions[2];
    for (int i = 0; i < 2; ++i) {
        eng::Object& o = world.CreateObject("region");
        // With one pixel to the world unit, the 2 x 2 sprites start at x = 16 and x = 20, so they
        // do not overlap and each can be read alone.
        o.SetLocalPosition({i * 4.0f, 0, 0});
        regions[i] = &o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(white, {0, 0}, 1));
        regions[i]->sharedMaterial = shared;
    }
    // Only the first region takes its own material; the second still holds the shared blue one.
    // Writing to sharedMaterial->color instead would turn both green.
    regions[0]->material()->color = {0, 1, 0, 1};
    world.Frame(0.1f);
    EXPECT_EQ(compositor.Framebuffer().GetPixel(16, 9), (Colour32{0, 255, 0, 255}));
    EXPECT_EQ(compositor.Framebuffer().GetPixel(20, 9), (Colour32{0, 0, 255, 255}));
}

TEST(Shaders, RegisteredShaderDrawsWithItsMaterialAndUnknownFallsBack) {
    // Paints the material's "_Gliter_Color" wherever the sprite is opaque.
    eng::Shaders::Register("Test/Solid", [](const eng::ShadeContext& ctx, const eng::ShadeSpan& s) {
        // The colour is the same for the whole span, so it is looked up once and not for each
        // pixel. Alpha still comes from the texel, which keeps the sprite's shape.
        const ColourF c = ctx.material.GetColour("_Gliter_Color");
        for (int i = 0; i < s.count; ++i) s.out[i] = {c.r, c.g, c.b, s.texel[i].a};
    });
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 32, 18);
    world.CreateObject("camera").AddComponent<eng::Camera>().orthographicSize = 9;
    auto red = std::make_shared<eng::Texture>(2, 2, Colour32{255, 0, 0, 255});
    auto& r = world.CreateObject("s").AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(red, {0, 0}, 1));
    r.material()->SetShader("Test/Solid");
    r.material()->SetColour("_Gliter_Color", {1, 1, 0, 1});
    world.Frame(0.1f);
    EXPECT_EQ(compositor.Framebuffer().GetPixel(16, 9), (Colour32{255, 255, 0, 255}));

    eng::LogCapture log;
    // material() gives back the copy already on the renderer, so the new shader name reaches the
    // material that is being drawn. Two frames follow, so that a warning repeated per frame would
    // be counted twice.
    r.material()->SetShader("Test/NoSuchShader");
    world.Frame(0.1f);
    world.Frame(0.1f);
    // The fallback shows the texture's own red; the yellow left in "_Gliter_Color" has no part in
    // it.
    EXPECT_EQ(compositor.Framebuffer().GetPixel(16, 9), (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(log.Count("Test/NoSuchShader"), 1) << "one warning, not one per frame";
}

TEST(Shaders, AnimatedShaderIsRedrawnEveryFrame) {
    eng::Shaders::Register(
        "Test/Pulse",
        [](const eng::ShadeContext& ctx, const eng::ShadeSpan& s) {
            // The fractional part of the time: after two frames of 0.25 it is 0.5, which is stored
            // as 128.
            const float g = static_cast<float>(ctx.time - static_cast<long>(ctx.time));
            for (int i = 0; i < s.count; ++i) s.out[i] = {0, g, 0, 1};
        },
        true);
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 32, 18);
    world.CreateObject("camera").AddComponent<eng::Camera>().orthographicSize = 9;
    auto tex = std::make_shared<eng::Texture>(2, 2, Colour32{255, 255, 255, 255});
    auto& r = world.CreateObject("s").AddComponent<eng::SpriteRenderer>(
        eng::Sprite::Create(tex, {0, 0}, 1));
    r.material()->SetShader("Test/Pulse");
    world.Frame(0.25f);
    // Nothing in the scene is touched between the two frames, so the changed area can come only
    // from the shader being registered as animated. Were this frame skipped, the pixel would still
    // hold the green of time 0.25, about 64.
    world.Frame(0.25f);
    EXPECT_FALSE(compositor.ChangedRect().Empty());
    EXPECT_EQ(compositor.Framebuffer().GetPixel(16, 9), (Colour32{0, 128, 0, 255}));
}

TEST(Sprite, WorldSizeIsRectOverPixelsPerUnitAndBadInputIsFixed) {
    auto tex = std::make_shared<eng::Texture>(64, 32);
    auto s = eng::Sprite::Create(tex, {0, 0, 50, 20}, {0.5f, 0.5f}, 10);
    EXPECT_EQ(s->WorldSize(), (eng::Vec2{5, 2}));
    eng::LogCapture log;
    // Two faults in one call: the rect runs from 40 to 90 on a texture 64 wide, so its width is
    // cut to 24, and 0 pixels per unit becomes 100. Together they give the two warnings counted
    // below.
    auto cut = eng::Sprite::Create(tex, {40, 0, 50, 20}, {0, 0}, 0);
    EXPECT_EQ(cut->rect, (eng::RectInt{40, 0, 24, 20}));
    EXPECT_EQ(cut->pixelsPerUnit, 100);
    EXPECT_EQ(log.Warnings(), 2);
}

}  // namespace
