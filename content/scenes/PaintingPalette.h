#pragma once
// The palette the two painting activities share, brush painting and free painting: four
// swatch categories (crayons, pencils, paints, patterns), their category buttons with the
// eraser, and the three brush sizes, laid out the same in both. `Palette`, `Swatch` and
// `Mediator` are the activity's own palette controller, swatch and panel components, whose
// authored fields carry the same names in both activities.

#include <vector>

#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/shell/PaintUtility.h"

namespace Content::PaintingPalette {

// Crayons, pencils, brushes, patterns and the eraser, in category order, the eraser alone in
// the last row. The columns leave room for the chosen button's 200 x 200 between the swatch
// panel and the screen's edge, and the top row for the sound button above it.
inline constexpr eng::Vec2 kCategoryAt[] = {
    {390, 160}, {540, 160}, {390, -15}, {540, -15}, {465, -190}};
inline constexpr eng::Vec2 kCategorySize{150, 140};
inline constexpr eng::Vec2 kSoundButtonAt{455, 310};
// The brush sizes stand by the picture, under the buttons at the top left.
inline constexpr eng::Vec2 kSizeButtonAt[] = {{-585, 95}, {-585, -5}, {-585, -105}};
inline constexpr eng::Vec2 kSizeButtonSize = PalettePanels::kLevelButtonSize;

// The four scrolling swatch panels, their swatches' pictures and colours given to `palette`.
// With relayExitEnd, a panel's exit animation tells the mediator when it has ended.
template <class Palette, class Swatch, class Mediator, bool relayExitEnd = false>
void BuildSwatchPanels(eng::Object& canvas, Palette& palette) {
    namespace Art = Content::Art;
    using Kind = Paint::PaintUtility::ColourObjType;
    const std::vector<PalettePanels::SwatchCategory> categories = {
        {"Crayons", Kind::Crayon, Ui::SpritesOf(Art::CrayonSwatches())},
        {"Pencile", Kind::Pencile, Ui::SpritesOf(Art::PencilSwatches())},
        {"Brush", Kind::Brush, Ui::SpritesOf(Art::PaintSwatches())},
        {"Pattern", Kind::Pattern, Ui::SpritesOf(Art::PatternSwatches())},
    };
    const auto panels =
        PalettePanels::BuildSwatchPanels<Swatch, Mediator, relayExitEnd>(canvas, categories);
    palette._Crayons_Content = panels[0].content;
    palette._Pencile_Content = panels[1].content;
    palette._Brush_Content = panels[2].content;
    palette._Pattern_Content = panels[3].content;
    palette._Crayons_Scrol = panels[0].scroll;
    palette._Pencile_Scrol = panels[1].scroll;
    palette._Brush_Scrol = panels[2].scroll;
    palette._Pattern_Scrol = panels[3].scroll;
    palette.CrayonSprit = categories[0].sprites;
    palette.PencileSprit = categories[1].sprites;
    palette.BrushSprit = categories[2].sprites;
    palette.PatternSprit = categories[3].sprites;
    palette._CrayonColors = Art::Colours(Art::CrayonPalette());
    palette._PencileColors = Art::Colours(Art::PencilPalette());
    palette._BrushColors = Art::Colours(Art::BrushPalette());
    palette.PatternTexture = Art::PatternTextures();
}

// The five category buttons, each calling Changepen with its pen; the eraser's button is also
// the eraser swatch.
template <class Palette, class Swatch>
void BuildCategoryButtons(eng::Object& canvas, Palette& palette) {
    namespace Art = Content::Art;
    using Pens = Paint::PaintUtility::Pens;
    const struct {
        const char* name;
        Pens pen;
        eng::TexturePtr picture;
    } buttons[] = {
        {"CrayonButton", Pens::Cryons, Art::CrayonSwatch(Art::CrayonPalette()[0].colour)},
        {"PencilButton", Pens::pencile, Art::PencilSwatch(Art::PencilPalette()[8].colour)},
        {"BrushButton", Pens::brush, Art::PaintSwatch(Art::BrushPalette()[3].colour)},
        {"PatternButton", Pens::pattern, Art::PatternSwatch(Art::PatternKind::Dots)},
        {"EraserButton", Pens::Eraser, Art::EraserSwatch()},
    };
    eng::UiRect* rects[5];
    for (int i = 0; i < 5; ++i) {
        const int pen = static_cast<int>(buttons[i].pen);
        eng::Button& button = PalettePanels::BuildCategoryButton(
            canvas, buttons[i].name, kCategoryAt[i], kCategorySize,
            Ui::SpriteOf(buttons[i].picture), [&palette, pen] { palette.Changepen(pen); });
        rects[i] = button.Owner().template GetComponent<eng::UiRect>();
    }
    auto& eraser = rects[4]->Owner().template AddComponent<Swatch>();
    eraser.My_Type = Paint::PaintUtility::ColourObjType::Eraser;
    eraser.color = Art::EraserColour();
    palette._Cryon_Button = rects[0];
    palette._Pencile_Button = rects[1];
    palette._Brush_Button = rects[2];
    palette._Pattern_Button = rects[3];
    palette._Eraser_Button = rects[4];
}

// Small, middle and large brush buttons calling SetBrushSize with the palette's three sizes;
// the chosen size shows bright, the others stand back.
template <class Palette>
void BuildBrushSizeButtons(eng::Object& canvas, Palette& palette) {
    namespace Art = Content::Art;
    using Art::Icon;
    const struct {
        const char* name;
        Icon icon;
        int size;
    } sizes[] = {{"SmallBrush", Icon::BrushSmall, Palette::kLowBrushSize},
                 {"MediumBrush", Icon::BrushMedium, Palette::kMidBrushSize},
                 {"LargeBrush", Icon::BrushLarge, Palette::kHighBrushSize}};
    eng::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        const int size = sizes[i].size;
        buttons[i] =
            &Ui::MakeButton(canvas, sizes[i].name, kSizeButtonAt[i], kSizeButtonSize,
                            Ui::SpriteOf(Art::IconButton(sizes[i].icon, {74, 144, 226, 255})),
                            [&palette, size] { palette.SetBrushSize(size); });
        buttons[i]->normalColour = {1, 1, 1, 0.5f};
        buttons[i]->selectedColour = {1, 1, 1, 1};
    }
    palette._Low_Brush_Sizer = buttons[0];
    palette._Mid_Brush_Sizer = buttons[1];
    palette._High_Brush_Sizer = buttons[2];
    if constexpr (requires { palette._Sizer; }) palette._Sizer = &buttons[1]->Owner();
}

}  // namespace Content::PaintingPalette
