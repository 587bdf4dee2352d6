#pragma once
// Hands the animation controller of its own object to the colour-by-number palette.

#include "engine/core/Component.h"

namespace eng {
class Animator;
}

namespace Paint {

class N_ColourObjManager;

class N_AnimMidiator : public eng::Component {
public:
    N_ColourObjManager* _AnimControlScript = nullptr;
    eng::Animator* _MyAnimator = nullptr;

    void OnStart() override;
    // Called by an event of the palette's showing animation.
    void Set_AnimControler();
};

}  // namespace Paint
