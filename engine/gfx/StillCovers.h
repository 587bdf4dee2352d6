#pragma once
// Where a still item hides everything under it: the screen pixels of a draw item, drawn
// exactly as the frame before, whose colour depends on that item (and what lies above it)
// alone. A change below such an item cannot reach those pixels, so they need not be drawn
// again (category buttons over a palette panel sliding under them).
//
// Such a pixel is covered whole by an unturned quad and every bilinear tap under it is an
// opaque texel, drawn by the default shader under a white tint (the blend then sets the
// pixel to the sampled colour), or it lies inside an opaque quad of one colour
// (RunRasteriser::CoveredWhole). The opaque texels are found once per texture version.
//
//   covers.Find(previous, frame);
//   FrameDiff::ChangedAreas(previous, frame, dirty, covers.Rects());

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"

namespace eng {

class StillCovers {
public:
    // One rectangle per item of `now` (empty where it hides nothing or was not drawn the same
    // in `before`); none at all unless both frames hold the same renderers in the same order.
    void Find(const DrawList& before, const DrawList& now);
    const std::vector<RectInt>& Rects() const { return rects_; }

    // The pixels `item` alone decides, whatever lies under it (empty if none are known).
    RectInt Hiding(const DrawItem& item);
    // A rectangle of opaque texels inside `source` of `texture` (a wide band through the
    // middle; empty when there is none).
    static RectInt OpaqueTexels(const Texture& texture, const RectInt& source);

private:
    struct Known {
        std::uint64_t version;
        RectInt source, opaque;
    };
    std::unordered_map<const Texture*, Known> known_;
    std::vector<RectInt> rects_;
};

}  // namespace eng
