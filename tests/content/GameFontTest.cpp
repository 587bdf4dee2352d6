/*
 * Checks that the game's font loads, is shared between calls and becomes the default for labels
 * once the game is set up.
 */
#include "content/GameFont.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/GameSetup.h"
#include "engine/core/World.h"
#include "engine/gfx/TextLabel.h"

namespace {

TEST(GameFont, IsBundledAndLoadedOnce) {
    const eng::FontPtr font = Content::GameFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Content::GameFont(), font);
    EXPECT_GT(font->Measure("7", 40).width, 0);
}

TEST(GameFont, SettingUpTheGameMakesItTheLabelsFont) {
    const eng::FontPtr before = eng::TextLabel::DefaultFont();
    // Cleared first, so that only SetUpGame can make the comparison hold; the old font is put back
    // for later tests.
    eng::TextLabel::SetDefaultFont(nullptr);
    eng::World world;
    Content::SetUpGame(world, {320, 180});
    EXPECT_EQ(eng::TextLabel::DefaultFont(), Content::GameFont());
    eng::TextLabel::SetDefaultFont(before);
}

}  // namespace
