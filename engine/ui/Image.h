#pragma once
// A UI image: a sprite stretched over its object's UiRect (or, keeping the sprite's shape,
// fitted inside it). Without a sprite it is a plain rectangle of its colour.

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace eng {

class UiRect;

class Image : public Renderer {
public:
    Image();
    explicit Image(SpritePtr s) : Image() { sprite = std::move(s); }

    SpritePtr sprite;
    bool preserveAspect = false;

    bool GetQuad(DrawQuad& quad) override;

    // A small opaque white sprite, for plain rectangles.
    static const SpritePtr& WhiteSprite();

private:
    // The owner's rectangle, looked up until found (a component stays with its object), so
    // drawing needs no search every frame.
    const UiRect* Rect();
    const UiRect* rect_ = nullptr;
};

// The quad covering the owner's UiRect (or a size x size square without one).
Affine2 UiQuad(const Object& owner, float defaultSize);
// The same with the owner's rectangle already at hand (none: the square).
Affine2 UiQuad(const Object& owner, const UiRect* rect, float defaultSize);

}  // namespace eng
