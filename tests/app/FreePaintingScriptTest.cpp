// Plays tests/scripts/free_painting.script through the game program, headless: from the menu
// into free painting, strokes with the crayon, the pencil, the large brush, a pattern and the
// eraser, a clean board and back to the menu; then reads the screenshots and the canvases it
// saved after each step.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/art/PaletteColours.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::Colour32;
using testsupport::PixelAt;

// Canvas pixels with some paint on them in a box (rows from the bottom, as the canvas has them).
int PaintedIn(const eng::Texture& canvas, int left, int bottom, int right, int top) {
    int painted = 0;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) painted += canvas.GetPixel(x, y).a > 0;
    }
    return painted;
}
int PaintedRowsInColumn(const eng::Texture& canvas, int x, int bottom, int top) {
    return PaintedIn(canvas, x, bottom, x, top);
}
bool SameIn(const eng::Texture& a, const eng::Texture& b, int left, int bottom, int right,
            int top) {
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
        }
    }
    return true;
}

TEST(FreePaintingScript, PaintsFiveToolsAtTwoSizesThenCleansTheBoardAndLeaves) {
    testsupport::TempFolder folder;
    const std::string script = testsupport::ScriptPath("free_painting.script");
    ASSERT_EQ(testsupport::RunGameIn(folder.Path(), "--script " + script), 0)
        << "see " << (folder.Path() / "log.txt");
    auto read = [&](const std::string& name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    const char* steps[] = {"0", "1", "2", "3", "4", "5", "6"};
    std::shared_ptr<eng::Texture> canvas[7];
    for (int i = 0; i < 7; ++i) {
        canvas[i] = read(std::string("free_") + steps[i] + "_canvas.png");
        ASSERT_TRUE(canvas[i]);
        ASSERT_EQ(canvas[i]->Width(), 950);
        ASSERT_EQ(canvas[i]->Height(), 750);
    }
    auto start = read("free_0_start.png"), crayon = read("free_1_crayon.png"),
         brush = read("free_3_brush.png"), menu = read("free_7_menu.png");
    ASSERT_TRUE(start && crayon && brush && menu);

    EXPECT_EQ(PaintedIn(*canvas[0], 0, 0, 949, 749), 0) << "a blank board";

    // The crayon stroke runs from about canvas pixel (98, 636) to (454, 571) at radius 20.
    const int crayonPixels = PaintedIn(*canvas[1], 60, 530, 500, 680);
    EXPECT_GT(crayonPixels, 8000);
    EXPECT_EQ(PaintedIn(*canvas[1], 0, 0, 949, 749), crayonPixels) << "nothing else painted";
    EXPECT_NE(PixelAt(*crayon, 280, 240), PixelAt(*start, 280, 240)) << "the stroke shows";

    // The pencil at radius 8 along row 442; the crayon stroke stays as it was.
    const int pencilRows = PaintedRowsInColumn(*canvas[2], 300, 400, 480);
    EXPECT_GE(pencilRows, 14);
    EXPECT_LE(pencilRows, 18);
    EXPECT_TRUE(SameIn(*canvas[1], *canvas[2], 60, 530, 500, 680));

    // The large brush at radius 25 along row 265, in the plain default brush colour.
    const int brushRows = PaintedRowsInColumn(*canvas[3], 600, 200, 330);
    EXPECT_GE(brushRows, 48);
    EXPECT_LE(brushRows, 52);
    const Colour32 paint = Content::Art::BrushPalette()[4].colour;
    EXPECT_EQ(canvas[3]->GetPixel(600, 265), (Colour32{paint.r, paint.g, paint.b, 255}));
    EXPECT_NE(PixelAt(*brush, 420, 450), PixelAt(*start, 420, 450));

    // The pattern from about (213, 87) to (777, 152): its own pixels, many colours.
    EXPECT_GT(PaintedIn(*canvas[4], 180, 50, 810, 190), 8000);
    std::set<std::uint32_t> colours;
    for (int x = 300; x < 700; x += 7) {
        const Colour32 c = canvas[4]->GetPixel(x, 120);
        colours.insert(c.r | (c.g << 8) | (c.b << 16) | (std::uint32_t(c.a) << 24));
    }
    EXPECT_GT(colours.size(), 3u);

    // The eraser crosses the brush stroke at column 534 in its own opaque colour.
    const Colour32 eraser = Content::Art::EraserColour();
    EXPECT_EQ(canvas[4]->GetPixel(534, 265), (Colour32{paint.r, paint.g, paint.b, 255}));
    EXPECT_EQ(canvas[5]->GetPixel(534, 265), (Colour32{eraser.r, eraser.g, eraser.b, 255}));
    EXPECT_EQ(canvas[5]->GetPixel(700, 265), canvas[4]->GetPixel(700, 265));

    // The clean board.
    EXPECT_EQ(PaintedIn(*canvas[6], 0, 0, 949, 749), 0);
    EXPECT_NE(PixelAt(*menu, 420, 450), PixelAt(*brush, 420, 450)) << "the menu, not the board";
}

}  // namespace
