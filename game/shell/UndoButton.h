#pragma once
// Sits on the undo button of an activity: a click takes back the picture's last action, and
// the button looks disabled (faded, taking no touch) while there is nothing to take back.
// Added before the button on its object, so that it sets the state before the button shows it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
}

namespace Paint {

class UndoHistory;

class UndoButton : public eng::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowWhetherUsable();

    eng::Button* button_ = nullptr;
    eng::Ref<UndoHistory> history_;
};

}  // namespace Paint
