/*
 * Puts an undo history on an object of its own and a button for it on the canvas.
 */
#include "content/scenes/UndoControls.h"

#include "content/art/UiArt.h"
#include "content/scenes/PalettePanels.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shell/AudioManager.h"
#include "game/shell/UndoButton.h"
#include "game/shell/UndoHistory.h"

namespace Content {

eng::Button& BuildUndoButton(eng::Object& canvas, eng::Vec2 at) {
    canvas.GetWorld().CreateObject("UndoHistory").AddComponent<Paint::UndoHistory>();
    // Assembled piece by piece, because Ui::MakeButton would add the Button at once and leave no
    // room for UndoButton ahead of it.
    eng::Image& face =
        Ui::MakeImage(canvas, kUndoButtonName, at, PalettePanels::kLevelButtonSize,
                      Ui::SpriteOf(Art::IconButton(Art::Icon::Undo, {156, 108, 220, 255})));
    face.preserveAspect = true;
    // Before the button, so that each frame the button shows the state set for that frame.
    face.Owner().AddComponent<Paint::UndoButton>();
    auto& button = face.Owner().AddComponent<eng::Button>();
    // Gives the same touch sound as the buttons from Ui::MakeButton, which this one bypasses.
    button.onClick.push_back(
        [&button] { Paint::PlayTouchSound(button.GetWorld(), Paint::TouchKind::Button); });
    return button;
}

}  // namespace Content
