/*
 * Checks how a text label finds its font, turns its text into a texture it keeps, and draws that
 * through the compositor. Each test gets a fresh world with a camera and one label, sets the
 * label's fields, then either calls Rendered() directly or runs frames and reads the framebuffer.
 * The default font is shared by all labels, so the tests that need it absent take it away and put
 * it back afterwards.
 */
#include "engine/gfx/TextLabel.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"

namespace {

using eng::Colour32;

class TextLabelTest : public ::testing::Test {
protected:
    TextLabelTest() : compositor(eng::Compositor::Install(world, 320, 180)) {
        world.CreateObject("camera").AddComponent<eng::Camera>();  // 18 screen pixels per unit
        label = &world.CreateObject("label").AddComponent<eng::TextLabel>();
    }
    // Must stay declared before the compositor: members are initialised in declaration order, and
    // Install is given this world.
    eng::World world;
    eng::Compositor& compositor;
    eng::TextLabel* label;
};

// The tests' default font is the one the program sets (see tests/support).
TEST_F(TextLabelTest, ALabelWithoutAFontOfItsOwnUsesTheDefaultFont) {
    ASSERT_NE(eng::TextLabel::DefaultFont(), nullptr);
    label->text.assign(1, '5');
    EXPECT_NE(label->Rendered(), nullptr);
}

class TextLabelFontTest : public TextLabelTest {
protected:
    TextLabelFontTest() : default_(eng::TextLabel::DefaultFont()) {
        eng::TextLabel::SetDefaultFont(nullptr);
    }
    // Runs even when an ASSERT ends a test early, so later tests still find the default font.
    ~TextLabelFontTest() override { eng::TextLabel::SetDefaultFont(default_); }
    eng::FontPtr default_;
};

TEST_F(TextLabelFontTest, WithoutAnyFontNothingIsDrawnWithOneWarning) {
    label->text.assign(1, '5');
    eng::LogCapture log;
    world.Frame(0.1f);
    // The second frame shows that the warning is not repeated while the font stays missing.
    world.Frame(0.1f);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("text label 'label' has no font")) << log.Lines().front();
    EXPECT_EQ(label->Rendered(), nullptr);
    EXPECT_EQ(compositor.Framebuffer().GetPixel(160, 90), (Colour32{0, 0, 0, 255}));
}

TEST_F(TextLabelFontTest, ItsOwnFontIsUsedWhenThereIsNoDefault) {
    ASSERT_NE(default_, nullptr);
    label->text.assign(1, '5');
    label->font = default_;
    // Holding the pointer keeps this texture alive, so a new one could not pass for it by reusing
    // its address.
    const eng::TexturePtr own = label->Rendered();
    ASSERT_NE(own, nullptr);
    eng::TextLabel::SetDefaultFont(default_);
    EXPECT_EQ(label->Rendered(), own) << "the same font and text: nothing to rasterise again";
    eng::TextLabel::SetDefaultFont(nullptr);
    label->font = nullptr;
    // Capture starts only now, so the one warning counted comes from the Rendered() call below.
    eng::LogCapture log;
    EXPECT_EQ(label->Rendered(), nullptr);
    EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(TextLabelTest, DrawsItsTextAroundItsPositionInItsColour) {
    label->text.assign(1, '8');  // not = "8": GCC 12 warns falsely about it at -O2
    label->fontSize = 20;  // an em of 2 world units, 36 screen pixels
    label->color = {1, 0, 0, 1};
    world.Frame(0.1f);
    EXPECT_EQ(label->RasterPixelSize(), 36);
    const eng::Bounds b = label->WorldBounds();
    EXPECT_LT(b.min.x, 0);
    EXPECT_GT(b.max.x, 0);
    EXPECT_NEAR(b.Center().y, 0, 0.01);
    // Some pixel near the centre is pure label red; nothing far away is.
    int red = 0;
    // A 40 x 40 window around the screen's centre, (160, 90), where the label's origin falls. Only
    // exact red counts, so blended edge pixels are left out.
    for (int y = 70; y < 110; ++y) {
        for (int x = 140; x < 180; ++x)
            red += compositor.Framebuffer().GetPixel(x, y) == Colour32{255, 0, 0, 255};
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(compositor.Framebuffer().GetPixel(10, 10), (Colour32{0, 0, 0, 255}));
}

TEST_F(TextLabelTest, TextureIsKeptUntilTextOrSizeChanges) {
    label->text = "12";
    const eng::TexturePtr first = label->Rendered();
    ASSERT_NE(first, nullptr);
    label->color = {0, 1, 0, 1};
    EXPECT_EQ(label->Rendered(), first) << "recolouring tints, it does not rasterise";
    label->text = "13";
    const eng::TexturePtr second = label->Rendered();
    EXPECT_NE(second, first);
    // The text stays "13", so only the size can account for another texture.
    label->fontSize = 30;
    EXPECT_NE(label->Rendered(), second);
}

TEST_F(TextLabelTest, NonPositiveFontSizeDrawsNothingWithOneWarning) {
    label->text.assign(1, '3');
    label->fontSize = 0;
    eng::LogCapture log;
    world.Frame(0.1f);
    world.Frame(0.1f);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(label->Rendered(), nullptr);
}

}  // namespace
