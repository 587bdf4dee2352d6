// Plays tests/scripts/undo.script through the game program, headless: three strokes on the
// free board and two presses of the undo button leave the board exactly as the first stroke
// left it, on the canvas and on the screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"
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

TEST(UndoScript, TwoUndosLeaveTheFirstStroke) {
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
}

}  // namespace
