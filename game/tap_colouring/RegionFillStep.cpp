/*
 * Keeps the look a region had before a fill and returns it through ShowLook; if the region
 * reference yields nothing, Undo does nothing.
 */
#include "game/tap_colouring/RegionFillStep.h"

#include <utility>

#include "game/tap_colouring/GiveColourToFill.h"

namespace Paint {

RegionFillStep::RegionFillStep(GiveColourToFill& region, RegionLook before)
    : region_(&region), before_(std::move(before)) {}

void RegionFillStep::Undo() {
    if (GiveColourToFill* region = region_.Get()) region->ShowLook(before_);
}

std::size_t RegionFillStep::Bytes() const {
    return sizeof(*this);
}

}  // namespace Paint
