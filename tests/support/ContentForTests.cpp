// The tests read the game's content straight from the source folder, whichever folder they
// are run from.

#include "engine/core/ContentPath.h"

namespace {

struct SourceContentFolder {
    SourceContentFolder() { eng::SetContentRoot(COLOURING_SOURCE_DIR "/content"); }
};

const SourceContentFolder kSourceContentFolder;

}  // namespace
