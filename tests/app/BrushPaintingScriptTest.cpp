// Plays tests/scripts/brush_painting.script through the game program, headless: from the menu
// into the first brush picture, a pencil stroke on the house wall and a pattern stroke across
// the sky, then looks at the screenshots and the canvas it saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::PixelAt;
using testsupport::RunGameIn;

// Canvas pixels with some paint on them, in a box of canvas pixels (rows from the bottom).
int PaintedIn(const eng::Texture& canvas, int left, int bottom, int right, int top) {
    int painted = 0;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) painted += canvas.GetPixel(x, y).a > 64;
    }
    return painted;
}

TEST(BrushPaintingScript, PaintsThreeToolsAtTwoSizesInsideTheirPieces) {
    testsupport::TempFolder folder;
    const std::string script = testsupport::ScriptPath("brush_painting.script");
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + script), 0)
        << "see " << (folder.Path() / "log.txt");

    auto read = [&](const char* name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    auto start = read("brush_0_start.png"), pencil = read("brush_1_pencil.png"),
         wall = read("brush_2_wall.png"), sky = read("brush_3_sky.png"),
         tree = read("brush_4_tree.png");
    auto canvas = read("brush_canvas.png");
    ASSERT_TRUE(start && pencil && wall && sky && tree && canvas);

    for (const auto* shot : {start.get(), pencil.get()}) {
        const eng::Colour32 paper = PixelAt(*shot, 332, 500);
        EXPECT_GT(std::min({paper.r, paper.g, paper.b}), 235) << "white paper, nothing painted";
    }
    EXPECT_NE(PixelAt(*wall, 332, 500), PixelAt(*pencil, 332, 500)) << "the wall stroke shows";
    EXPECT_NE(PixelAt(*sky, 210, 365), PixelAt(*wall, 210, 365)) << "the sky stroke shows";
    EXPECT_NE(PixelAt(*tree, 610, 370), PixelAt(*sky, 610, 370)) << "the tree stroke shows";

    ASSERT_EQ(canvas->Width(), 1024);
    ASSERT_EQ(canvas->Height(), 1024);
    // The wall stroke runs from canvas pixel (292, 355) to (407, 248) at radius 8, the sky
    // stroke from (60, 657) to (203, 426) at radius 20, the tree stroke from about (778, 533)
    // to (902, 533) at radius 25; the rest of the canvas stays clear.
    const int wallPixels = PaintedIn(*canvas, 270, 230, 430, 375);
    const int skyPixels = PaintedIn(*canvas, 30, 396, 240, 690);
    const int treePixels = PaintedIn(*canvas, 740, 480, 940, 590);
    EXPECT_GT(wallPixels, 500);
    EXPECT_GT(skyPixels, 2000);
    EXPECT_GT(treePixels, 4000) << "the large brush";
    EXPECT_EQ(PaintedIn(*canvas, 0, 0, 1023, 1023), wallPixels + skyPixels + treePixels)
        << "nothing painted outside the three strokes";
}

}  // namespace
