#include "game/tap_colouring/ColourObjManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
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

    FillCategory(_Crayons_Content, _CrayonsToFill, CrayonSprit, &_CrayonColors, nullptr);
    FillCategory(_Gliter_Content, _GliterToFill, GliterSprit, &_GliterColors, nullptr);
    FillCategory(_Pencile_Content, _PencileToFill, PencileSprit, &_PencileColors, nullptr);
    FillCategory(_Brush_Content, _BrushToFill, BrushSprit, &_BrushColors, nullptr);
    FillCategory(_Pattern_Content, _PatternToFill, PatternSprit, nullptr, &PatternTexture);

    PickSwatch(_CrayonsToFill, 1);
    if (_Cryon_Button) {
        _Cryon_Button->SetSize(kChosenCategorySize);
        if (auto* button = _Cryon_Button->Owner().GetComponent<eng::Button>()) button->Select();
    }
}

void ColourObjManager::FillCategory(eng::Object* content, std::vector<eng::Object*>& swatches,
                                    const std::vector<eng::SpritePtr>& sprites,
                                    const std::vector<Colour32>* colours,
                                    const std::vector<eng::TexturePtr>* patterns) {
    swatches.clear();
    if (!content) return;
    content->Walk([&](eng::Object& o) { swatches.push_back(&o); }, true);
    swatches.erase(swatches.begin());  // the content object itself

    for (size_t i = 0; i < swatches.size(); ++i) {
        if (auto* image = swatches[i]->GetComponent<eng::Image>(); image && i < sprites.size()) {
            image->sprite = sprites[i];
        }
        auto* swatch = swatches[i]->GetComponent<Get_Colour>();
        if (!swatch) continue;
        if (colours && i < colours->size()) swatch->color = (*colours)[i];
        if (patterns && i < patterns->size()) swatch->PatternTexure = (*patterns)[i];
    }
}

void ColourObjManager::PickSwatch(const std::vector<eng::Object*>& swatches, int index) {
    if (index >= static_cast<int>(swatches.size())) {
        eng::Log::Warning("the palette has no swatch " + std::to_string(index) +
                          " to pick in a category of " + std::to_string(swatches.size()));
        return;
    }
    if (auto* swatch = swatches[index]->GetComponent<Get_Colour>()) swatch->OnPointerRelease();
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
    PickSwatch(*category.swatches, category.defaultSwatch);
}

}  // namespace Paint
