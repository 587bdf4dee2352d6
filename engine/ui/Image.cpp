/*
 * Works out where a sprite's quad lies in the world: UiQuad maps the unit square onto the owner's
 * rectangle, and GetQuad adds the texture and, if asked, narrows the quad to the sprite's shape.
 */
#include "engine/ui/Image.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace eng {

Image::Image() {
    sortingLayer = Canvas::kSortingLayer;
}

const SpritePtr& Image::WhiteSprite() {
    static const SpritePtr white =
        Sprite::Create(std::make_shared<Texture>(4, 4, Colour32{255, 255, 255, 255}));
    return white;
}

Affine2 UiQuad(const Object& owner, float defaultSize) {
    return UiQuad(owner, UiRect::Of(owner), defaultSize);
}

Affine2 UiQuad(const Object& owner, const UiRect* rect, float defaultSize) {
    Vec2 lo{-defaultSize / 2, -defaultSize / 2}, size{defaultSize, defaultSize};
    if (rect) {
        lo = rect->LocalMin();
        size = rect->Size();
    }
    // Read from the right: the unit square is scaled to size and moved to lo, then the owner's
    // transform takes it into the world.
    return owner.WorldMatrix() * Affine2{size.x, 0, 0, size.y, lo.x, lo.y};
}

const UiRect* Image::Rect() {
    if (!rect_) rect_ = UiRect::Of(Owner());
    return rect_;
}

bool Image::GetQuad(DrawQuad& quad) {
    const SpritePtr& s = sprite ? sprite : WhiteSprite();
    if (!s->texture || s->rect.Empty()) return false;
    quad.texture = s->texture;
    quad.source = s->rect;
    const UiRect* rect = Rect();
    quad.toWorld = UiQuad(Owner(), rect, 100);
    if (preserveAspect && rect && rect->width > 0 && rect->height > 0) {
        // Shrink one side so the sprite keeps its shape, centred in the rectangle.
        const float spriteAspect = static_cast<float>(s->rect.w) / s->rect.h;
        const float rectAspect = rect->width / rect->height;
        float sx = 1, sy = 1;
        // A square sprite in a 200 x 100 rectangle has aspects 1 and 2, so sx = 0.5 and the offset
        // 0.25 leaves a quarter of the width free on each side.
        if (spriteAspect > rectAspect) {
            sy = rectAspect / spriteAspect;
        } else {
            sx = spriteAspect / rectAspect;
        }
        quad.toWorld = quad.toWorld * Affine2{sx, 0, 0, sy, (1 - sx) / 2, (1 - sy) / 2};
    }
    return true;
}

}  // namespace eng
