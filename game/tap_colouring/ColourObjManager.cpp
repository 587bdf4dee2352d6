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

    PickSwatch<Get_Colour>(_CrayonsToFill, 1);
    if (_Cryon_Button) {
        _Cryon_Button->SetSize(kChosenCategorySize);
        if (auto* button = _Cryon_Button->Owner().GetComponent<eng::Button>()) button->Select();
    }
}

void ColourObjManager::Changepen(int index) {
    if (index == static_cast<int>(pen)) return;
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        if (eng::Animator* still = _ColorsAnimator.Get()) still->SetBool("isexiting", false);
    }
    SetNextColourObj();
}

ColourObjManager::Category ColourObjManager::CategoryOf(int penValue) {
    switch (static_cast<Pens>(penValue)) {
        case Pens::Cryons:
            return {&_CrayonsToFill, _Crayons_Scrol, _Cryon_Button, 1};
        case Pens::pencile:
            return {&_PencileToFill, _Pencile_Scrol, _Pencile_Button, 2};
        case Pens::gliter:
            return {&_GliterToFill, _Gliter_Scrol, _Gliter_Button, 3};
        case Pens::brush:
            return {&_BrushToFill, _Brush_Scrol, _Brush_Button, 4};
        case Pens::pattern:
            return {&_PatternToFill, _Pattern_Scrol, _Pattern_Button, 5};
        case Pens::Eraser:
            return {nullptr, nullptr, _Eraser_Button, -1};
    }
    return {};
}

void ColourObjManager::SetNextColourObj() {
    const int chosen = static_cast<int>(pen);
    if (chosen < 0 || chosen > 5) return;
    const Category category = CategoryOf(chosen);

    for (int other = 0; other <= 5; ++other) {
        if (eng::UiRect* button = CategoryOf(other).button; other != chosen && button) {
            button->SetSize(kCategorySize);
        }
    }
    if (category.button && !(category.button->Size() == kChosenCategorySize)) {
        category.button->SetSize(kChosenCategorySize);
    }

    for (int other = 0; other <= 4; ++other) {
        if (eng::Object* panel = CategoryOf(other).scroll; other != chosen && panel) {
            panel->SetActive(false);
        }
    }
    if (static_cast<Pens>(chosen) == Pens::Eraser) {
        _ColorsAnimator = nullptr;
        return;
    }
    if (category.scroll) category.scroll->SetActive(true);
    PickSwatch<Get_Colour>(*category.swatches, category.defaultSwatch);
}

}  // namespace Paint
