#pragma once
// A sprite: a rectangle of a texture, a pivot and a pixel density. Its size in the world is
// the rectangle's size divided by pixelsPerUnit; the pivot (0..1 across the rectangle) is
// where the owner's position lands.

#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/math/Vec.h"

namespace eng {

struct Sprite {
    TexturePtr texture;
    RectInt rect{};             // in texture pixels, bottom-left origin
    Vec2 pivot{0.5f, 0.5f};     // normalised across the rectangle
    float pixelsPerUnit = 100;  // texture pixels per world unit

    // The whole texture, or a rectangle of it. A rectangle outside the texture is cut to it
    // and a non-positive density replaced by 100, each with a warning.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> Create(TexturePtr texture, RectInt rect, Vec2 pivot,
                                          float pixelsPerUnit);

    // Size in world units, before the owner's scale.
    Vec2 WorldSize() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
