#pragma once
// The brush-painting palette: fills the crayon, pencil, brush and pattern swatches at start,
// chooses the default crayon, switches categories behind the shown panel's exit animation,
// sets the brush radius for each category, keeps the matching brush-size button selected, and
// switches the canvas off while the back panel is shown.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/shell/BrushPaletteFields.h"

namespace eng {
class Animator;
class Object;
}  // namespace eng

namespace Paint {

class F_ColourObjManager;
class Fill_Drawable;

class Fill_ColourObjManager : public BrushPaletteFields<Fill_Drawable> {
public:
    static constexpr const char* kPlayedPref = "ColurPaint_PlayedInt";

    // Nothing ever records an instance here, so it reads as none.
    static F_ColourObjManager* Instance() { return nullptr; }

    eng::Object* HintHand = nullptr;
    eng::Object* Back_Panle = nullptr;
    eng::Ref<eng::Animator> _ColorsAnimator;
    bool ColurPaint_Played = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Changepen(int index);
    eng::Sequence _PlayColorEndAnim();
    void SetNextColourObj();
    void SetBrushSize(int size);
};

}  // namespace Paint
