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
    Vec2 lo{-defaultSize / 2, -defaultSize / 2}, size{defaultSize, defaultSize};
    if (const auto* rect = UiRect::Of(owner)) {
        lo = rect->LocalMin();
        size = rect->Size();
    }
    return owner.WorldMatrix() * Affine2{size.x, 0, 0, size.y, lo.x, lo.y};
}

bool Image::GetQuad(DrawQuad& quad) {
    const SpritePtr& s = sprite ? sprite : WhiteSprite();
    if (!s->texture || s->rect.Empty()) return false;
    quad.texture = s->texture;
    quad.source = s->rect;
    quad.toWorld = UiQuad(Owner(), 100);
    const auto* rect = UiRect::Of(Owner());
    if (preserveAspect && rect && rect->width > 0 && rect->height > 0) {
        // Shrink one side so the sprite keeps its shape, centred in the rectangle.
        const float spriteAspect = static_cast<float>(s->rect.w) / s->rect.h;
        const float rectAspect = rect->width / rect->height;
        float sx = 1, sy = 1;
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
