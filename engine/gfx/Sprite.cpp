/*
 * Builds sprites whose rectangle fits their texture and whose density is positive, correcting bad
 * input with a warning instead of failing. The whole-texture overload only works out the rectangle
 * and passes it on.
 */
#include "engine/gfx/Sprite.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Vec2 pivot, float pixelsPerUnit) {
    RectInt whole{};
    // Read before the move below empties the pointer; without a texture the rectangle stays empty.
    if (texture) whole = {0, 0, texture->Width(), texture->Height()};
    return Create(std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, RectInt rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        // A rectangle at x 90, 20 wide, in a texture 100 wide becomes 10 wide, and the pivot then
        // applies to the cut rectangle.
        const RectInt inside = rect.Intersect({0, 0, texture->Width(), texture->Height()});
        if (!(inside == rect)) {
            Log::Warning("sprite rectangle " + std::to_string(rect.x) + "," +
                         std::to_string(rect.y) + " " + std::to_string(rect.w) + "x" +
                         std::to_string(rect.h) + " does not fit texture '" + texture->Name() +
                         "'; cut to it");
            rect = inside;
        }
    }
    // Written as a negation so that NaN is replaced too.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning("sprite pixels per unit " + std::to_string(pixelsPerUnit) +
                     " is not positive; using 100");
        pixelsPerUnit = 100;
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Vec2 Sprite::WorldSize() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
}

}  // namespace eng
