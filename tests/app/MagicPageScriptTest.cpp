// Plays tests/scripts/magic_page.script through the game program, headless: from the menu's
// wand card onto the magic page, a yellow and a pink stroke, two strokes with the wand that
// reveal the hidden picture, a larger window and a stroke in it, and home; then reads the
// screenshots and the canvases it saved after each step.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::Colour32;
using testsupport::PixelAt;

constexpr Colour32 kYellow{255, 214, 60, 255}, kPink{255, 105, 180, 255};

// The wand card's face, lit and shaded.
bool Purple(Colour32 c) {
    return c.b > 180 && c.r > 110 && c.r < 180 && c.g < 140;
}

bool Dark(Colour32 c) {
    return c.r < 90 && c.g < 90 && c.b > 60 && c.b < 140;
}

TEST(MagicPageScript, PaintsRevealsTheHiddenPictureKeepsTheCanvasThroughAResizeAndLeaves) {
    testsupport::TempFolder folder;
    ASSERT_EQ(testsupport::RunGameIn(folder.Path(),
                                     "--script " + testsupport::ScriptPath("magic_page.script")),
              0)
        << "see " << (folder.Path() / "log.txt");
    auto read = [&](const std::string& name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    std::shared_ptr<eng::Texture> canvas[7];
    for (int i : {1, 2, 3, 4, 6}) {
        canvas[i] = read("magic_" + std::to_string(i) + "_canvas.png");
        ASSERT_TRUE(canvas[i]);
        EXPECT_EQ(canvas[i]->Width(), 1280) << "the canvas keeps its first size";
        EXPECT_EQ(canvas[i]->Height(), 720);
    }
    auto menu = read("magic_0_menu.png"), page = read("magic_1_page.png"),
         reveal = read("magic_4_reveal.png"), resized = read("magic_5_resized.png");
    ASSERT_TRUE(menu && page && reveal && resized);

    // The fifth card, a purple one with the wand, sits at the right of the menu.
    EXPECT_TRUE(Purple(PixelAt(*menu, 1040, 480)));

    // The page starts as the dark frost; the canvas shows where the camera's picture would be.
    EXPECT_TRUE(Dark(canvas[1]->GetPixel(200, 650)));
    EXPECT_EQ(PixelAt(*page, 200, 70), canvas[1]->GetPixel(200, 650));

    // The yellow stroke along screen row 260 to 300 (canvas rows from the bottom).
    EXPECT_EQ(canvas[2]->GetPixel(500, 720 - 280), kYellow);
    EXPECT_TRUE(Dark(canvas[2]->GetPixel(500, 720 - 380))) << "nothing painted below it";
    EXPECT_EQ(canvas[3]->GetPixel(500, 720 - 440), kPink);
    EXPECT_EQ(canvas[3]->GetPixel(500, 720 - 280), kYellow) << "the yellow stays";

    // The wand's strokes show the hidden picture: bright, neither brush colour, where the
    // frost was.
    const Colour32 revealed = canvas[4]->GetPixel(640, 720 - 345);
    EXPECT_TRUE(Dark(canvas[3]->GetPixel(640, 720 - 345)));
    EXPECT_FALSE(Dark(revealed));
    EXPECT_NE(revealed, kYellow);
    EXPECT_NE(revealed, kPink);
    EXPECT_EQ(canvas[4]->GetPixel(200, 650), canvas[3]->GetPixel(200, 650)) << "only the strokes";
    EXPECT_EQ(PixelAt(*reveal, 640, 345), revealed);

    // The interface stays above the canvas: the toolbars in their own colour, every frame.
    EXPECT_EQ(PixelAt(*page, 60, 460), (Colour32{120, 92, 184, 255}));
    EXPECT_EQ(PixelAt(*reveal, 60, 460), (Colour32{120, 92, 184, 255}));
    EXPECT_EQ(PixelAt(*page, 150, 700), PixelAt(*reveal, 150, 700));

    // In the larger window the canvas is stretched over it and painted at the pointer's pixels.
    EXPECT_EQ(resized->Width(), 1600);
    EXPECT_EQ(resized->Height(), 900);
    EXPECT_EQ(canvas[6]->GetPixel(1000, 900 - 610), kPink);
    EXPECT_TRUE(Dark(canvas[4]->GetPixel(1000, 900 - 610)));

    // The slider's drag reached the brush, one line per change.
    std::ifstream log(folder.Path() / "log.txt");
    int sizeChanges = 0;
    for (std::string line; std::getline(log, line);) sizeChanges += line == "OnBrushSizeChanged";
    EXPECT_GE(sizeChanges, 2);
    const int wide = [&] {
        int painted = 0;
        for (int y = 200; y < 400; ++y) painted += canvas[6]->GetPixel(1000, y) == kPink;
        return painted;
    }();
    EXPECT_GT(wide, 45) << "the stroke after the drag is wider than the first ones (40)";

    auto home = read("magic_7_menu.png");
    ASSERT_TRUE(home);
    EXPECT_TRUE(Purple(PixelAt(*home, 1300, 600))) << "back on the menu, in the larger window";
}

}  // namespace
