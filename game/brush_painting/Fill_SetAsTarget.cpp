/*
 * Turns one piece's pointer events into state shared between pieces: the level controller holds
 * the pressed piece, the canvas holds the drag flag and the last stamp position. Press A, leave it
 * and enter B: the flag stays set, since B is not the pressed piece. Back in A, it clears.
 */
#include "game/brush_painting/Fill_SetAsTarget.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/brush_painting/Fill_CurrentPikedColor.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_LvlManager.h"
#include "game/shell/AudioManager.h"

namespace Paint {

void Fill_SetAsTarget::OnCreate() {
    _LvlManger = GetWorld().FindSingle<Fill_LvlManager>();
    _CurentPickedColor = GetWorld().FindSingle<Fill_CurrentPikedColor>();
    _DrawScript = GetWorld().FindSingle<Fill_Drawable>();
    if (!_LvlManger || !_DrawScript) {
        eng::Log::Warning("piece '" + Owner().Name() +
                          "': the scene has no brush level controller or canvas; the piece "
                          "cannot be painted");
    }
    if (_DrawScript) _DrawScript->SetEnabled(true);
}

void Fill_SetAsTarget::OnPointerPress() {
    if (_LvlManger) _LvlManger->SelectedPice = &Owner();
    _This_Selected = true;
    PlayTouchSound(GetWorld(), TouchKind::StrokeStart);
}

void Fill_SetAsTarget::OnPointerEnter() {
    // Release nulls the pressed piece, so entering without a press ends here.
    if (!_LvlManger || _LvlManger->SelectedPice.Get() != &Owner()) return;
    _This_Selected = true;
    if (_DrawScript) _DrawScript->no_drawing_on_current_drag = false;
}

void Fill_SetAsTarget::OnPointerExit() {
    if (!_DrawScript) return;
    // Drops the last stamp position, so coming back does not continue the line from before the
    // exit.
    _DrawScript->previous_drag_position = {0, 0};
    _DrawScript->no_drawing_on_current_drag = true;
}

void Fill_SetAsTarget::OnPointerRelease() {
    if (_LvlManger) _LvlManger->SelectedPice = nullptr;
    if (_DrawScript) _DrawScript->previous_drag_position = {0, 0};
    _This_Selected = false;
}

}  // namespace Paint
