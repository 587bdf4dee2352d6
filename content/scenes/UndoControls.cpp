#include "content/scenes/UndoControls.h"

#include "content/art/UiArt.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/shell/UndoButton.h"
#include "game/shell/UndoHistory.h"

namespace Content {

eng::Button& BuildUndoButton(eng::Object& canvas, eng::Vec2 at) {
    canvas.GetWorld().CreateObject("UndoHistory").AddComponent<Paint::UndoHistory>();
    eng::Button& button = Ui::MakeButton(
        canvas, kUndoButtonName, at, PalettePanels::kLevelButtonSize,
        Ui::SpriteOf(Art::IconButton(Art::Icon::Undo, {156, 108, 220, 255})), nullptr);
    button.Owner().AddComponent<Paint::UndoButton>();
    return button;
}

}  // namespace Content
