#pragma once
// Sits on a swatch panel and tells the palette which panel's exit animation to play next.

#include "engine/core/Component.h"

namespace eng {
class Animator;
}

namespace Paint {

class ColourObjManager;

class AnimMidaitor : public eng::Component {
public:
    ColourObjManager* _AnimControlScript = nullptr;
    eng::Animator* _MyAnimator = nullptr;

    void OnStart() override;
    // Called by an event of the panel's showing animation.
    void Set_AnimControler();
};

}  // namespace Paint
