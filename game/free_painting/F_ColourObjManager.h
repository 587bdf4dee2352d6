#pragma once
// The free-painting palette: fills the crayon, pencil, brush and pattern swatches at start,
// chooses the default crayon, switches categories behind the shown panel's exit animation,
// sets the brush radius for each category, keeps the matching brush-size button selected,
// switches the canvas off while the back panel is shown, and wipes the board or leaves.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Animator;
class Button;
class Object;
class UiRect;
}  // namespace eng

namespace Paint {

class F_Drawable;

class F_ColourObjManager : public eng::Component {
public:
    static constexpr const char* kPlayedPref = "FunPaint_PlayedInt";
    static constexpr int kFreePaintingScene = 1;
    static constexpr int kMenuScene = 0;
    static constexpr float kExitSeconds = 0.35f;
    static constexpr Vec2 kCategorySize{150, 140};
    static constexpr Vec2 kChosenCategorySize{200, 200};
    static constexpr int kCrayonWidth = 20;
    static constexpr int kPencilWidth = 8;
    static constexpr int kLowBrushSize = 15;
    static constexpr int kMidBrushSize = 20;
    static constexpr int kHighBrushSize = 25;

    // Nothing ever records an instance here, so it reads as none.
    static F_ColourObjManager* Instance() { return nullptr; }

    F_Drawable* _DrawableS = nullptr;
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
    eng::Object* Back_Panle = nullptr;
    eng::Ref<eng::Animator> _ColorsAnimator;
    eng::Object* _Sizer = nullptr;  // authored; the palette does not read it
    bool FunPaint_Played = false;
    eng::Object* HintHand = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Changepen(int index);
    eng::Sequence _PlayColorEndAnim();
    void SetNextColourObj();
    void SetBrushSize(int size);
    // A clean board: the scene again. Leave: the menu.
    void ResetBoard();
    void Leave();

private:
    // One row of the category table, by pen value.
    struct Category {
        std::vector<eng::Object*>* swatches = nullptr;
        eng::Object* scroll = nullptr;
        eng::UiRect* button = nullptr;
        int defaultSwatch = -1;
        bool known = false;
    };
    Category CategoryOf(PaintUtility::Pens category);
};

}  // namespace Paint
