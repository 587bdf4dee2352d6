#pragma once
// A UI image: a sprite stretched over its object's UiRect (or, keeping the sprite's shape,
// fitted inside it). Without a sprite it is a plain rectangle of its colour.

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace eng {

class Image : public Renderer {
public:
    Image();
    explicit Image(SpritePtr s) : Image() { sprite = std::move(s); }

    SpritePtr sprite;
    bool preserveAspect = false;

    bool GetQuad(DrawQuad& quad) override;

    // A small opaque white sprite, for plain rectangles.
    static const SpritePtr& WhiteSprite();
};

// The quad covering the owner's UiRect (or a size x size square without one).
Affine2 UiQuad(const Object& owner, float defaultSize);

}  // namespace eng
