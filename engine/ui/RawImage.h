#pragma once
// A UI raw image: a whole texture stretched over its object's UiRect.

#include "engine/gfx/Renderer.h"

namespace eng {

class RawImage : public Renderer {
public:
    RawImage();
    explicit RawImage(TexturePtr t) : RawImage() { texture = std::move(t); }

    TexturePtr texture;

    bool GetQuad(DrawQuad& quad) override;
};

}  // namespace eng
