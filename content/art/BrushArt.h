#pragma once
// The paintbrush that follows the child's finger in free painting, drawn by code: a red
// wooden handle, a silver ferrule and a soft tip wet with blue paint, lying on the diagonal
// with its tip at the lower left. Built on first use and shared after (treat it as read-only).

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"

namespace Content::Art {

inline constexpr int kPaintBrushSize = 128;
// Where the tip of the bristles lies, across the picture (0..1 from the lower left): the
// sprite's pivot, so the brush touches the paper where it paints.
inline constexpr eng::Vec2 kPaintBrushTip{14.0f / kPaintBrushSize, 14.0f / kPaintBrushSize};

eng::TexturePtr PaintBrush();

}  // namespace Content::Art
