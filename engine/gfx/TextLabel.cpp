/*
 * Rasterises a label's string in white and places the result in the world as a quad. GetQuad calls
 * Rendered, which takes its raster size from WantedPixelSize and rasterises again only when the
 * text, size, alignment or font differs from the cached ones. GetQuad then divides by that same
 * cached size, so screen density changes the sharpness of the text and not its extent in the
 * world.
 */
#include "engine/gfx/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"

namespace eng {

namespace {

constexpr float kReferencePixelsPerUnit = 72;  // a 720-pixel-high screen

FontPtr& TheDefaultFont() {
    static FontPtr font;
    return font;
}

}  // namespace

void TextLabel::SetDefaultFont(FontPtr font) { TheDefaultFont() = std::move(font); }

const FontPtr& TextLabel::DefaultFont() { return TheDefaultFont(); }

// The em in local units, times the owner's vertical scale, times the pixels per world unit: font
// size 10 at scale 1 and 72 pixels per unit gives 72.
int TextLabel::WantedPixelSize() const {
    // While the compositor draws it knows the density; looking the camera up is slower.
    float screenPerUnit = kReferencePixelsPerUnit;
    const Compositor* compositor = GetWorld().GetService<Compositor>();
    if (compositor && compositor->PixelsPerUnit() > 0) {
        screenPerUnit = compositor->PixelsPerUnit();
    } else if (const Camera* camera = Camera::Main(GetWorld())) {
        screenPerUnit = camera->PixelsPerUnit();
    }
    const float scale = std::fabs(Owner().LossyScale().y);
    const float pixels = EmLocal() * scale * screenPerUnit;
    // Negated so that NaN also gives 0, which Rendered takes as nothing to draw. The cap below
    // comes before rounding, so a huge size never reaches the integer conversion.
    if (!(pixels >= 1)) return 0;
    return static_cast<int>(std::lround(std::min(pixels, static_cast<float>(Font::kMaxPixelSize))));
}

TexturePtr TextLabel::Rendered() {
    if (!(fontSize > 0)) {
        if (!warnedSize_) {
            Log::Warning("text label '" + Owner().Name() + "' has font size " +
                         std::to_string(fontSize) + "; nothing is drawn");
            warnedSize_ = true;
        }
        return nullptr;
    }
    const FontPtr& f = font ? font : DefaultFont();
    if (!f) {
        if (!warnedFont_) {
            Log::Warning("text label '" + Owner().Name() + "' has no font; nothing is drawn");
            warnedFont_ = true;
        }
        return nullptr;
    }
    const int size = WantedPixelSize();
    if (size <= 0) return nullptr;
    if (!texture_ || cachedText_ != text || cachedSize_ != size || cachedAlign_ != alignment ||
        cachedFont_ != f.get()) {
        texture_ = f->RenderText(text, size, {255, 255, 255, 255}, alignment);
        cachedText_ = text;
        cachedSize_ = size;
        cachedAlign_ = alignment;
        cachedFont_ = f.get();
    }
    return texture_;
}

bool TextLabel::GetQuad(DrawQuad& quad) {
    TexturePtr texture = Rendered();
    if (!texture) return false;
    // Read only after Rendered has returned a texture, which means cachedSize_ is at least 1.
    const float localPerPixel = EmLocal() / static_cast<float>(cachedSize_);
    const Vec2 size{texture->Width() * localPerPixel, texture->Height() * localPerPixel};
    const Vec2 origin = BlockOrigin(size);
    quad.source = {0, 0, texture->Width(), texture->Height()};
    quad.texture = std::move(texture);
    quad.toWorld = Owner().WorldMatrix() * Affine2{size.x, 0, 0, size.y, origin.x, origin.y};
    return true;
}

}  // namespace eng
