// Plays tap colouring through the program itself, from the menu to the next picture, and
// looks at the screenshots it took.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/gfx/Png.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::PixelAt;
using testsupport::RunGameIn;

TEST(TapColouringScript, FromTheMenuThroughThreeToolsToTheNextPicture) {
    testsupport::TempFolder folder;
    const std::string script = testsupport::ScriptPath("tap_colouring.script");
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + script), 0)
        << "see " << (folder.Path() / "log.txt");

    // Uses EXPECT because ASSERT cannot return from a lambda that yields a value; the ASSERT after
    // the reads stops the test before a null texture is used, once every unreadable screenshot has
    // been named.
    auto shot = [&](const char* name) {
        auto texture = eng::ReadPng(folder.Path() / name);
        EXPECT_TRUE(texture) << name;
        return texture;
    };
    auto fish = shot("01_fish.png"), crayon = shot("02_crayon.png"),
         glitter = shot("03_glitter.png"), pattern = shot("04_pattern.png"),
         next = shot("05_next.png");
    ASSERT_TRUE(fish && crayon && glitter && pattern && next);

    const eng::Colour32 white{255, 255, 255, 255};
    EXPECT_EQ(PixelAt(*fish, 340, 410), white) << "the picture starts uncoloured";
    const eng::Colour32 body = PixelAt(*crayon, 340, 410);
    // Yellow means strong red and green with weak blue; the loose bounds leave room for the
    // crayon's texture.
    EXPECT_GT(body.r, 150);
    EXPECT_GT(body.g, 120);
    EXPECT_LT(body.b, 120) << "yellow crayon";
    EXPECT_NE(PixelAt(*glitter, 250, 520), PixelAt(*crayon, 250, 520)) << "the water glitters";
    EXPECT_NE(PixelAt(*pattern, 620, 330), PixelAt(*glitter, 620, 330)) << "the tail patterned";
    EXPECT_NE(PixelAt(*next, 340, 410), body) << "the next picture starts uncoloured";
    int differing = 0;
    // Samples every fourth pixel of the picture area: 150 rows by 148 columns, 22200 points. Over
    // 1000 must differ, about one in twenty, since two pictures can share much of their white.
    for (int y = 60; y < 660; y += 4) {
        for (int x = 130; x < 720; x += 4)
            differing += PixelAt(*next, x, y) != PixelAt(*fish, x, y);
    }
    EXPECT_GT(differing, 1000) << "the next picture is another one";
}

}  // namespace
