#pragma once
// One image of every picture in the content folder's "pictures", finished (fills and outline),
// in file-name order, three to a row: for looking the drawings over.

#include "engine/gfx/Texture.h"

namespace Content {

eng::TexturePtr BuildPictureContactSheet(int cell = 400);

}  // namespace Content
