#pragma once
// A picture rasterised a piece at a time: each shape of its outline, then each region's mask,
// then the regions' names, then each region's number point, a large one a band of rows at a
// time. Finished, it is the same art as
// RasterisePicture makes at once, byte for byte (RasterisePicture is this, run through), so a
// level's picture can be made over the frames of a loading page, or while the level before it
// is played.

#include <cstddef>
#include <functional>
#include <memory>

#include "content/pictures/PictureArt.h"
#include "content/pictures/PictureSource.h"
#include "engine/vector/MaskInBands.h"

namespace Content {

class PictureRasterising {
public:
    // The source must outlive the rasterising.
    explicit PictureRasterising(const PictureSource& source);
    ~PictureRasterising();

    bool Done() const;
    // Rasterises pieces for about `milliseconds` (at least one piece); true while any are left.
    // A large shape's mask and a number point's search are made a band of rows a piece.
    bool StepFor(double milliseconds);
    // The rest, then the art: null (with one error) when no region covers any pixel.
    PictureArtPtr Finish();

private:
    class LabelSearch;
    // A band of a mask's rows [first, end) made, and the whole mask made.
    using MaskRowsMade = std::function<void(const eng::CoverageMask&, int first, int end)>;
    using MaskDone = std::function<void()>;

    std::size_t StepCount() const;
    void Step();
    void BeginMask(eng::MaskInBands mask, MaskRowsMade rows, MaskDone done);
    void BeginOutlineShape(const eng::SvgShape& shape);
    void DrawOutlineStroke(const eng::SvgShape& shape);
    void BeginRegion(const eng::SvgShape& shape);
    void FinishMask();

    const PictureSource& source_;
    std::shared_ptr<PictureArt> art_;
    std::size_t next_ = 0;
    // The shape whose mask is being made, and what its mask goes to once made.
    std::unique_ptr<eng::MaskInBands> mask_;
    MaskRowsMade maskRows_;
    MaskDone maskDone_;
    int rowsTaken_ = 0;                   // the mask's rows handed on
    std::unique_ptr<RegionArt> region_;   // the region whose mask is being made
    std::unique_ptr<LabelSearch> label_;  // the number point being searched for
};

}  // namespace Content
