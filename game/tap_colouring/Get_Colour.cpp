#include "game/tap_colouring/Get_Colour.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SwatchFilling.h"
#include "game/tap_colouring/CurrentPikedColor.h"

namespace Paint {

void Get_Colour::OnCreate() {
    _picker = GetWorld().FindSingle<CurrentPikedColor>();
}

void Get_Colour::OnPointerRelease() {
    // A finger that dragged the palette was scrolling it, not choosing.
    if (eng::ScrollRect::PressIsScrollAround(Owner())) return;
    if (!_picker) _picker = GetWorld().FindSingle<CurrentPikedColor>();
    if (!_picker) return;
    PlayTouchSound(GetWorld(), TouchKind::Swatch);
    if (!SelectedThis) MoveSelectionTo(*this, *_picker);
    _picker->_PickedColour(ToColourF(color), My_Type, PatternTexure);
}

}  // namespace Paint
