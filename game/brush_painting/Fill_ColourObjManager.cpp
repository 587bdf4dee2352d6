/*
 * Switches the palette's categories in two steps: Changepen records the new one and starts a
 * sequence, which plays the exit animation of the current panel and then calls SetNextColourObj.
 * The swatches, the brush size and the back key are handled by BrushPalette's templates, which
 * work on this object's fields.
 */
#include "game/brush_painting/Fill_ColourObjManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/brush_painting/Fill_Get_Colour.h"
#include "game/shell/BrushPalette.h"

namespace Paint {

using Pens = PaintUtility::Pens;

void Fill_ColourObjManager::OnCreate() {
    // Hides the hint once an earlier start has stored 1 in OnStart.
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    _DrawableS = GetWorld().FindSingle<Fill_Drawable>();
    if (!_DrawableS) {
        eng::Log::Warning("Fill_ColourObjManager: the scene has no brush canvas to set up");
    }
}

void Fill_ColourObjManager::OnStart() {
    ColurPaint_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);
    BrushPalette::FillAndPickTheFirstCrayon<Fill_Get_Colour>(*this);
}

void Fill_ColourObjManager::OnFrame() {
    BrushPalette::FollowSizeAndBackKey(*this);
}

void Fill_ColourObjManager::Changepen(int index) {
    // Choosing the current category again must not replay its exit animation.
    if (index == static_cast<int>(pen)) return;
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence Fill_ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        // Fetched again because the reference may have changed or emptied during the wait.
        if (eng::Animator* now = _ColorsAnimator.Get()) now->SetBool("isexiting", false);
    }
    // Without an animator this is reached at once, with no wait.
    SetNextColourObj();
}

void Fill_ColourObjManager::SetNextColourObj() {
    BrushPalette::ShowChosenCategory<Fill_Get_Colour>(*this);
}

void Fill_ColourObjManager::SetBrushSize(int size) {
    if (_DrawableS) _DrawableS->Pen_Width = size;
}

}  // namespace Paint
