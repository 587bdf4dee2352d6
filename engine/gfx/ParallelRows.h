#pragma once
// Rows of output made each from its own inputs alone (the pixels of generated art or of a
// stretched copy, a picture's coverage, a sound's samples), so that a large run of rows can be
// split over a few threads and come out the same to the byte. For work a frame waits for.

#include <functional>

namespace eng {

// Calls rows(a, b) for parts [a, b) that together cover [first, end) once, on several threads
// at once when the run holds many pixels (`width` per row), and returns when every part is
// done. `rows` must write only the rows it is given. While one run is split, any other runs
// on its caller's thread.
void ForRowsInParallel(int first, int end, int width, const std::function<void(int, int)>& rows);

}  // namespace eng
