#pragma once
// The part of a picture that lies outside its outline, such as the corners beyond a rounded
// frame: the pixels reached from the picture's four corners through pixels that the outline
// does not cover whole, stepping left, right, up and down. A picture with transparent
// corners shows what it is laid on there instead of a sliver of whatever was behind it.

#include <functional>

namespace Paint {

// `cover(x, y)` is how much of pixel (x, y) the picture's outline covers, 0 to 1; it is asked
// at most once a pixel, only for the pixels reached and their neighbours. `outside(x, y,
// cover)` is called once for each pixel outside.
void VisitOutsideOutline(int width, int height, const std::function<float(int, int)>& cover,
                         const std::function<void(int, int, float)>& outside);

}  // namespace Paint
