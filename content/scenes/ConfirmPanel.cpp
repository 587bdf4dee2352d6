/*
 * Keeps one pending action while the panel is up: Ask stores it and shows the cover, Confirm runs
 * it, Cancel drops it, and both hide the cover. Guard puts a button's existing handlers behind
 * that question.
 */
#include "content/scenes/ConfirmPanel.h"

#include <utility>

#include "content/art/UiArt.h"
#include "content/scenes/Ui.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Content {

void ConfirmPanel::Ask(std::function<void()> action) {
    // A second Ask replaces an action that is still waiting.
    pending_ = std::move(action);
    Owner().SetActive(true);
}

void ConfirmPanel::Confirm() {
    // The action is taken out and the panel hidden before it runs, so an action that calls Ask
    // again keeps its new question.
    std::function<void()> action = std::move(pending_);
    pending_ = nullptr;
    Owner().SetActive(false);
    if (action) action();
}

void ConfirmPanel::Cancel() {
    pending_ = nullptr;
    Owner().SetActive(false);
}

bool ConfirmPanel::IsAsking() const {
    return Owner().ActiveInHierarchy();
}

void ConfirmPanel::Guard(eng::Button& button, std::function<bool()> pictureIsEmpty) {
    // Only handlers present now are guarded; one added to the button later would run without
    // asking.
    auto handlers = std::move(button.onClick);
    std::function<void()> action = [handlers] {
        for (const auto& handler : handlers) {
            if (handler) handler();
        }
    };
    button.onClick = {[this, pictureIsEmpty = std::move(pictureIsEmpty), action] {
        // Without a test the panel asks every time.
        if (pictureIsEmpty && pictureIsEmpty()) {
            action();
        } else {
            Ask(action);
        }
    }};
}

ConfirmPanel& BuildConfirmPanel(eng::Object& canvas) {
    using Art::Icon;
    eng::Object& cover = Ui::MakeCover(canvas, "ConfirmPanel", {0.12f, 0.1f, 0.2f, 0.6f});
    Ui::MakePanel(cover, "ConfirmFrame", {0, 0}, {600, 360}, {255, 214, 102, 255});
    auto& panel = cover.AddComponent<ConfirmPanel>();
    Ui::MakeButton(cover, "ConfirmYes", {-130, 0}, {200, 200},
                   Ui::SpriteOf(Art::IconButton(Icon::Tick, {96, 186, 84, 255})),
                   [&panel] { panel.Confirm(); });
    Ui::MakeButton(cover, "ConfirmNo", {130, 0}, {200, 200},
                   Ui::SpriteOf(Art::IconButton(Icon::Close, {236, 92, 120, 255})),
                   [&panel] { panel.Cancel(); });
    cover.SetActive(false);
    return panel;
}

}  // namespace Content
