#pragma once
// Pixels made row by row, each row from its own inputs alone (generated art, a stretched
// copy), so that a large run of rows can be split over a few threads and come out the same to
// the byte. For pixels that a frame waits for.

#include <functional>

namespace eng {

// Calls rows(a, b) for parts [a, b) that together cover [first, end) once, on several threads
// at once when the run holds many pixels (`width` per row), and returns when every part is
// done. `rows` must write only the rows it is given.
void ForRowsInParallel(int first, int end, int width, const std::function<void(int, int)>& rows);

}  // namespace eng
