/*
 * Joins the scene's undo history to the button on the same object. The click asks the history to
 * undo, and the button's state is worked out again each frame, so pushes and clears made elsewhere
 * show without telling the button.
 */
#include "game/shell/UndoButton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/shell/UndoHistory.h"

namespace Paint {

void UndoButton::OnCreate() {
    button_ = Owner().GetComponent<eng::Button>();
    history_ = UndoHistory::Of(GetWorld());
    if (!button_ || !history_) {
        eng::Log::Warning("undo button '" + Owner().Name() +
                          "' has no button or the scene keeps no undo history; it does nothing");
    }
    if (button_) {
        button_->onClick.push_back([this] {
            // Looked up at the click, because the history may have been destroyed since OnCreate.
            if (UndoHistory* history = history_.Get()) history->Undo();
        });
    }
    ShowWhetherUsable();
}

void UndoButton::OnFrame() {
    ShowWhetherUsable();
}

void UndoButton::ShowWhetherUsable() {
    if (!button_) return;
    const UndoHistory* history = history_.Get();
    button_->interactable = history && history->CanUndo();
}

}  // namespace Paint
