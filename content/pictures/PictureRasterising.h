#pragma once
// A picture rasterised a piece at a time: each shape of its outline, then each region's mask,
// then the regions' names, then each region's number point. Finished, it is the same art as
// RasterisePicture makes at once, byte for byte (RasterisePicture is this, run through), so a
// level's picture can be made over the frames of a loading page, or while the level before it
// is played.

#include <cstddef>
#include <memory>

#include "content/pictures/PictureArt.h"
#include "content/pictures/PictureSource.h"

namespace Content {

class PictureRasterising {
public:
    // The source must outlive the rasterising.
    explicit PictureRasterising(const PictureSource& source);

    bool Done() const { return next_ >= StepCount(); }
    // Rasterises pieces for about `milliseconds` (at least one piece); true while any are left.
    bool StepFor(double milliseconds);
    // The rest, then the art: null (with one error) when no region covers any pixel.
    PictureArtPtr Finish();

private:
    std::size_t StepCount() const;
    void Step();

    const PictureSource& source_;
    std::shared_ptr<PictureArt> art_;
    std::size_t next_ = 0;
};

}  // namespace Content
