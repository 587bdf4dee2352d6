/*
 * Gives a quad for the whole texture, whatever its shape, over the owner's UiRect or a 100-unit
 * square without one; a missing or empty texture gives none.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace eng {

RawImage::RawImage() {
    sortingLayer = Canvas::kSortingLayer;
}

bool RawImage::GetQuad(DrawQuad& quad) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return false;
    quad.texture = texture;
    quad.source = {0, 0, texture->Width(), texture->Height()};
    quad.toWorld = UiQuad(Owner(), 100);
    return true;
}

}  // namespace eng
