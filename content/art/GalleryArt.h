#pragma once
// The gallery's pictures, drawn by code like the rest of the interface: the keep button (a
// white star on a round gold button), the gallery card's framed painting, the sparkle that
// greets a kept picture, the picture for a keep that failed, the bin that deletes, and the
// look of a thumbnail still on its way. Transparent backgrounds, dark cartoon outlines;
// built on first use and shared after (treat them as read-only).

#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kGalleryCardWidth = 200;
inline constexpr int kGalleryCardHeight = 160;
inline constexpr int kSparkleSize = 256;
inline constexpr int kKeepFailedWidth = 240;
inline constexpr int kKeepFailedHeight = 200;

// A round button of kIconButtonSize with a big white star: keep this picture.
eng::TexturePtr KeepButton();
// A round red button of kIconButtonSize with a white bin: delete this picture.
eng::TexturePtr BinButton();
// A gold picture frame around a little painting (sky, sun, hill and a flower).
eng::TexturePtr GalleryCardPicture();
// An empty gold frame, for a gallery with nothing kept yet.
eng::TexturePtr EmptyFrame();
// Gold and white twinkles in a ring, to turn behind a kept picture.
eng::TexturePtr Sparkle();
// A grey frame with a sad cloud inside and a red cross on a badge: the picture was not kept.
eng::TexturePtr KeepFailed();
// A pale rounded tile with a faint frame: a thumbnail not read yet.
eng::TexturePtr WaitingThumbnail();

}  // namespace Content::Art
