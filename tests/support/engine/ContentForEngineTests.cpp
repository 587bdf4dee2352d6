// The engine's tests read their fixtures from the game's content folder in the source tree,
// whichever folder they run from; labels that have no font of their own use the game's
// typeface, loaded here straight from its file, since the engine's tests do not link the game.

#include <gtest/gtest.h>

#include "engine/core/ContentPath.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/TextLabel.h"

namespace {

struct SourceContentFolder {
    SourceContentFolder() { eng::SetContentRoot(COLOURING_SOURCE_DIR "/content"); }
};

const SourceContentFolder kSourceContentFolder;

class FontForLabels : public ::testing::Environment {
public:
    void SetUp() override {
        eng::TextLabel::SetDefaultFont(eng::Font::Load(eng::ContentPath("fonts/Andika-Bold.ttf")));
    }
};

::testing::Environment* const kFontForLabels =
    ::testing::AddGlobalTestEnvironment(new FontForLabels);

}  // namespace
