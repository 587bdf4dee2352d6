#pragma once
// The child lock's way out: on the exit panel's quit button, quitting takes a press held for
// holdSeconds, which a parent does on purpose and a child's tap never does. Letting go, or
// sliding off the button, starts the count again. While held, `progress` (0..1) grows over
// the button so the parent sees the hold being counted.

#include "engine/core/Component.h"

namespace eng {
class Object;
}

namespace Paint {

class GameManager;

class HoldToQuit : public eng::Component {
public:
    float holdSeconds = 2.0f;
    GameManager* menu = nullptr;  // authored: asked to quit when the hold is done
    eng::Object* progress = nullptr;  // authored: scaled across from 0 to 1 while held

    void OnStart() override;
    void OnFrame() override;
    void OnPointerPress() override;
    void OnPointerRelease() override;
    void OnPointerExit() override;

    bool Holding() const { return holding_; }

private:
    void ShowProgress(float share);

    bool holding_ = false;
    float held_ = 0;
};

}  // namespace Paint
