/*
 * Looks up the palette's picker once, at creation, and hands it to the shared ChooseSwatch on each
 * release.
 */
#include "game/free_painting/F_Get_Colour.h"

#include "game/free_painting/F_CurrentPikedColor.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

void F_Get_Colour::OnCreate() {
    _picker = FindPicker<F_CurrentPikedColor>(*this);
}

void F_Get_Colour::OnPointerRelease() {
    ChooseSwatch(*this, _picker, false);
}

}  // namespace Paint
