#pragma once
// A text label in the world. The text is rasterised with `font`, or the default font that the
// program sets when it starts, into a texture that is kept until the text, the size or the
// alignment changes; the colour tints it as it is drawn, so recolouring a label costs nothing.
//
// fontSize is in points: a line's em is fontSize / 10 world units before the owner's scale.
// The label is rasterised at the screen's density, so it stays sharp.

#include <string>

#include "engine/gfx/Font.h"
#include "engine/gfx/Renderer.h"

namespace eng {

class TextLabel : public Renderer {
public:
    std::string text;
    float fontSize = 10;
    TextAlign alignment = TextAlign::Center;
    Vec2 pivot{0.5f, 0.5f};  // where the owner's position lands on the text block
    FontPtr font;            // none: the default font

    bool GetQuad(DrawQuad& quad) override;

    // The rasterised text (rebuilt if stale); none when there is no font.
    TexturePtr Rendered();
    int RasterPixelSize() const { return cachedSize_; }

    // The font of every label that has none of its own; none until the program sets it.
    // A label without any font draws nothing, with one warning.
    static void SetDefaultFont(FontPtr font);
    static const FontPtr& DefaultFont();

protected:
    // How many local units one em is.
    virtual float EmLocal() const { return fontSize / 10; }
    // Bottom-left corner of a block of this local size.
    virtual Vec2 BlockOrigin(Vec2 size) const { return {-pivot.x * size.x, -pivot.y * size.y}; }

private:
    int WantedPixelSize() const;

    TexturePtr texture_;
    std::string cachedText_;
    int cachedSize_ = 0;
    TextAlign cachedAlign_ = TextAlign::Left;
    const Font* cachedFont_ = nullptr;
    bool warnedSize_ = false;
    bool warnedFont_ = false;
};

}  // namespace eng
