#pragma once
// The magic page hides the game's finished pictures, the next one each visit. The page for
// the coming visit is made in small steps (its picture a shape at a time, then the page in
// bands), so the loading page, or the page being played, can make it ahead of the build.

#include "engine/gfx/Texture.h"

namespace Content::HiddenPictures {

// The page the coming visit shows (its pixels made in bands, on first use at the latest).
eng::TexturePtr Upcoming();
// The coming visit's page, for the page being built; the next picture becomes the upcoming.
eng::TexturePtr Take();

// The coming page's picture, drawn a shape a step before the page's first band needs it.
int PictureStepsLeft();
void DrawPictureStep();

}  // namespace Content::HiddenPictures
