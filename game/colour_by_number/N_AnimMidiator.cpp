/*
 * Finds the palette and its own object's animator at start, and stores that animator in the
 * palette when Set_AnimControler is called, doing nothing without a palette.
 */
#include "game/colour_by_number/N_AnimMidiator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/colour_by_number/N_ColourObjManager.h"

namespace Paint {

void N_AnimMidiator::OnStart() {
    _AnimControlScript = GetWorld().FindSingle<N_ColourObjManager>();
    _MyAnimator = Owner().GetComponent<eng::Animator>();
}

void N_AnimMidiator::Set_AnimControler() {
    if (_AnimControlScript) _AnimControlScript->_ColorsAnimator = _MyAnimator;
}

}  // namespace Paint
