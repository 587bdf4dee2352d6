/*
 * Builds the pieces the painting scenes share: scrolling swatch panels, category buttons, the hint
 * hand, the level buttons, the paused panel and the backdrop. The builders attach the caller's
 * functions to the buttons and hand back references or pointers to what they made, which the scene
 * passes on to its own components. AskBeforeWiping comes after the others, since it needs the
 * finished level buttons and back panel to put a confirmation in front of every way to lose the
 * picture.
 */
#include "content/scenes/PalettePanels.h"

#include <memory>

#include "content/art/UiArt.h"
#include "content/scenes/ConfirmPanel.h"
#include "content/scenes/HintHandDismiss.h"
#include "content/scenes/PictureBesideWord.h"
#include "content/scenes/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiRect.h"

namespace Content::PalettePanels {
namespace {

using eng::Vec2;
using eng::Vec3;

// Makes a controller with two states. Show slides the panel in from 120 to the right while it
// fades in, and Exit plays the reverse. The isexiting parameter drives both ways: true leads from
// Show to Exit, and false leads back, so the same panel can be shown again.
std::shared_ptr<eng::AnimatorController> PanelAnimation(Vec2 at, eng::AnimationEvent onShown,
                                                        std::optional<eng::AnimationEvent> onExited) {
    const Vec3 home{at.x, at.y, 0};
    const Vec3 aside{at.x + 120, at.y, 0};
    auto show = std::make_shared<eng::AnimationClip>();
    show->name = "Show";
    show->localPosition = {{{0, aside}, {0.25f, home}}, eng::Ease::InOut};
    show->alpha = {{{0, 0.0f}, {0.2f, 1.0f}}, eng::Ease::Linear};
    // Any time the caller set is overwritten: the event fires as the slide ends at 0.25 s, a
    // little after the fade has finished at 0.2 s.
    onShown.time = 0.25f;
    show->events.push_back(std::move(onShown));

    auto exit = std::make_shared<eng::AnimationClip>();
    exit->name = "Exit";
    exit->localPosition = {{{0, home}, {kExitSeconds, aside}}, eng::Ease::InOut};
    exit->alpha = {{{0, 1.0f}, {kExitSeconds, 0.0f}}, eng::Ease::Linear};
    // Without this event the exit plays just the same, but nobody is told when it has ended.
    if (onExited) {
        onExited->time = kExitSeconds;
        exit->events.push_back(std::move(*onExited));
    }

    auto controller = std::make_shared<eng::AnimatorController>();
    controller->parameters = {{"isexiting", false}};
    controller->states = {{"Show", show}, {"Exit", exit}};
    controller->transitions = {{"Show", "Exit", "isexiting", true},
                               {"Exit", "Show", "isexiting", false}};
    return controller;
}

}  // namespace

// Calls addSwatch once for each sprite, in order, with the swatch's object and its index;
// panel.swatches has the same order. With no sprites the panel is still built, with an empty list.
Panel BuildSwatchPanel(eng::Object& canvas, const std::string& name,
                       const std::vector<eng::SpritePtr>& sprites,
                       const std::function<void(eng::Object&, int)>& addSwatch,
                       eng::AnimationEvent onShown, std::optional<eng::AnimationEvent> onExited) {
    Panel panel;
    eng::Object& scroll = Ui::MakeRect(canvas, name + "_Scrol", kPanelAt, kPanelSize);
    scroll.AddComponent<eng::CanvasGroup>();
    // The tray is the panel's first child, so it is drawn behind the swatches and fades and
    // slides with them.
    Ui::MakeImage(
        scroll, name + "_Tray", {0, 0}, kPanelSize,
        Ui::SpriteOf(Content::Art::ButtonBackground(
            static_cast<int>(kPanelSize.x), static_cast<int>(kPanelSize.y), {255, 250, 240, 255})));

    // The swatches scroll inside a viewport a little smaller than the tray, so that none
    // shows over the tray's rim.
    const Vec2 viewportSize{kPanelSize.x - 12, kPanelSize.y - 28};
    eng::Object& viewport = Ui::MakeRect(scroll, name + "_Viewport", {0, 4}, viewportSize);
    // One spacing for each swatch, plus a margin of 10 above the first and 10 below the last. The
    // y in the loop puts each swatch in the middle of its own spacing, after the top margin.
    const float height = kSwatchSpacing * static_cast<float>(sprites.size()) + 20;
    eng::Object& content =
        Ui::MakeRect(viewport, name + "_Content", {0, 0}, {viewportSize.x, height});
    // With the pivot on its top edge and the position at half the viewport's height, the content
    // starts with its top against the viewport's top, and extra swatches lengthen it downwards
    // only.
    content.GetComponent<eng::UiRect>()->pivot = {0.5f, 1};
    content.SetLocalPosition({0, viewportSize.y / 2, 0});
    for (size_t i = 0; i < sprites.size(); ++i) {
        const float y = -kSwatchSpacing * (static_cast<float>(i) + 0.5f) - 10;
        eng::Image& image = Ui::MakeImage(content, name + std::to_string(i), {kSwatchX, y},
                                          kSwatchSize, sprites[i]);
        image.preserveAspect = true;
        // The collider covers the full swatch box, even where keeping the aspect leaves the
        // picture smaller than that.
        image.Owner().AddComponent<eng::BoxCollider2D>(kSwatchSize);
        addSwatch(image.Owner(), static_cast<int>(i));
        panel.swatches.push_back(&image.Owner());
    }
    // Scrolling moves the content inside the viewport, while the animator below moves the outer
    // object, so the two never set the same position.
    auto& scrolling = viewport.AddComponent<eng::ScrollRect>();
    scrolling.content = &content;
    scroll.AddComponent<eng::Animator>().controller =
        PanelAnimation(kPanelAt, std::move(onShown), std::move(onExited));

    panel.scroll = &scroll;
    panel.content = &content;
    return panel;
}

eng::Button& BuildCategoryButton(eng::Object& canvas, const std::string& name, eng::Vec2 at,
                                 eng::Vec2 size, eng::SpritePtr picture,
                                 std::function<void()> onClick) {
    eng::Button& button =
        Ui::MakeButton(canvas, name, at, size,
                       Ui::SpriteOf(Content::Art::ButtonBackground(190, 180, {255, 214, 102, 255})),
                       std::move(onClick));
    // The background stretches to whatever size the button is given, while the picture on it keeps
    // its shape.
    button.Owner().GetComponent<eng::Image>()->preserveAspect = false;
    // The picture scales with the button, so the chosen, larger button shows a larger picture.
    eng::Image& image =
        Ui::MakeImage(button.Owner(), name + "_Picture", {0, 0}, {80, 100}, std::move(picture));
    image.preserveAspect = true;
    return button;
}

// The hand taps in a loop of 1.2 s: down 22 in the first 0.45 s, held until 0.6 s, then slowly up.
// It shrinks to 92 percent while down, as if pressing. HintHandDismiss takes it away.
eng::Object& BuildHintHand(eng::Object& canvas, eng::Vec2 at) {
    eng::Image& hand =
        Ui::MakeImage(canvas, "HintHand", at, {130, 130}, Ui::SpriteOf(Content::Art::HintHand(0)));
    hand.preserveAspect = true;
    auto tap = std::make_shared<eng::AnimationClip>();
    tap->name = "Tap";
    tap->loop = true;
    // The clip sets the hand's position outright, so the keys must include the place it was built
    // at; moving the object later would not last while the clip plays.
    const Vec3 up{at.x, at.y, 0}, down{at.x, at.y - 22, 0};
    tap->localPosition = {{{0, up}, {0.45f, down}, {0.6f, down}, {1.2f, up}}, eng::Ease::InOut};
    tap->localScale = {
        {{0, {1, 1, 1}}, {0.45f, {0.92f, 0.92f, 1}}, {0.6f, {0.92f, 0.92f, 1}}, {1.2f, {1, 1, 1}}},
        eng::Ease::InOut};
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->states = {{"Tap", tap}};
    hand.Owner().AddComponent<eng::Animator>().controller = controller;
    hand.Owner().AddComponent<HintHandDismiss>();
    return hand.Owner();
}

// All three pointers are set on return. The buttons belong to the canvas, so the struct is only a
// way to reach them.
LevelButtons BuildLevelButtons(eng::Object& canvas, std::function<void()> leave,
                               std::function<void()> retry, std::function<void()> next) {
    using Content::Art::Icon;
    using Content::Art::IconButton;
    LevelButtons b;
    b.leave = &Ui::MakeButton(canvas, "Leave", {-585, 305}, kLevelButtonSize,
                              Ui::SpriteOf(IconButton(Icon::Home, {236, 92, 120, 255})),
                              std::move(leave));
    b.retry = &Ui::MakeButton(canvas, "Retry", {-585, 205}, kLevelButtonSize,
                              Ui::SpriteOf(IconButton(Icon::Retry, {74, 144, 226, 255})),
                              std::move(retry));
    b.next =
        &Ui::MakeButton(canvas, "Next", {-575, -290}, {110, 110},
                        Ui::SpriteOf(IconButton(Icon::Next, {96, 186, 84, 255})), std::move(next));
    return b;
}

// Built hidden. The buttons only run the functions given, so carryOn has to hide the panel itself.
eng::Object& BuildBackPanel(eng::Object& canvas, const std::string& name,
                            std::function<void()> carryOn, std::function<void()> leave) {
    eng::Object& panel = Ui::MakeCover(canvas, name, {0.12f, 0.1f, 0.2f, 0.55f});
    Ui::MakePanel(panel, "Frame", {0, 0}, {640, 380}, {74, 144, 226, 255});
    Ui::MakeText(panel, "Question", {0, 90}, {560, 90}, "Paused", 60);
    PutPictureBesideWord(Ui::MakeTextButton(panel, "Continue", {-145, -60}, {240, 110},
                                            {96, 186, 84, 255}, "Play", std::move(carryOn)),
                         Art::Icon::Play);
    PutPictureBesideWord(Ui::MakeTextButton(panel, "LeaveLevel", {145, -60}, {240, 110},
                                            {236, 92, 120, 255}, "Menu", std::move(leave)),
                         Art::Icon::Home);
    panel.SetActive(false);
    return panel;
}

// The flag includes inactive objects, which matters because the panel is normally hidden when this
// is called. The name must match the one BuildBackPanel gives its leave button; otherwise the
// result is null.
eng::Button* BackPanelLeave(eng::Object& backPanel) {
    for (eng::Button* button : backPanel.GetComponentsInChildren<eng::Button>(true)) {
        if (button->Owner().Name() == "LeaveLevel") return button;
    }
    return nullptr;
}

// Guards the four buttons that leave or restart the picture, all with the same test for an empty
// one. Null pointers are skipped, so a back panel without a leave button is accepted.
void AskBeforeWiping(ConfirmPanel& confirm, const LevelButtons& buttons, eng::Object& backPanel,
                     const std::function<bool()>& pictureIsEmpty) {
    for (eng::Button* button :
         {buttons.leave, buttons.retry, buttons.next, BackPanelLeave(backPanel)}) {
        if (button) confirm.Guard(*button, pictureIsEmpty);
    }
}

void BuildBackdrop(eng::World& world) {
    // Plain white, so that the renderer's colour shows unchanged. Four pixels at 4 to the unit
    // make a sprite one unit wide, and the scale then stretches it to 20 by 12.
    auto white = std::make_shared<eng::Texture>(4, 4, eng::Colour32{255, 255, 255, 255});
    eng::Object& backdrop = world.CreateObject("Backdrop");
    backdrop.SetLocalScale({20, 12, 1});
    auto& renderer =
        backdrop.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(white, {0.5f, 0.5f}, 4));
    renderer.color = {0.78f, 0.91f, 0.98f, 1};
    // Far below zero, to keep the backdrop behind sprites with ordinary sorting orders.
    renderer.sortingOrder = -100;
}

}  // namespace Content::PalettePanels
