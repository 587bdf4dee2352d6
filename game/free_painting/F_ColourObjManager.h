#pragma once
// The free-painting palette: fills the crayon, pencil, brush and pattern swatches at start,
// chooses the default crayon, switches categories behind the shown panel's exit animation,
// sets the brush radius for each category, keeps the matching brush-size button selected,
// switches the canvas off while the back panel is shown, and wipes the board or leaves.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shell/BrushPaletteFields.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng

namespace Paint {

class F_Drawable;

class F_ColourObjManager : public BrushPaletteFields<F_Drawable> {
public:
    static constexpr const char* kPlayedPref = "FunPaint_PlayedInt";
    static constexpr int kFreePaintingScene = 1;
    static constexpr int kMenuScene = 0;

    // Nothing ever records an instance here, so it reads as none.
    static F_ColourObjManager* Instance() { return nullptr; }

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
};

}  // namespace Paint
