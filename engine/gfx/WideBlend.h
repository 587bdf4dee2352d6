#pragma once
// The default shader's filtered blend eight pixels at a time, for a run through an unturned
// quad whose bilinear taps along x were worked out once a column. Each channel of the eight
// pixels sits in a lane of its own and does exactly the operations, in the same order, that
// the one-pixel loop (RunRasteriser's DrawTintedRun) does, so both draw the same bytes; on a
// processor with AVX2 the eight lanes are one instruction wide.

#include "engine/gfx/Sampling.h"
#include "engine/math/Colour.h"

namespace eng {

class WideBlend {
public:
    // Pixels from..to-1 of a run (row points at its first pixel): pixel i's taps along x are
    // columns[i - firstColumn], its edge coverage coverages[i]; its texels come from the texture
    // rows row0 and row1, mixed by wy; tint multiplies the texel, and white says it is 1, 1, 1, 1.
    struct Run {
        Colour32* row;
        const float* coverages;
        const sampling::Taps* columns;
        int firstColumn;
        const Colour32* row0;
        const Colour32* row1;
        float wy;
        ColourF tint;
        bool white;
    };
    // Draws pixels from..to-1, eight at a time (the last group's spare lanes draw nothing).
    static void Draw(const Run& run, int from, int to);
};

}  // namespace eng
