#include "game/free_painting/F_ColourObjManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/F_Get_Colour.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

using Pens = PaintUtility::Pens;

void F_ColourObjManager::OnCreate() {
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    _DrawableS = GetWorld().FindSingle<F_Drawable>();
    if (!_DrawableS) {
        eng::Log::Warning("F_ColourObjManager: the scene has no free canvas to set up");
    }
}

void F_ColourObjManager::OnStart() {
    FunPaint_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);

    _CrayonsToFill =
        FillSwatches<F_Get_Colour>(_Crayons_Content, CrayonSprit, &_CrayonColors, nullptr);
    _PencileToFill =
        FillSwatches<F_Get_Colour>(_Pencile_Content, PencileSprit, &_PencileColors, nullptr);
    _BrushToFill = FillSwatches<F_Get_Colour>(_Brush_Content, BrushSprit, &_BrushColors, nullptr);
    _PatternToFill =
        FillSwatches<F_Get_Colour>(_Pattern_Content, PatternSprit, nullptr, &PatternTexture);

    if (_Cryon_Button) {
        _Cryon_Button->SetSize(kChosenCategorySize);
        if (auto* button = _Cryon_Button->Owner().GetComponent<eng::Button>()) button->Select();
    }
    if (_DrawableS) _DrawableS->Pen_Width = kCrayonWidth;
    PickSwatch<F_Get_Colour>(_CrayonsToFill, 1);
}

void F_ColourObjManager::OnFrame() {
    if (_DrawableS) {
        if (_DrawableS->Pen_Width == kLowBrushSize && _Low_Brush_Sizer) _Low_Brush_Sizer->Select();
        if (_DrawableS->Pen_Width == kMidBrushSize && _Mid_Brush_Sizer) _Mid_Brush_Sizer->Select();
        if (_DrawableS->Pen_Width == kHighBrushSize && _High_Brush_Sizer) {
            _High_Brush_Sizer->Select();
        }
    }

    if (!GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !Back_Panle) return;
    const bool show = !Back_Panle->ActiveSelf();
    Back_Panle->SetActive(show);
    if (_DrawableS) _DrawableS->SetEnabled(!show);
}

void F_ColourObjManager::Changepen(int index) {
    if (index == static_cast<int>(pen)) return;
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence F_ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        if (eng::Animator* now = _ColorsAnimator.Get()) now->SetBool("isexiting", false);
    }
    SetNextColourObj();
}

F_ColourObjManager::Category F_ColourObjManager::CategoryOf(Pens category) {
    switch (category) {
        case Pens::Cryons:
            return {&_CrayonsToFill, _Crayons_Scrol, _Cryon_Button, 1, true};
        case Pens::pencile:
            return {&_PencileToFill, _Pencile_Scrol, _Pencile_Button, 2, true};
        case Pens::brush:
            return {&_BrushToFill, _Brush_Scrol, _Brush_Button, 4, true};
        case Pens::pattern:
            return {&_PatternToFill, _Pattern_Scrol, _Pattern_Button, 5, true};
        case Pens::Eraser:
            return {nullptr, nullptr, _Eraser_Button, -1, true};
        default:
            return {};  // no glitter in free painting
    }
}

void F_ColourObjManager::SetNextColourObj() {
    const Category chosen = CategoryOf(pen);
    if (!chosen.known) return;
    if (_DrawableS) _DrawableS->Pen_Width = pen == Pens::pencile ? kPencilWidth : kCrayonWidth;

    const Pens all[] = {Pens::Cryons, Pens::pencile, Pens::brush, Pens::pattern, Pens::Eraser};
    for (Pens other : all) {
        if (eng::UiRect* button = CategoryOf(other).button; other != pen && button) {
            button->SetSize(kCategorySize);
        }
    }
    if (chosen.button) chosen.button->SetSize(kChosenCategorySize);

    for (Pens other : all) {
        if (eng::Object* panel = CategoryOf(other).scroll; other != pen && panel) {
            panel->SetActive(false);
        }
    }
    if (pen == Pens::Eraser) {
        _ColorsAnimator = nullptr;
        return;
    }
    if (chosen.scroll) chosen.scroll->SetActive(true);
    PickSwatch<F_Get_Colour>(*chosen.swatches, chosen.defaultSwatch);
}

void F_ColourObjManager::SetBrushSize(int size) {
    if (_DrawableS) _DrawableS->Pen_Width = size;
}

void F_ColourObjManager::ResetBoard() {
    GetWorld().LoadScene(kFreePaintingScene);
}

void F_ColourObjManager::Leave() {
    GetWorld().LoadScene(kMenuScene);
}

}  // namespace Paint
