#pragma once
// How much work drawing a picture's shapes may take, checked before any mask is made: a
// picture of a thousand full-size shapes is refused with a message instead of taking the
// machine's memory. The limits sit far above real pictures (about 120 shapes and 20 million
// flattened points at most... see the test that measures them) so that only a broken or
// hostile file meets them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/math/Affine2.h"
#include "engine/vector/SvgDocument.h"

namespace eng {

struct RasterBudget {
    std::size_t maxShapes = 1000;           // shapes drawn each into a mask of its own
    std::size_t maxPoints = 2'000'000;      // flattened points over all of them
    std::uint64_t maxPixels = 64ull << 20;  // their boxes' pixels on the picture, summed

    // Why drawing the shapes (each into its own mask on a width x height picture) would go
    // over the budget, naming the limit; "" when it stays within it.
    std::string Check(std::span<const SvgShape* const> shapes, const Affine2& toPixels,
                      int width, int height) const;
};

}  // namespace eng
