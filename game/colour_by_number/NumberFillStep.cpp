/*
 * Takes back one press on a region: the look saved before the press is shown again and, if the
 * press had used up a colour, its number goes back to the palette. A step whose region is gone
 * does nothing.
 */
#include "game/colour_by_number/NumberFillStep.h"

#include <utility>

#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_GiveColourToFill.h"

namespace Paint {

NumberFillStep::NumberFillStep(N_GiveColourToFill& region, NumberRegionLook before,
                               std::int32_t usedNumber)
    : region_(&region), before_(std::move(before)), usedNumber_(usedNumber) {}

void NumberFillStep::Undo() {
    N_GiveColourToFill* region = region_.Get();
    if (!region) return;
    region->ShowLook(before_);
    if (usedNumber_ >= 0 && region->_ColourMang) region->_ColourMang->Uncoloured(usedNumber_);
}

std::size_t NumberFillStep::Bytes() const {
    return sizeof(*this) + before_.label.capacity();
}

}  // namespace Paint
