// A picture of part of the screen drawn by a second compositor (a kept picture): the part is
// the screen's own pixels, nothing else of its framebuffer is drawn, and the screen's
// compositor still sees the textures that changed meanwhile.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

constexpr int kWidth = 64, kHeight = 40;
constexpr Colour32 kUnset{1, 2, 3, 4};

struct Scene {
    Scene() : screen(eng::Compositor::Install(world, kWidth, kHeight)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>().orthographicSize = kHeight / 2.0f;
        painted = std::make_shared<eng::Texture>(8, 8, Colour32{200, 40, 40, 255});
        eng::Object& sprite = world.CreateObject("canvas");
        sprite.SetLocalScale({4, 4, 1});
        sprite.SetLocalRotation(20);
        sprite.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(painted, {0, 0}, 1));
    }
    eng::World world;
    eng::Compositor& screen;
    eng::TexturePtr painted;
};

Colour32 At(const eng::Compositor& c, int x, int y) { return c.Framebuffer().GetPixel(x, y); }

TEST(CompositorPart, ThePartIsTheScreensPixelsAndTheScreenStillSeesTheChanges) {
    Scene scene;
    scene.world.Frame(0);  // the screen's compositor draws in the world's frame

    // A change the screen has not drawn yet, then the picture of a part.
    for (int x = 0; x < 8; ++x) scene.painted->SetPixel(x, 4, Colour32{20, 220, 60, 255});
    scene.painted->Apply({0, 4, 8, 1});
    eng::Compositor picture(kWidth, kHeight);
    for (Colour32& p : picture.FramebufferTexture()->Pixels()) p = kUnset;  // never drawn
    const RectInt part{20, 8, 24, 22};
    picture.RenderPart(scene.world, part);

    scene.world.Frame(0);
    const RectInt changed = scene.screen.ChangedRect();
    EXPECT_FALSE(changed.Empty()) << "the change is still the screen's";
    EXPECT_LE(changed.h, 10) << "only around the changed row, not the whole canvas (19 rows)";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside =
                x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            if (inside) {
                ASSERT_EQ(At(picture, x, y), At(scene.screen, x, y));
            } else {
                ASSERT_EQ(At(picture, x, y), kUnset);
            }
        }
    }
}

}  // namespace
