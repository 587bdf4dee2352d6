/*
 * Describes the sprite as a unit square carried into the world by its owner's matrix.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/core/Object.h"

namespace eng {

bool SpriteRenderer::GetQuad(DrawQuad& quad) {
    if (!sprite || !sprite->texture || sprite->rect.Empty()) return false;
    const Vec2 size = sprite->WorldSize();
    quad.texture = sprite->texture;
    quad.source = sprite->rect;
    // With size 2 x 1 and a centred pivot, corner 0,0 goes to -1,-0.5 before the owner's matrix.
    quad.toWorld =
        Owner().WorldMatrix() *
        Affine2{size.x, 0, 0, size.y, -sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    return true;
}

}  // namespace eng
