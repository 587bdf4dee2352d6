/*
 * Finds a palette's row by pen and switches the palette to it. FindCategory returns a pointer into
 * the caller's table, so that table must outlive the result.
 */
#include "game/shell/PaletteCategory.h"

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace Paint {

const PaletteCategory* FindCategory(std::span<const PaletteCategory> table,
                                    PaintUtility::Pens pen) {
    for (const PaletteCategory& row : table) {
        if (row.pen == pen) return &row;
    }
    return nullptr;
}

void ShowCategory(std::span<const PaletteCategory> table, const PaletteCategory& chosen,
                  Vec2 size, Vec2 chosenSize) {
    for (const PaletteCategory& other : table) {
        // Rows are told apart by address, so `chosen` should be the table's own row. Null buttons
        // and panels are skipped, since a category may lack either.
        if (&other != &chosen && other.button) other.button->SetSize(size);
    }
    if (chosen.button) chosen.button->SetSize(chosenSize);
    for (const PaletteCategory& other : table) {
        if (&other != &chosen && other.scroll) other.scroll->SetActive(false);
    }
    if (chosen.scroll) chosen.scroll->SetActive(true);
}

}  // namespace Paint
