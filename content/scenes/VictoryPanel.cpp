/*
 * Builds the reward panel under one cover object, so that switching the cover on or off shows or
 * hides the frame, star, buttons and jingle together.
 */
#include "content/scenes/VictoryPanel.h"

#include "content/art/NumberArt.h"
#include "content/art/UiArt.h"
#include "content/scenes/EffectsJingle.h"
#include "content/scenes/Ui.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Content {

eng::Object& BuildVictoryPanel(eng::Object& canvas, std::function<void()> playAgain,
                               std::function<void()> next) {
    using Art::Icon;
    eng::Object& panel = Ui::MakeCover(canvas, "VictoryPanel", {0.12f, 0.1f, 0.2f, 0.45f});
    Ui::MakePanel(panel, "VictoryFrame", {0, 0}, {560, 520}, {255, 176, 20, 255});
    Ui::MakeImage(panel, "VictoryStar", {0, 70}, {300, 300}, Ui::SpriteOf(Art::VictoryPicture()))
        .preserveAspect = true;
    Ui::MakeButton(panel, "VictoryRetry", {-110, -170}, {130, 130},
                   Ui::SpriteOf(Art::IconButton(Icon::Retry, {74, 144, 226, 255})),
                   std::move(playAgain));
    // Next is the larger button. Its top edge is at -95, which leaves 15 pixels below the star's
    // rect, whose bottom is at -80.
    Ui::MakeButton(panel, "VictoryNext", {110, -170}, {150, 150},
                   Ui::SpriteOf(Art::IconButton(Icon::Next, {96, 186, 84, 255})), std::move(next));

    auto& jingle = panel.AddComponent<eng::AudioSource>();
    jingle.SetClip(Sounds::VictoryJingle());
    // The source must not start by itself: EffectsJingle is given it to play at the effects
    // volume.
    jingle.playOnAwake = false;
    panel.AddComponent<EffectsJingle>().source = &jingle;
    // Hidden last, once everything is attached; the caller activates the returned object.
    panel.SetActive(false);
    return panel;
}

}  // namespace Content
