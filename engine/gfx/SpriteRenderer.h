#pragma once
// Draws a sprite at its owner: the sprite's pivot at the owner's position, its rectangle
// sized by its pixels per unit and then by the owner's transform.

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr s) : sprite(std::move(s)) {}

    SpritePtr sprite;

    bool GetQuad(DrawQuad& quad) override;
};

}  // namespace eng
