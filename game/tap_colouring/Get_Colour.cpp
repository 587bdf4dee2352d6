#include "game/tap_colouring/Get_Colour.h"

#include "engine/core/World.h"
#include "game/shell/SwatchFilling.h"
#include "game/tap_colouring/CurrentPikedColor.h"

namespace Paint {

void Get_Colour::OnCreate() {
    _picker = GetWorld().FindSingle<CurrentPikedColor>();
}

void Get_Colour::OnPointerRelease() {
    // Found late when the holder came after this swatch; a chosen swatch hands its tool again.
    if (!_picker) _picker = GetWorld().FindSingle<CurrentPikedColor>();
    ChooseSwatch(*this, _picker, true);
}

}  // namespace Paint
