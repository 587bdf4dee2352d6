/*
 * Loads the font on the first call, keeping even a null result.
 */
#include "content/GameFont.h"

#include "engine/core/ContentPath.h"

namespace Content {

eng::FontPtr GameFont() {
    static const eng::FontPtr font = eng::Font::Load(eng::ContentPath(kGameFontFile));
    return font;
}

}  // namespace Content
