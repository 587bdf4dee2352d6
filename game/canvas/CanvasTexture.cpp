/*
 * Builds a canvas's texture and sprite together, hands the sprite to the renderer if there is one,
 * and sizes the caller's clearing image from that sprite.
 */
#include "game/canvas/CanvasTexture.h"

#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"

namespace Paint {

eng::TexturePtr MakeCanvasTexture(const eng::Object& canvas, eng::SpriteRenderer* shownBy,
                                  int width, int height, float pixelsPerUnit, ColourF reset,
                                  std::vector<Colour32>& clearing) {
    auto texture = std::make_shared<eng::Texture>(width, height);
    texture->SetName(canvas.Name());
    auto sprite = eng::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()},
                                      {0.5f, 0.5f}, pixelsPerUnit);
    if (shownBy) shownBy->sprite = sprite;
    const eng::RectInt shown = sprite->rect;
    // Replaces whatever the caller's vector held; a 950 x 750 canvas gives 712,500 pixels.
    clearing.assign(static_cast<size_t>(shown.w) * static_cast<size_t>(shown.h),
                    ToColour32(reset));
    return texture;
}

}  // namespace Paint
