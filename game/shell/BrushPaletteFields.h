#pragma once
// What the brush-painting and free-painting palette controllers (Fill_ColourObjManager,
// F_ColourObjManager) both carry: the canvas they set up (`Drawable`), the chosen category,
// each category's swatch pictures, swatches, colours, content, scrolling panel and button,
// and the three brush-size buttons; the sizes and widths they share. BrushPalette.h does
// what the two do alike with them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Button;
class Object;
class UiRect;
}  // namespace eng

namespace Paint {

template <class Drawable>
class BrushPaletteFields : public eng::Component {
public:
    static constexpr float kExitSeconds = 0.35f;
    static constexpr Vec2 kCategorySize{150, 140};
    static constexpr Vec2 kChosenCategorySize{200, 200};
    static constexpr int kCrayonWidth = 20;
    static constexpr int kPencilWidth = 8;
    static constexpr int kLowBrushSize = 15;
    static constexpr int kMidBrushSize = 20;
    static constexpr int kHighBrushSize = 25;

    Drawable* _DrawableS = nullptr;
    PaintUtility::Pens pen = PaintUtility::Pens::Cryons;
    std::vector<eng::SpritePtr> CrayonSprit, PencileSprit, BrushSprit, PatternSprit;
    std::vector<eng::Object*> _CrayonsToFill, _PencileToFill, _BrushToFill, _PatternToFill;
    std::vector<Colour32> _CrayonColors, _PencileColors, _BrushColors;
    std::vector<eng::TexturePtr> PatternTexture;
    eng::Object *_Brush_Content = nullptr, *_Crayons_Content = nullptr, *_Pencile_Content = nullptr,
                *_Pattern_Content = nullptr;
    eng::Object *_Crayons_Scrol = nullptr, *_Pencile_Scrol = nullptr, *_Brush_Scrol = nullptr,
                *_Pattern_Scrol = nullptr;
    eng::UiRect *_Cryon_Button = nullptr, *_Pencile_Button = nullptr, *_Brush_Button = nullptr,
                *_Pattern_Button = nullptr, *_Eraser_Button = nullptr;
    eng::Button *_Low_Brush_Sizer = nullptr, *_Mid_Brush_Sizer = nullptr,
                *_High_Brush_Sizer = nullptr;
};

}  // namespace Paint
