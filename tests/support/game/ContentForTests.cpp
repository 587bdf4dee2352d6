// The tests read the game's content straight from the source folder, whichever folder they
// are run from, and their labels use the game's font, as in the game.

#include <gtest/gtest.h>

#include "content/GameFont.h"
#include "engine/core/ContentPath.h"
#include "engine/gfx/TextLabel.h"

namespace {

struct SourceContentFolder {
    SourceContentFolder() { eng::SetContentRoot(COLOURING_SOURCE_DIR "/content"); }
};

const SourceContentFolder kSourceContentFolder;

class GameFontForLabels : public ::testing::Environment {
public:
    void SetUp() override { eng::TextLabel::SetDefaultFont(Content::GameFont()); }
};

::testing::Environment* const kGameFontForLabels =
    ::testing::AddGlobalTestEnvironment(new GameFontForLabels);

}  // namespace
