/*
 * Counts the owner's active children and moves each to its place in centred rows, keeping its z.
 */
#include "content/scenes/SwatchGridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"

namespace Content {

void SwatchGridLayout::OnStart() {
    std::vector<eng::Object*> shown;
    for (eng::Object* child : Owner().Children()) {
        if (child->ActiveSelf()) shown.push_back(child);
    }
    // A column count below one is taken as one, since the row sums divide by it.
    const int perRow = std::max(1, columns);
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const int row = i / perRow, column = i % perRow;
        // A last row that is not full is centred.
        const int inRow = std::min(perRow, static_cast<int>(shown.size()) - row * perRow);
        // With 130 pixel cells, a pair sits at -65 and 65, a lone swatch at 0.
        const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * cell.x;
        const float y = top - static_cast<float>(row) * cell.y;
        const eng::Vec3 was = shown[i]->LocalPosition();
        shown[i]->SetLocalPosition({x, y, was.z});
    }
}

}  // namespace Content
