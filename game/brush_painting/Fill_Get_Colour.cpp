/*
 * Looks up the palette's picker once at creation and hands it to the shared swatch choice on
 * release.
 */
#include "game/brush_painting/Fill_Get_Colour.h"

#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

void Fill_Get_Colour::OnCreate() {
    _picker = FindPicker<Fill_CurrentPikedColor>(*this);
}

void Fill_Get_Colour::OnPointerRelease() {
    ChooseSwatch(*this, _picker, false);
}

}  // namespace Paint
