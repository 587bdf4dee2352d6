/*
 * Tints the region's sprite with a pale, pulsing share of its colour while its number's crayon is
 * picked and it is uncoloured, and puts the tint back to white once when that ends.
 */
#include "game/colour_by_number/NumberHighlight.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_GiveColourToFill.h"

namespace Paint {

void NumberHighlight::OnCreate() {
    region_ = Owner().GetComponent<N_GiveColourToFill>();
    renderer_ = Owner().GetComponent<eng::SpriteRenderer>();
}

bool NumberHighlight::ShouldGlow() const {
    if (!region_ || region_->Coloured || !region_->_picker) return false;
    const N_CurrentPikedColor& picker = *region_->_picker;
    return picker.previousColor.Get() != nullptr &&
           picker._ColorObjType == PaintUtility::ColourObjType::Crayon &&
           picker._Picked_C_No == region_->Colour_No;
}

// Mixes white with the colour by a share that goes from 0.12 up to 0.32 and back: a channel of 0
// gives 0.88 at 0 s and 0.68 at 0.6 s.
ColourF NumberHighlight::Glow(ColourF colour, double seconds) {
    constexpr double kTau = 6.283185307179586;
    const float breath =
        static_cast<float>(0.5 - 0.5 * std::cos(kTau * seconds / kPulseSeconds));  // 0 at first
    const float share = kLeast + (kMost - kLeast) * breath;
    return {1 + (colour.r - 1) * share, 1 + (colour.g - 1) * share, 1 + (colour.b - 1) * share, 1};
}

void NumberHighlight::OnFrame() {
    if (!renderer_) return;
    const bool glow = ShouldGlow();
    // The clock restarts only on the change to glowing, so a new glow begins at its dimmest.
    if (glow && !lit_) litSince_ = GetWorld().Time();
    if (glow) {
        renderer_->color = Glow(region_->_Mycolour, GetWorld().Time() - litSince_);
    } else if (lit_) {
        renderer_->color = {1, 1, 1, 1};
    }
    lit_ = glow;
}

}  // namespace Paint
