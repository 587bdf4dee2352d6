#include "game/brush_painting/Fill_Get_Colour.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

void Fill_Get_Colour::OnCreate() {
    _picker = GetWorld().FindSingle<Fill_CurrentPikedColor>();
    if (!_picker) {
        eng::Log::Warning("swatch '" + Owner().Name() + "': the scene has no current tool to pick");
    }
}

void Fill_Get_Colour::OnPointerRelease() {
    // A finger that dragged the palette was scrolling it, not choosing.
    if (eng::ScrollRect::PressIsScrollAround(Owner())) return;
    if (!_picker) return;
    PlayTouchSound(GetWorld(), TouchKind::Swatch);
    if (SelectedThis) return;
    MoveSelectionTo(*this, *_picker);
    _picker->_PickedColour(ToColourF(color), My_Type, PatternTexure);
}

}  // namespace Paint
