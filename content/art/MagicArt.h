#pragma once
// The magic page's pictures, drawn by code: a magic wand with a shining star and sparkles
// (the menu card and the reveal button need no words), and the hidden-picture page that a
// finished picture of the game is laid on. Built on first use and shared after.

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kMagicWandSize = 192;

// A wand slanting up to the right, a gold star at its tip, little sparkles around it.
eng::TexturePtr MagicWand();

// A round golden glow that fades out to its edge, kMagicWandSize square: behind the wand
// while it reveals.
eng::TexturePtr WandGlow();

// A soft, starry night-blue sheet of `width` x `height` with `picture` centred on it at
// `pictureSide` pixels square: the hidden picture the magic page reveals.
eng::TexturePtr HiddenPicturePage(const eng::Texture& picture, int width, int height,
                                  int pictureSide);

}  // namespace Content::Art
