/*
 * Runs the free-painting palette. Changepen stores the new category and starts a sequence that
 * lets the shown panel play its exit before SetNextColourObj shows the next one; filling swatches,
 * following the size and handling the back key are left to the shared BrushPalette functions.
 */
#include "game/free_painting/F_ColourObjManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/F_Get_Colour.h"
#include "game/shell/BrushPalette.h"

namespace Paint {

using Pens = PaintUtility::Pens;

void F_ColourObjManager::OnCreate() {
    // OnStart stores this preference, so the hand is left alone on the first visit and hidden on
    // later ones.
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    _DrawableS = GetWorld().FindSingle<F_Drawable>();
    if (!_DrawableS) {
        eng::Log::Warning("F_ColourObjManager: the scene has no free canvas to set up");
    }
}

void F_ColourObjManager::OnStart() {
    FunPaint_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);
    BrushPalette::FillAndPickTheFirstCrayon<F_Get_Colour>(*this);
}

void F_ColourObjManager::OnFrame() {
    BrushPalette::FollowSizeAndBackKey(*this);
}

void F_ColourObjManager::Changepen(int index) {
    if (index == static_cast<int>(pen)) return;
    pen = static_cast<Pens>(index);
    StartSequence(_PlayColorEndAnim());
}

eng::Sequence F_ColourObjManager::_PlayColorEndAnim() {
    if (eng::Animator* animator = _ColorsAnimator.Get()) {
        animator->SetBool("isexiting", true);
        co_await eng::Wait(kExitSeconds);
        // Looked up again because the panel may have gone, or another may have registered its
        // animator, during the wait.
        if (eng::Animator* now = _ColorsAnimator.Get()) now->SetBool("isexiting", false);
    }
    // With no animator registered there is no wait, and the category changes at once.
    SetNextColourObj();
}

void F_ColourObjManager::SetNextColourObj() {
    BrushPalette::ShowChosenCategory<F_Get_Colour>(*this);
}

void F_ColourObjManager::SetBrushSize(int size) {
    if (_DrawableS) _DrawableS->Pen_Width = size;
}

void F_ColourObjManager::ResetBoard() {
    GetWorld().LoadScene(kFreePaintingScene);
}

void F_ColourObjManager::Leave() {
    GetWorld().LoadScene(kMenuScene);
}

}  // namespace Paint
