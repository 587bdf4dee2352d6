// Plays colour by number through the program itself, from the menu to the victory panel by
// tapping swatches and the numbers on the regions, and looks at the screenshots it took.

#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Png.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::PixelAt;
using testsupport::RunGameIn;

TEST(ColourByNumberScript, FromTheMenuNumberByNumberToTheVictoryPanel) {
    testsupport::TempFolder folder;
    const std::string script = testsupport::ScriptPath("colour_by_number.script");
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + script), 0)
        << "see " << (folder.Path() / "log.txt");

    auto shot = [&](const char* name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    auto start = shot("01_start.png"), half = shot("02_half.png"), victory = shot("03_victory.png");
    ASSERT_TRUE(start && half && victory);

    const eng::Colour32 white{255, 255, 255, 255};
    EXPECT_EQ(PixelAt(*start, 470, 300), white) << "the sun starts uncoloured";
    EXPECT_EQ(PixelAt(*start, 640, 600), white) << "so does the back hill";
    const eng::Colour32 sun = PixelAt(*half, 470, 300);
    EXPECT_GT(sun.r, 180);
    EXPECT_GT(sun.g, 150);
    EXPECT_LT(sun.b, 110) << "a yellow crayon sun";
    const eng::Colour32 hill = PixelAt(*half, 640, 600);
    EXPECT_GT(hill.g, hill.r);
    EXPECT_GT(hill.g, hill.b) << "a green hill";
    EXPECT_EQ(PixelAt(*half, 230, 230), white) << "the clouds are still to do";
    const eng::Colour32 star = PixelAt(*victory, 640, 300);
    EXPECT_GT(star.r, 220);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 100) << "the victory star";
}

}  // namespace
