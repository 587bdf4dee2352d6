#pragma once
// One category of a palette (crayons, pencils, glitter, brushes, patterns, the eraser): its
// swatches, the scrolling panel that shows them, its category button and the swatch picked
// when it is chosen. A palette controller lists its categories in a table; choosing one shows
// its panel and marks its button, the others' panels hidden and buttons back to size.

#include <span>
#include <vector>

#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
class UiRect;
}  // namespace eng

namespace Paint {

struct PaletteCategory {
    PaintUtility::Pens pen = PaintUtility::Pens::Cryons;
    std::vector<eng::Object*>* swatches = nullptr;  // none for the eraser
    eng::Object* scroll = nullptr;
    eng::UiRect* button = nullptr;
    int defaultSwatch = -1;
};

// The table's row for `pen`, or null when the palette has no such category.
const PaletteCategory* FindCategory(std::span<const PaletteCategory> table,
                                    PaintUtility::Pens pen);

// Every other category's button at `size` and its panel hidden; `chosen`'s button at
// `chosenSize` and its panel shown.
void ShowCategory(std::span<const PaletteCategory> table, const PaletteCategory& chosen,
                  Vec2 size, Vec2 chosenSize);

}  // namespace Paint
