#pragma once
// The texture a painting canvas paints into, made when the canvas is created: `width` x
// `height` transparent pixels, named after the canvas's object, shown by the canvas's sprite
// renderer (when it has one) through a sprite of the whole texture, pivot in the middle; and
// the clearing image a wipe copies, every pixel the reset colour.

#include <vector>

#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace Paint {

eng::TexturePtr MakeCanvasTexture(const eng::Object& canvas, eng::SpriteRenderer* shownBy,
                                  int width, int height, float pixelsPerUnit, ColourF reset,
                                  std::vector<Colour32>& clearing);

}  // namespace Paint
