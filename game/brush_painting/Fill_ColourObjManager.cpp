#include "game/brush_painting/Fill_ColourObjManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_Get_Colour.h"
#include "game/shell/SwatchFilling.h"

namespace Paint {

using Pens = PaintUtility::Pens;

void Fill_ColourObjManager::OnCreate() {
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    _DrawableS = GetWorld().FindSingle<Fill_Drawable>();
    if (!_DrawableS) {
        eng::Log::Warning("Fill_ColourObjManager: the scene has no brush canvas to set up");
    }
}

void Fill_ColourObjManager::OnStart() {
    ColurPaint_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);

    _CrayonsToFill =
        FillSwatches<Fill_Get_Colour>(_Crayons_Content, CrayonSprit, &_CrayonColors, nullptr);
    _PencileToFill =
        FillSwatches<Fill_Get_Colour>(_Pencile_Content, PencileSprit, &_PencileColors, nullptr);
    _BrushToFill =
        FillSwatches<Fill_Get_Colour>(_Brush_Content, BrushSprit, &_BrushColors, nullptr);
    _PatternToFill =
        FillSwatches<Fill_Get_Colour>(_Pattern_Content, PatternSprit, nullptr, &PatternTexture);

    if (_Cryon_Button) {
        _Cryon_Button->SetSize(kChosenCategorySize);
        if (auto* button = _Cryon_Button->Owner().GetComponent<eng::Button>()) button->Select();
    }
    if (_DrawableS) _DrawableS->Pen_Width = kCrayonWidth;
    PickSwatch<Fill_Get_Colour>(_CrayonsToFill, 1);
}

void Fill_ColourObjManager::OnFrame() {
    if (_DrawableS) {
        eng::Button* matching = nullptr;
        switch (_DrawableS->Pen_Width) {
            case kLowBrushSize:
                matching = _Low_Brush_Sizer;
                break;
            case kMidBrushSize:
                matching = _Mid_Brush_Sizer;
                break;
            case kHighBrushSize:
                matching = _High_Brush_Sizer;
                break;
            default:
                break;
        }
        if (matching) matching->Select();
    }

    if (!GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !Back_Panle) return;
    const bool show = !Back_Panle->ActiveSelf();
    Back_Panle->SetActive(show);
    if (_DrawableS) _DrawableS->SetEnabled(!show);
}

void Fill_ColourObjManager::Changepen(int index) {
    if (index == static_cast<int>(pen)) return;
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence Fill_ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        if (eng::Animator* now = _ColorsAnimator.Get()) now->SetBool("isexiting", false);
    }
    SetNextColourObj();
}

Fill_ColourObjManager::Category Fill_ColourObjManager::CategoryOf(Pens category) {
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
            return {};  // no glitter in brush painting
    }
}

void Fill_ColourObjManager::SetNextColourObj() {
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
    PickSwatch<Fill_Get_Colour>(*chosen.swatches, chosen.defaultSwatch);
}

void Fill_ColourObjManager::SetBrushSize(int size) {
    if (_DrawableS) _DrawableS->Pen_Width = size;
}

}  // namespace Paint
