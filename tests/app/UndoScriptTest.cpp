// Plays tests/scripts/undo.script through the game program, headless: three strokes on the
// free board and two presses of the undo button leave the board exactly as the first stroke
// left it, on the canvas and on the screen; the star then keeps that picture, and the gallery
// shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
#include "game/shell/GalleryFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::PixelAt;
using testsupport::RunGameIn;

bool SamePixels(const eng::Texture& a, const eng::Texture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
        }
    }
    return true;
}

TEST(UndoScript, TwoUndosLeaveTheFirstStrokeWhichTheStarKeeps) {
    testsupport::TempFolder folder;
    const std::string script = testsupport::ScriptPath("undo.script");
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + script), 0)
        << "see " << (folder.Path() / "log.txt");

    auto read = [&](const char* name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    auto first = read("undo_1_first.png"), three = read("undo_2_three.png"),
         undone = read("undo_3_undone.png"), screen = read("undo_4_screen.png");
    ASSERT_TRUE(first && three && undone && screen);
    EXPECT_FALSE(SamePixels(*three, *first)) << "the second and third strokes painted";
    EXPECT_TRUE(SamePixels(*undone, *first)) << "two undos take back exactly those two";
    // On the screen: the first stroke still shows, the third (across the lower board) is gone.
    const eng::Colour32 firstStroke = PixelAt(*screen, 420, 275);
    const eng::Colour32 thirdStroke = PixelAt(*screen, 420, 410);
    EXPECT_LT(firstStroke.r + firstStroke.g + firstStroke.b, 3 * 230) << "paint";
    EXPECT_GT(thirdStroke.r + thirdStroke.g + thirdStroke.b, 3 * 230) << "bare paper";

    // Kept before and after the undos, newest first: the later picture lost the two strokes.
    Paint::GalleryFolder gallery(folder.Path() / "gallery");
    const std::vector<std::string> kept = gallery.List();
    ASSERT_EQ(kept.size(), 2u);
    const eng::TexturePtr afterUndos = gallery.LoadPicture(kept[0]);
    const eng::TexturePtr threeStrokes = gallery.LoadPicture(kept[1]);
    ASSERT_TRUE(afterUndos && threeStrokes);
    auto paint = [](const eng::Texture& t) {  // strongly coloured pixels; the frame is green
        int painted = 0;
        for (const eng::Colour32& c : t.Pixels()) {
            const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            painted += high - low > 100 && !(c.g > c.r && c.g > c.b);
        }
        return painted;
    };
    EXPECT_GT(paint(*afterUndos), 1000) << "the first stroke is kept";
    EXPECT_LT(paint(*afterUndos), paint(*threeStrokes) * 2 / 3) << "the undone strokes are not";
    ASSERT_TRUE(read("undo_5_gallery.png"));
}

}  // namespace
