#pragma once
// How a tap-colouring region looks: the material its renderer draws with (its own, or a
// glitter copy), the values of its own material, and what the region remembers of its last
// fill. Saved before a fill and put back when the fill is undone.

#include "engine/gfx/Material.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

struct RegionLook {
    eng::MaterialPtr drawnWith;  // the renderer's material
    eng::Material own;           // the region's own material, by value
    eng::MaterialPtr glitter;    // the region's glitter copy, if any
    PaintUtility::ColourObjType kind = PaintUtility::ColourObjType::Crayon;
    ColourF colour{};
    bool filled = false;

    // Whether the two would show the region alike (the properties the region shader reads).
    bool SameAs(const RegionLook& other) const;
};

}  // namespace Paint
