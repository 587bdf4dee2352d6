/*
 * Declares the palette's authored parts together with the state that a category change passes
 * through. The sprite, colour and pattern lists are matched by index to the objects found under
 * each content object. `pen` holds the category asked for and `_ColorsAnimator` the panel that has
 * to leave first; AnimMidaitor sets the latter from outside.
 */
#pragma once
// The tap-colouring palette: fills the swatches at start, selects the default crayon, and
// switches between the crayon, pencil, glitter, brush, pattern and eraser categories behind
// the shown panel's exit animation.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"
#include "game/shell/PaletteCategory.h"

namespace eng {
class Animator;
class Object;
class UiRect;
}  // namespace eng

namespace Paint {

class CurrentPikedColor;

class ColourObjManager : public eng::Component {
public:
    static constexpr const char* kPlayedPref = "ColourFill_PlayedInt";
    // The time the exit animation gets before the panels switch; a longer animation would be cut
    // off.
    static constexpr float kExitSeconds = 0.35f;
    static constexpr Vec2 kCategorySize{150, 140};
    static constexpr Vec2 kChosenCategorySize{190, 180};

    // The instance created last, or none before the first OnCreate.
    static ColourObjManager* Instance() { return instance_.Get(); }

    CurrentPikedColor* _CurrentPikedColor = nullptr;
    // Change it through Changepen: if it is written directly, a later Changepen to the same value
    // returns early and the panel never switches.
    PaintUtility::Pens pen = PaintUtility::Pens::Cryons;
    std::vector<eng::SpritePtr> CrayonSprit, PencileSprit, GliterSprit, BrushSprit, PatternSprit;
    // Empty until OnStart; Categories hands out pointers to these lists.
    std::vector<eng::Object*> _CrayonsToFill, _PencileToFill, _GliterToFill, _BrushToFill,
        _PatternToFill;
    // Patterns have no colour list, as their swatches take a texture from `PatternTexture`.
    std::vector<Colour32> _CrayonColors, _PencileColors, _GliterColors, _BrushColors;
    std::vector<eng::TexturePtr> PatternTexture;
    eng::Object *_Crayons_Content = nullptr, *_Pencile_Content = nullptr,
                *_Gliter_Content = nullptr, *_Brush_Content = nullptr, *_Pattern_Content = nullptr;
    eng::Object *_Crayons_Scrol = nullptr, *_Pencile_Scrol = nullptr, *_Gliter_Scrol = nullptr,
                *_Brush_Scrol = nullptr, *_Pattern_Scrol = nullptr;
    eng::UiRect *_Cryon_Button = nullptr, *_Pencile_Button = nullptr, *_Gliter_Button = nullptr,
                *_Brush_Button = nullptr, *_Pattern_Button = nullptr, *_Eraser_Button = nullptr;
    // A Ref, so it reads as null once the animator is destroyed; null means the next category
    // shows without an exit.
    eng::Ref<eng::Animator> _ColorsAnimator;
    bool ColourFill_Played = false;
    eng::Object* HintHand = nullptr;

    void OnCreate() override;
    void OnStart() override;

    // `index` is the numeric value of a Pens entry, so 2 asks for glitter; the current category's
    // own index does nothing.
    void Changepen(int index);
    eng::Sequence _PlayColorEndAnim();
    void SetNextColourObj();

private:
    // The category table, one row a pen.
    std::array<PaletteCategory, 6> Categories();

    static inline eng::Ref<ColourObjManager> instance_;
};

}  // namespace Paint
