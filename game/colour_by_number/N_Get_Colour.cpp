/*
 * Makes a released swatch the current pick, and hides or returns it as its count of uncoloured
 * regions reaches or leaves 0. The palette changes usedInScene before it calls On_Off or ComeBack.
 * Hiding lowers the level's Chaker and may start the victory; returning raises Chaker again
 * through NotWonYet.
 */
#include "game/colour_by_number/N_Get_Colour.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/TextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Lvl_Manager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

void N_Get_Colour::OnCreate() {
    _picker = GetWorld().FindSingle<N_CurrentPikedColor>();
    n_Lvl_Manager = GetWorld().FindSingle<N_Lvl_Manager>();
    txt = Owner().GetComponentInChildren<eng::TextLabel>();
}

void N_Get_Colour::OnStart() {
    if (txt) txt->text = std::to_string(static_cast<std::int32_t>(My_Number));
}

void N_Get_Colour::OnPointerRelease() {
    // A finger that dragged the palette was scrolling it, not choosing.
    if (eng::ScrollRect::PressIsScrollAround(Owner())) return;
    if (!_picker) return;
    PlayTouchSound(GetWorld(), TouchKind::Swatch);
    MoveSelectionTo(*this, *_picker);
    _picker->_PickedColour(ToColourF(color), My_Type, My_Number);
}

void N_Get_Colour::On_Off() {
    if (usedInScene > 0) return;
    if (_picker) {
        if (eng::Object* selected = _picker->previousColor.Get()) {
            selected->Translate({kSelectedShift, 0, 0});
        }
        // SelectedThis is left as it is, because ComeBack reads it together with this empty
        // reference to decide whether the swatch is selected again.
        _picker->previousColor = nullptr;
    }
    Owner().SetActive(false);
    if (n_Lvl_Manager) {
        // Lowered before the check, which looks for exactly 0.
        --n_Lvl_Manager->Chaker;
        n_Lvl_Manager->ChakeForVictory();
    }
}

}  // namespace Paint

namespace Paint {

void N_Get_Colour::ComeBack() {
    // A swatch that is still active never left: when undo raises its count from 1 to 2, Chaker
    // must not rise as well.
    if (Owner().ActiveSelf() || usedInScene <= 0) return;
    Owner().SetActive(true);
    if (_picker && !_picker->previousColor.Get() && SelectedThis) {
        _picker->previousColor = &Owner();
        Owner().Translate({-kSelectedShift, 0, 0});
    } else {
        SelectedThis = false;
    }
    if (n_Lvl_Manager) n_Lvl_Manager->NotWonYet();
}

}  // namespace Paint
