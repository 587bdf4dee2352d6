/*
 * Hands the animator found on this object to the palette and, through EndAnim, asks the palette to
 * show the chosen category; both calls do nothing when the scene has no palette.
 */
#include "game/brush_painting/Fill_AnimeMidiator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/brush_painting/Fill_ColourObjManager.h"

namespace Paint {

void Fill_AnimeMidiator::OnStart() {
    _AnimControlScript = GetWorld().FindSingle<Fill_ColourObjManager>();
    _MyAnimator = Owner().GetComponent<eng::Animator>();
}

void Fill_AnimeMidiator::Set_AnimControler() {
    if (_AnimControlScript) _AnimControlScript->_ColorsAnimator = _MyAnimator;
}

void Fill_AnimeMidiator::EndAnim() {
    if (_AnimControlScript) _AnimControlScript->SetNextColourObj();
}

}  // namespace Paint
