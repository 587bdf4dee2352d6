/*
 * Holds the palette's latest pick as a tool kind, a pattern and a 32-bit colour; before the first
 * pick the colour is opaque white.
 */
#include "game/tap_colouring/CurrentPikedColor.h"

namespace Paint {

void CurrentPikedColor::OnCreate() {
    _CurrentPickedcolor = ToColour32(ColourF{1, 1, 1, 1});
}

void CurrentPikedColor::_PickedColour(ColourF color, PaintUtility::ColourObjType TypeOfObj,
                                      eng::TexturePtr Pattern) {
    _ColorObjType = TypeOfObj;
    _PatternColourTex = std::move(Pattern);
    _CurrentPickedcolor = ToColour32(color);
}

}  // namespace Paint
