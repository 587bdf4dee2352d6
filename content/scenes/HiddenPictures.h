#pragma once
// The magic page hides the game's finished pictures, the next one each visit. The page for
// the coming visit is made in bands, so the loading page can make it ahead of the build.

#include "engine/gfx/Texture.h"

namespace Content::HiddenPictures {

// The page the coming visit shows (its pixels made in bands, on first use at the latest).
eng::TexturePtr Upcoming();
// The coming visit's page, for the page being built; the next picture becomes the upcoming.
eng::TexturePtr Take();

}  // namespace Content::HiddenPictures
