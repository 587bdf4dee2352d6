#include "engine/gfx/CameraImage.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/RenderImageHook.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace {

using eng::Colour32;

constexpr Colour32 kRed{255, 0, 0, 255};
constexpr Colour32 kGreen{0, 255, 0, 255};
constexpr Colour32 kBlue{0, 0, 255, 255};

// Copies a picture of its own over the camera's, and remembers what the camera saw.
class Overlay : public eng::Component, public eng::RenderImageHook {
public:
    eng::TexturePtr picture;
    int calls = 0;
    Colour32 sourceCentre{};

    void OnRenderImage(eng::RenderTarget& source, eng::RenderTarget& destination) override {
        ++calls;
        const eng::Texture& seen = *source.ColourTexture();
        sourceCentre = seen.GetPixel(seen.Width() / 2, seen.Height() / 2);
        eng::RenderTarget::Blit(*picture, destination);
    }
};

// Puts a canvas of its own in the camera's place, never looking at the camera's picture.
class CanvasInPlace : public eng::Component, public eng::RenderImageHook {
public:
    eng::RenderTarget canvas{32, 18};
    bool sourceMade = true;

    void OnRenderImage(eng::RenderTarget& source, eng::RenderTarget& destination) override {
        sourceMade = source.IsCreated();
        eng::RenderTarget::Blit(canvas, destination);
    }
    bool ReadsSource() const override { return false; }
};

// A 32 x 18 screen, one world unit a pixel; a red world sprite over the middle, and a blue
// square in the user interface's layer at the bottom-left.
class CameraImageTest : public ::testing::Test {
protected:
    CameraImageTest() : compositor(eng::Compositor::Install(world, 32, 18)) {
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<eng::Camera>().orthographicSize = 9;
        AddSprite(kRed, {-4, -4, 0}, 8, 8, 0);
        AddSprite(kBlue, {-16, -9, 0}, 4, 4, eng::Canvas::kSortingLayer);
    }
    void AddSprite(Colour32 colour, eng::Vec3 at, int w, int h, int layer) {
        auto texture = std::make_shared<eng::Texture>(w, h, colour);
        eng::Object& o = world.CreateObject("sprite");
        o.SetLocalPosition(at);
        o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(texture, {0, 0}, 1)).sortingLayer =
            layer;
    }
    Colour32 Pixel(int x, int y) const { return compositor.Framebuffer().GetPixel(x, y); }
    void Frame() { world.Frame(1.0f / 60); }

    eng::World world;
    eng::Compositor& compositor;
    eng::Object& camera = world.CreateObject("Main Camera");
};

TEST_F(CameraImageTest, TheHookRunsOncePerFrameAndItsImageReplacesTheWorldUnderTheInterface) {
    auto& overlay = camera.AddComponent<Overlay>();
    overlay.picture = std::make_shared<eng::Texture>(32, 18, kGreen);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(overlay.calls, 3);
    EXPECT_EQ(overlay.sourceCentre, kRed) << "the source is the camera's picture of the world";
    EXPECT_EQ(Pixel(16, 9), kGreen) << "the world's sprite is replaced";
    EXPECT_EQ(Pixel(1, 1), kBlue) << "the interface stays above";
    EXPECT_TRUE(compositor.ChangedRect().Empty()) << "an unchanged image redraws nothing";

    overlay.picture->SetPixel(20, 4, kRed);
    overlay.picture->Apply({20, 4, 1, 1});
    Frame();
    EXPECT_EQ(Pixel(20, 4), kRed);
    EXPECT_FALSE(compositor.ChangedRect().Empty());
    // One changed row, grown by the filter's reach and the soft edge on each side.
    EXPECT_LE(compositor.ChangedRect().h, 5) << "only the rows that changed";
}

TEST_F(CameraImageTest, WithTheHookDisabledTheWorldShowsAgain) {
    auto& overlay = camera.AddComponent<Overlay>();
    overlay.picture = std::make_shared<eng::Texture>(32, 18, kGreen);
    Frame();
    overlay.SetEnabled(false);
    Frame();
    EXPECT_EQ(overlay.calls, 1);
    EXPECT_EQ(Pixel(16, 9), kRed);
}

TEST_F(CameraImageTest, AHookOnAnotherObjectIsNotTheCamerasAndNeverRuns) {
    eng::Object& other = world.CreateObject("other");
    auto& overlay = other.AddComponent<Overlay>();
    overlay.picture = std::make_shared<eng::Texture>(32, 18, kGreen);
    Frame();
    EXPECT_EQ(overlay.calls, 0);
    EXPECT_EQ(Pixel(16, 9), kRed);
}

TEST_F(CameraImageTest, AHookThatShowsItsOwnCanvasGetsNoPictureOfTheWorldAndSharesTheCanvas) {
    auto& hook = camera.AddComponent<CanvasInPlace>();
    const eng::TexturePtr canvas = hook.canvas.ColourTexture();
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 32; ++x) canvas->SetPixel(x, y, kGreen);
    canvas->Apply();
    // The canvas is in the world too (as the magic page's raw image is), under the hook.
    eng::Object& shown = world.CreateObject("shown canvas");
    shown.SetLocalPosition({-16, -9, 0});
    shown.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(canvas, {0, 0}, 1));
    Frame();
    EXPECT_FALSE(hook.sourceMade) << "the world is not drawn for a hook that never reads it";
    EXPECT_EQ(Pixel(16, 9), kGreen);
    EXPECT_EQ(Pixel(1, 1), kBlue) << "the interface stays above";

    // Paint on the canvas reaches the screen in the next frame, and only there.
    canvas->SetPixel(20, 12, kRed);
    canvas->Apply({20, 12, 1, 1});
    Frame();
    EXPECT_EQ(Pixel(20, 12), kRed);
    EXPECT_FALSE(compositor.ChangedRect().Empty());
    EXPECT_LE(compositor.ChangedRect().h, 5);
}

}  // namespace
