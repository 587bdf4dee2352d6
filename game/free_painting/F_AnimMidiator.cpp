/*
 * Finds the palette and the panel's own animator at start; animation events then hand that
 * animator to the palette or have it show the chosen category. Without a palette both events do
 * nothing.
 */
#include "game/free_painting/F_AnimMidiator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/free_painting/F_ColourObjManager.h"

namespace Paint {

void F_AnimMidiator::OnStart() {
    _AnimControlScript = GetWorld().FindSingle<F_ColourObjManager>();
    _MyAnimator = Owner().GetComponent<eng::Animator>();
}

void F_AnimMidiator::Set_AnimControler() {
    if (_AnimControlScript) _AnimControlScript->_ColorsAnimator = _MyAnimator;
}

void F_AnimMidiator::EndAnim() {
    if (_AnimControlScript) _AnimControlScript->SetNextColourObj();
}

}  // namespace Paint
