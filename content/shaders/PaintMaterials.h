#pragma once
// The authored materials of the picture activities, made fresh on every call.

#include "engine/gfx/Material.h"
#include "engine/math/Colour.h"

namespace Content {

// A picture region before it is coloured: "Paint/Region", white, "_Tiling" (1, 1, 0, 0),
// "_TYPE" 0, no "_BaseTex".
eng::MaterialPtr MakeRegionMaterial();

// The shared glitter material of tap colouring: "Paint/Glitter" over the glitter texture,
// white until a fill sets "_Gliter_Color".
eng::MaterialPtr MakeGlitterMaterial();

// A paper background in the given colour: "Paint/Paper" over the crayon grain's tooth.
eng::MaterialPtr MakePaperMaterial(eng::ColourF colour);

}  // namespace Content
