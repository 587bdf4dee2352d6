#pragma once
// The hint hand steps aside once the child has understood: at the first press anywhere it
// fades away, so it never sits over the picture the child is colouring.

#include "engine/core/Component.h"

namespace Content {

class HintHandDismiss : public eng::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    void OnFrame() override;

private:
    float fading_ = -1;  // seconds into the fade, or -1 before the first press
};

}  // namespace Content
