#pragma once
// The magic page's pictures, drawn by code: a magic wand with a shining star and sparkles
// (the menu card and the reveal button need no words), and the hidden-picture page that a
// finished picture of the game is laid on. Built on first use and shared after.

#include <functional>
#include <vector>

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kMagicWandSize = 192;

// The magic page's paints: bright colours that glow on its dark frost.
const std::vector<eng::Colour32>& MagicPaintColours();

// A wand slanting up to the right, a gold star at its tip, little sparkles around it.
eng::TexturePtr MagicWand();

// A round golden glow that fades out to its edge, kMagicWandSize square: behind the wand
// while it reveals.
eng::TexturePtr WandGlow();

// A soft, starry sky of `width` x `height` with the picture that `picture` gives centred on
// it at `pictureSide` pixels square: the hidden picture the magic page reveals. Made in
// bands of rows (the picture is asked for with the first band), so a loading page can make
// it ahead.
eng::TexturePtr HiddenPicturePage(std::function<eng::TexturePtr()> picture, int width,
                                  int height, int pictureSide);

}  // namespace Content::Art
