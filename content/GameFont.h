#pragma once
// The game's one typeface, Andika Bold (SIL Open Font License, beside it in the content
// folder), used by every label that has no font of its own.

#include "engine/gfx/Font.h"

namespace Content {

inline constexpr const char* kGameFontFile = "fonts/Andika-Bold.ttf";  // in the content folder

// Loaded from the content folder on first use and kept. Null, with one error naming the
// file, when it is missing or damaged; labels then draw nothing.
eng::FontPtr GameFont();

}  // namespace Content
