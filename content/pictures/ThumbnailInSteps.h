#pragma once
// A picture's thumbnail drawn a shape at a time, so that a large one can be spread over the
// frames of a scene being played: the same pixels as PictureSource::Thumbnail, which is this,
// run through and kept.
//
//   Content::ThumbnailInSteps drawing(source, 380);
//   while (drawing.Step()) { /* the next frame */ }
//   eng::TexturePtr picture = drawing.Finish();

#include "content/pictures/PictureSource.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"

namespace Content {

class ThumbnailInSteps {
public:
    // `size` is clamped to 1 .. the full picture's size.
    ThumbnailInSteps(const PictureSource& source, int size);

    // Draws the next shape; false once every shape is drawn.
    bool Step();
    int StepsLeft() const;
    // Draws what is left, then the edge beyond the picture's outline; the thumbnail (the same
    // one on every call).
    eng::TexturePtr Finish();

private:
    const PictureSource* source_;
    int size_;
    eng::Affine2 toThumbnail_;
    eng::TexturePtr onPaper_;
    eng::Texture onNothing_;  // the same shapes on nothing, for the edge beyond the outline
    std::size_t next_ = 0;    // shapes drawn: the regions, then the outline's
    bool finished_ = false;
};

}  // namespace Content
