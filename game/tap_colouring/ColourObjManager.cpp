/*
 * Runs the palette from its first filling through each change of category. OnStart fills the
 * swatch lists and picks a crayon; after that Changepen records the new pen and starts a sequence
 * that plays the exit, waits, and calls SetNextColourObj to show the panel and pick its default
 * swatch.
 */
#include "game/tap_colouring/ColourObjManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/shell/SwatchFilling.h"
#include "game/tap_colouring/CurrentPikedColor.h"
#include "game/tap_colouring/Get_Colour.h"

namespace Paint {

using Pens = PaintUtility::Pens;

void ColourObjManager::OnCreate() {
    // Read before OnStart sets the flag, so the hint hand is not hidden the first time.
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    instance_ = this;
    _CurrentPikedColor = GetWorld().FindSingle<CurrentPikedColor>();
}

void ColourObjManager::OnStart() {
    ColourFill_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);

    _CrayonsToFill =
        FillSwatches<Get_Colour>(_Crayons_Content, CrayonSprit, &_CrayonColors, nullptr);
    _GliterToFill = FillSwatches<Get_Colour>(_Gliter_Content, GliterSprit, &_GliterColors, nullptr);
    _PencileToFill =
        FillSwatches<Get_Colour>(_Pencile_Content, PencileSprit, &_PencileColors, nullptr);
    _BrushToFill = FillSwatches<Get_Colour>(_Brush_Content, BrushSprit, &_BrushColors, nullptr);
    _PatternToFill =
        FillSwatches<Get_Colour>(_Pattern_Content, PatternSprit, nullptr, &PatternTexture);

    // The same default as the crayon row in Categories; change both together.
    PickSwatch<Get_Colour>(_CrayonsToFill, 1);
    if (_Cryon_Button) {
        _Cryon_Button->SetSize(kChosenCategorySize);
        if (auto* button = _Cryon_Button->Owner().GetComponent<eng::Button>()) button->Select();
    }
}

void ColourObjManager::Changepen(int index) {
    if (index == static_cast<int>(pen)) return;
    // Set before the exit plays. SetNextColourObj reads it only after the wait, so if the child
    // taps another category meanwhile, the latest one is shown.
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        // Fetched again because the animator may have gone during the wait.
        if (eng::Animator* still = _ColorsAnimator.Get()) still->SetBool("isexiting", false);
    }
    SetNextColourObj();
}

std::array<PaletteCategory, 6> ColourObjManager::Categories() {
    // Rows point at the member lists instead of copying them, so they see the filled swatches and
    // must not outlive this component.
    return {{{Pens::Cryons, &_CrayonsToFill, _Crayons_Scrol, _Cryon_Button, 1},
             {Pens::pencile, &_PencileToFill, _Pencile_Scrol, _Pencile_Button, 2},
             {Pens::gliter, &_GliterToFill, _Gliter_Scrol, _Gliter_Button, 3},
             {Pens::brush, &_BrushToFill, _Brush_Scrol, _Brush_Button, 4},
             {Pens::pattern, &_PatternToFill, _Pattern_Scrol, _Pattern_Button, 5},
             {Pens::Eraser, nullptr, nullptr, _Eraser_Button, -1}}};
}

void ColourObjManager::SetNextColourObj() {
    const std::array<PaletteCategory, 6> table = Categories();
    const PaletteCategory* chosen = FindCategory(table, pen);
    // An index with no row, such as 9, leaves the shown panel and its buttons alone.
    if (!chosen) return;
    ShowCategory(table, *chosen, kCategorySize, kChosenCategorySize);
    if (!chosen->swatches) {
        // The eraser has no panel to animate away, so with no animator set the next change skips
        // the wait.
        _ColorsAnimator = nullptr;
        return;
    }
    PickSwatch<Get_Colour>(*chosen->swatches, chosen->defaultSwatch);
}

}  // namespace Paint
