/*
 * Finds the palette and this panel's animator at start. The animation event then hands that
 * animator to the palette, which uses it for the next exit.
 */
#include "game/tap_colouring/AnimMidaitor.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/tap_colouring/ColourObjManager.h"

namespace Paint {

void AnimMidaitor::OnStart() {
    _AnimControlScript = GetWorld().FindSingle<ColourObjManager>();
    _MyAnimator = Owner().GetComponent<eng::Animator>();
}

void AnimMidaitor::Set_AnimControler() {
    if (_AnimControlScript) _AnimControlScript->_ColorsAnimator = _MyAnimator;
}

}  // namespace Paint
