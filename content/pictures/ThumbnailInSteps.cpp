/*
 * Draws a picture's shapes one per step onto two textures of equal size, one starting as white
 * paper and one starting empty, with a transform fitted to the thumbnail, so no full-size picture
 * is needed. Both get the same shapes in the same order, because finishing copies pixels from the
 * bare one over the papered one. One counter runs through the regions, then the outline.
 */
#include "content/pictures/ThumbnailInSteps.h"

#include <algorithm>

#include "content/pictures/PictureArt.h"
#include "engine/vector/VectorRasteriser.h"
#include "game/shell/OutsideOutline.h"

namespace Content {

namespace {
constexpr eng::Colour32 kPaper{255, 255, 255, 255};
}  // namespace

// Only a pointer to the source is kept, so it must outlive the drawing. size_ is declared before
// the members built from it, so they all use the clamped value.
ThumbnailInSteps::ThumbnailInSteps(const PictureSource& source, int size)
    : source_(&source),
      size_(std::clamp(size, 1, PictureArt::kPixels)),
      toThumbnail_(eng::VectorRasteriser::FitViewBox(source.document, size_, size_)),
      onPaper_(std::make_shared<eng::Texture>(size_, size_, kPaper)),
      onNothing_(size_, size_) {}

int ThumbnailInSteps::StepsLeft() const {
    return static_cast<int>(source_->regionShapes.size() + source_->outlineShapes.size() - next_);
}

bool ThumbnailInSteps::Step() {
    const std::size_t regions = source_->regionShapes.size();
    if (next_ < regions) {
        const eng::SvgShape& shape = source_->document.shapes[source_->regionShapes[next_]];
        eng::Colour32 colour = shape.fill;
        colour.a = 255;  // a region shows its colour whole in the finished picture
        for (eng::Texture* t : {onPaper_.get(), &onNothing_}) {
            eng::VectorRasteriser::FillPath(*t, shape.subpaths, colour, shape.fillRule,
                                            toThumbnail_);
        }
    } else if (next_ < regions + source_->outlineShapes.size()) {
        const eng::SvgShape& shape =
            source_->document.shapes[source_->outlineShapes[next_ - regions]];
        for (eng::Texture* t : {onPaper_.get(), &onNothing_}) {
            eng::VectorRasteriser::DrawShape(*t, shape, toThumbnail_);
        }
    } else {
        return false;
    }
    ++next_;
    // False comes with the call that draws the last shape: of 5 shapes, the fifth call returns it.
    return StepsLeft() > 0;
}

eng::TexturePtr ThumbnailInSteps::Finish() {
    if (finished_) return onPaper_;
    finished_ = true;
    while (Step()) {
    }
    // Beyond the picture's rounded outline the paper would show as a pale sliver over the
    // card's corners: there the thumbnail is the picture drawn on nothing.
    const auto bare = onNothing_.Pixels();
    const auto pixels = onPaper_->Pixels();
    const int size = size_;
    // Runs after the last shape, since it reads the finished alpha. Copying the whole pixel brings
    // the bare alpha along, so a clear corner replaces the white paper.
    Paint::VisitOutsideOutline(
        size, size,
        [&](int x, int y) { return bare[static_cast<size_t>(y) * size + x].a / 255.0f; },
        [&](int x, int y, float) {
            pixels[static_cast<size_t>(y) * size + x] = bare[static_cast<size_t>(y) * size + x];
        });
    onPaper_->SetName(source_->file.stem().string() + " thumbnail");
    onPaper_->Apply();
    return onPaper_;
}

}  // namespace Content
