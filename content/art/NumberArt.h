#pragma once
// The pictures of colour by number, drawn by code: the round badge a swatch's number sits on,
// and the victory picture, a beaming gold star among confetti that needs no words. Built on
// first use and shared after (treat them as read-only).

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kNumberBadgeSize = 64;
inline constexpr int kVictoryPictureSize = 256;

// A white disc with a dark ring, kNumberBadgeSize square.
eng::TexturePtr NumberBadge();

// A smiling gold star with sparkles and confetti, kVictoryPictureSize square.
eng::TexturePtr VictoryPicture();

}  // namespace Content::Art
