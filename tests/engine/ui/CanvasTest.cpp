/*
 * Builds small interfaces on the fixture's canvas, runs frames and reads back positions, world
 * bounds or framebuffer pixels. The expected numbers rest on the fixture's scale: the canvas
 * centre is screen (640, 360) and 720 reference pixels fill 10 world units. Drawing and following
 * the camera happen in Frame(), so the checks come after it.
 */
#include "engine/ui/Canvas.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using eng::Colour32;

using CanvasTest = UiFixture;

TEST_F(CanvasTest, SitsOnTheCameraNearerThanTheWorldAtReferenceScale) {
    Frame();
    EXPECT_EQ(canvas->Position(), (eng::Vec3{0, 0, -1}));
    EXPECT_FLOAT_EQ(canvas->LossyScale().x, 10.0f / 720);
    // The next frame takes up the camera's new x and y but leaves the canvas at z -1, nine units
    // in front of it.
    eng::Camera::Main(world)->Owner().SetLocalPosition({3, 2, -10});
    Frame();
    EXPECT_EQ(canvas->Position(), (eng::Vec3{3, 2, -1}));
}

TEST_F(CanvasTest, ImageCoversItsRectInReferencePixelsAboveTheWorld) {
    // A world sprite under the image: the UI draws over it whatever its order.
    auto worldTex = std::make_shared<eng::Texture>(4, 4, Colour32{0, 0, 255, 255});
    auto& behind =
        world.CreateObject("world sprite")
            .AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(worldTex, {0.5f, 0.5f}, 1));
    behind.sortingOrder = 100;
    eng::Object& o = AddRect("image", {0, 0}, {100, 50});
    auto& image = o.AddComponent<eng::Image>();
    image.color = {1, 0, 0, 1};
    Frame();
    const eng::Texture& fb = compositor.Framebuffer();
    const Colour32 red{255, 0, 0, 255};
    // 100 x 50 around (640, 360) covers x 590..689 and y 335..384. These are its first and last
    // pixels, and the blue checks sit one pixel further out.
    EXPECT_EQ(fb.GetPixel(590, 335), red);
    EXPECT_EQ(fb.GetPixel(689, 384), red);
    const Colour32 blue{0, 0, 255, 255};  // the world sprite, wherever the image is not
    EXPECT_EQ(fb.GetPixel(589, 335), blue);
    EXPECT_EQ(fb.GetPixel(690, 384), blue);
    EXPECT_EQ(fb.GetPixel(640, 385), blue);
}

TEST_F(CanvasTest, PreserveAspectFitsTheSpriteInsideItsRect) {
    auto tex = std::make_shared<eng::Texture>(2, 1, Colour32{0, 255, 0, 255});
    eng::Object& o = AddRect("image", {0, 0}, {100, 100});
    auto& image = o.AddComponent<eng::Image>(eng::Sprite::Create(tex));
    image.preserveAspect = true;
    Frame();
    const eng::Bounds b = image.WorldBounds();
    // One world unit is 720 / 10 = 72 pixels. The 2:1 sprite keeps the full width of 100 and takes
    // half the height.
    EXPECT_NEAR(b.Size().x * 72, 100, 1e-3);
    EXPECT_NEAR(b.Size().y * 72, 50, 1e-3);
    EXPECT_NEAR(b.Center().y, 0, 1e-4);
}

TEST_F(CanvasTest, RawImageShowsTheWholeTexture) {
    auto tex = std::make_shared<eng::Texture>(
        2, 1, std::vector<Colour32>{{255, 0, 0, 255}, {0, 0, 255, 255}});
    eng::Object& o = AddRect("raw", {0, 0}, {40, 20});
    o.AddComponent<eng::RawImage>(tex);
    Frame();
    // The raw image spans x 620..660 with one texel to each half, so both samples stay clear of
    // the seam at 640.
    EXPECT_EQ(compositor.Framebuffer().GetPixel(625, 360), (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(compositor.Framebuffer().GetPixel(655, 360), (Colour32{0, 0, 255, 255}));
}

TEST_F(CanvasTest, IdleInterfaceRedrawsNothing) {
    world.BeginBuild();
    AddRect("button", {-300, 0}, {200, 80}).AddComponent<eng::Image>();
    world.FindByName("button")->AddComponent<eng::Button>();
    AddRect("slider", {300, 0}, {200, 20}).AddComponent<eng::Slider>().SetValue(0.5f);
    eng::Object& view = AddRect("view", {0, -200}, {200, 100});
    eng::Object& content = AddRect("content", {0, 0}, {200, 300}, &view);
    view.AddComponent<eng::ScrollRect>().content = &content;
    AddRect("title", {0, 250}, {400, 60}).AddComponent<eng::UiText>().text = "Colours";
    world.EndBuild();
    // The first frame draws the new objects; only the second can show that nothing changes any
    // more.
    Frame();
    Frame();
    EXPECT_TRUE(compositor.ChangedRect().Empty());
}

}  // namespace
