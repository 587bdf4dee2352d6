/*
 * Decides whether two region looks match, which lets a fill that changed nothing stay out of the
 * undo history. The drawing material and glitter copy are compared by identity, the region's own
 * material by its values.
 */
#include "game/tap_colouring/RegionLook.h"

#include "game/tap_colouring/GiveColourToFill.h"

namespace Paint {

namespace {

bool SameColour(ColourF a, ColourF b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVector(Vec4 a, Vec4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool SameMaterial(const eng::Material& a, const eng::Material& b) {
    using Region = GiveColourToFill;
    // A property that a fill starts to write must be added here, or a change in it alone would
    // count as no change.
    return a.ShaderName() == b.ShaderName() && SameColour(a.color, b.color) &&
           a.GetTexture(Region::kBaseTex) == b.GetTexture(Region::kBaseTex) &&
           a.GetFloat(Region::kType) == b.GetFloat(Region::kType) &&
           SameVector(a.GetVector(Region::kTiling), b.GetVector(Region::kTiling)) &&
           SameColour(a.GetColour(Region::kGlitterColour), b.GetColour(Region::kGlitterColour));
}

}  // namespace

bool RegionLook::SameAs(const RegionLook& other) const {
    return drawnWith == other.drawnWith && glitter == other.glitter && kind == other.kind &&
           filled == other.filled && SameColour(colour, other.colour) &&
           SameMaterial(own, other.own);
}

}  // namespace Paint
