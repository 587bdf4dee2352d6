/*
 * Keeps the last picked colour, kind and number together, so a region reads one consistent pick;
 * the colour is opaque white until then.
 */
#include "game/colour_by_number/N_CurrentPikedColor.h"

namespace Paint {

void N_CurrentPikedColor::OnCreate() {
    _CurrentPickedcolor = ToColour32(ColourF{1, 1, 1, 1});
}

void N_CurrentPikedColor::_PickedColour(ColourF color, PaintUtility::ColourObjType TypeOfObj,
                                        PaintUtility::Number No) {
    _ColorObjType = TypeOfObj;
    _CurrentPickedcolor = ToColour32(color);
    _Picked_C_No = No;
}

}  // namespace Paint
