#pragma once
// The palette that brush painting and free painting share, one palette on two boards:
// crayons, pencils, brushes, patterns and the eraser, three brush-size buttons and the back
// panel. `Palette` is the activity's palette controller (Fill_ColourObjManager,
// F_ColourObjManager: the same fields under the same names), `Swatch` its swatch component;
// the palette's `_DrawableS` is the activity's canvas, which takes the pen width.

#include <array>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/shell/PaletteCategory.h"
#include "game/shell/SwatchFilling.h"

namespace Paint::BrushPalette {

using Pens = PaintUtility::Pens;

template <class Palette>
std::array<PaletteCategory, 5> Categories(Palette& p) {
    return {{{Pens::Cryons, &p._CrayonsToFill, p._Crayons_Scrol, p._Cryon_Button, 1},
             {Pens::pencile, &p._PencileToFill, p._Pencile_Scrol, p._Pencile_Button, 2},
             {Pens::brush, &p._BrushToFill, p._Brush_Scrol, p._Brush_Button, 4},
             {Pens::pattern, &p._PatternToFill, p._Pattern_Scrol, p._Pattern_Button, 5},
             {Pens::Eraser, nullptr, nullptr, p._Eraser_Button, -1}}};
}

// At the start: every category's swatches filled, the crayons chosen with the crayon width,
// the second crayon picked.
template <class Swatch, class Palette>
void FillAndPickTheFirstCrayon(Palette& p) {
    p._CrayonsToFill = FillSwatches<Swatch>(p._Crayons_Content, p.CrayonSprit, &p._CrayonColors,
                                            nullptr);
    p._PencileToFill = FillSwatches<Swatch>(p._Pencile_Content, p.PencileSprit,
                                            &p._PencileColors, nullptr);
    p._BrushToFill =
        FillSwatches<Swatch>(p._Brush_Content, p.BrushSprit, &p._BrushColors, nullptr);
    p._PatternToFill =
        FillSwatches<Swatch>(p._Pattern_Content, p.PatternSprit, nullptr, &p.PatternTexture);

    if (p._Cryon_Button) {
        p._Cryon_Button->SetSize(Palette::kChosenCategorySize);
        if (auto* button = p._Cryon_Button->Owner().template GetComponent<eng::Button>()) {
            button->Select();
        }
    }
    if (p._DrawableS) p._DrawableS->Pen_Width = Palette::kCrayonWidth;
    PickSwatch<Swatch>(p._CrayonsToFill, 1);
}

// Every frame: the size button matching the canvas's pen width is kept selected, and the back
// key shows or hides the back panel, the canvas switched off while it shows.
template <class Palette>
void FollowSizeAndBackKey(Palette& p) {
    if (p._DrawableS) {
        const int width = p._DrawableS->Pen_Width;
        eng::Button* matching = width == Palette::kLowBrushSize    ? p._Low_Brush_Sizer
                                : width == Palette::kMidBrushSize  ? p._Mid_Brush_Sizer
                                : width == Palette::kHighBrushSize ? p._High_Brush_Sizer
                                                                   : nullptr;
        if (matching) matching->Select();
    }
    if (!p.GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !p.Back_Panle) return;
    const bool show = !p.Back_Panle->ActiveSelf();
    p.Back_Panle->SetActive(show);
    if (p._DrawableS) p._DrawableS->SetEnabled(!show);
}

// The palette's `pen` becomes the shown category, with its pen width; its default swatch is
// picked (the eraser has none).
template <class Swatch, class Palette>
void ShowChosenCategory(Palette& p) {
    const std::array<PaletteCategory, 5> table = Categories(p);
    const PaletteCategory* chosen = FindCategory(table, p.pen);
    if (!chosen) return;  // no glitter on these boards
    if (p._DrawableS) {
        p._DrawableS->Pen_Width =
            p.pen == Pens::pencile ? Palette::kPencilWidth : Palette::kCrayonWidth;
    }
    ShowCategory(table, *chosen, Palette::kCategorySize, Palette::kChosenCategorySize);
    if (!chosen->swatches) {
        p._ColorsAnimator = nullptr;
        return;
    }
    PickSwatch<Swatch>(*chosen->swatches, chosen->defaultSwatch);
}

}  // namespace Paint::BrushPalette
