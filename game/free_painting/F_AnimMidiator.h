#pragma once
// Sits on a swatch panel and connects its animations with the free-painting palette: the
// showing animation registers the panel's animator, and an exit animation may ask for the
// next category.

#include "engine/core/Component.h"

namespace eng {
class Animator;
}

namespace Paint {

class F_ColourObjManager;

class F_AnimMidiator : public eng::Component {
public:
    F_ColourObjManager* _AnimControlScript = nullptr;
    eng::Animator* _MyAnimator = nullptr;

    void OnStart() override;
    // Called by events of the panel's animations.
    void Set_AnimControler();
    void EndAnim();
};

}  // namespace Paint
