#pragma once
// How much work drawing a picture's shapes may take, checked before any mask is made: a
// picture of a thousand full-size shapes is refused with a message instead of taking the
// machine's memory. The limits sit far above the game's pictures (at most 17 regions, 5,000
// flattened points and boxes of 1.6 million pixels in all) so that only a broken or hostile
// file meets them; at the pixel limit the masks take about 150 MB.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/math/Affine2.h"
#include "engine/vector/SvgDocument.h"

namespace eng {

struct RasterBudget {
    std::size_t maxShapes = 500;            // shapes drawn each into a mask of its own
    std::size_t maxPoints = 1'000'000;      // flattened points over all of them
    std::uint64_t maxPixels = 32ull << 20;  // their boxes' pixels on the picture, summed

    // Why drawing the shapes (each into its own mask on a width x height picture) would go
    // over the budget, naming the limit; "" when it stays within it.
    std::string Check(std::span<const SvgShape* const> shapes, const Affine2& toPixels, int width,
                      int height) const;
};

}  // namespace eng
