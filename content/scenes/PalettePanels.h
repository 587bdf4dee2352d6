#pragma once
// The parts of an activity's palette that an editor would lay out: scrolling swatch panels
// with their show and exit animations, category buttons, the hint hand, and the level
// buttons. The activity's own components are added by the callbacks, so tap colouring and
// brush painting share one layout.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/ChosenSwatchInView.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/math/Vec.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Animator;
class Button;
class Object;
class World;
}  // namespace eng

namespace Content {
class ConfirmPanel;
}

namespace Content::PalettePanels {

// Where things sit, in reference pixels of the 1280 x 720 canvas.
inline constexpr eng::Vec2 kPanelAt{190, -20};
inline constexpr eng::Vec2 kPanelSize{200, 600};
inline constexpr eng::Vec2 kSwatchSize{104, 130};
inline constexpr float kSwatchSpacing = 140;
inline constexpr float kSwatchX = 22;  // right of centre, so a selected swatch stays in view
// Home and Retry, and the brush sizes below them: a finger's width (about 9 mm on a phone).
inline constexpr eng::Vec2 kLevelButtonSize{100, 100};

struct Panel {
    eng::Object* scroll = nullptr;   // shown only while its category is current
    eng::Object* content = nullptr;  // its descendants are exactly the swatches
    std::vector<eng::Object*> swatches;
};

// A scrolling panel of swatches, one per sprite, each with an image and a collider; `addSwatch`
// gives each its activity component. The panel's animator plays "Show" (sliding in, then the
// event `onShown`) and, while "isexiting" is true, "Exit" (sliding out within kExitSeconds,
// then the event `onExited`, when there is one).
inline constexpr float kExitSeconds = 0.3f;
Panel BuildSwatchPanel(eng::Object& canvas, const std::string& name,
                       const std::vector<eng::SpritePtr>& sprites,
                       const std::function<void(eng::Object& swatch, int index)>& addSwatch,
                       eng::AnimationEvent onShown,
                       std::optional<eng::AnimationEvent> onExited = {});

struct SwatchCategory {
    const char* name;  // the panel is "<name>_Scrol", its content "<name>_Content"
    Paint::PaintUtility::ColourObjType kind;
    std::vector<eng::SpritePtr> sprites;
};

// One panel per category, the first one shown: every swatch gets a `Swatch` of its category's
// kind (authored white, which patterns keep), every panel a `Mediator` whose
// Set_AnimControler the panel's showing animation calls, and with `relayExitEnd` whose EndAnim
// the end of its exit animation calls.
template <class Swatch, class Mediator, bool relayExitEnd = false>
std::vector<Panel> BuildSwatchPanels(eng::Object& canvas,
                                     const std::vector<SwatchCategory>& categories) {
    auto ExitEvent = []() -> std::optional<eng::AnimationEvent> {
        if constexpr (relayExitEnd) {
            return eng::AnimationEvent::Bind(kExitSeconds, "exited", &Mediator::EndAnim);
        } else {
            return std::nullopt;
        }
    };
    std::vector<Panel> panels;
    for (const SwatchCategory& category : categories) {
        const auto kind = category.kind;
        Panel panel = BuildSwatchPanel(
            canvas, category.name, category.sprites,
            [kind](eng::Object& swatch, int) {
                auto& picker = swatch.AddComponent<Swatch>();
                picker.My_Type = kind;
                picker.color = {255, 255, 255, 255};
            },
            eng::AnimationEvent::Bind(0, "shown", &Mediator::Set_AnimControler), ExitEvent());
        panel.scroll->AddComponent<Mediator>();
        // The chosen swatch (the default one of a category that opens, too) is never out
        // of sight.
        auto& inView = panel.scroll->AddComponent<ChosenSwatchInView>();
        inView.scroll = panel.content->Parent()->GetComponent<eng::ScrollRect>();
        // Asked every frame: the swatches' pickers are looked up once, here.
        std::vector<const Swatch*> pickers;
        for (eng::Object* swatch : panel.swatches) {
            if (const auto* s = swatch->GetComponent<Swatch>()) pickers.push_back(s);
        }
        inView.chosen = [pickers = std::move(pickers)]() -> eng::Object* {
            for (const Swatch* s : pickers) {
                if (s->SelectedThis) return &s->Owner();
            }
            return nullptr;
        };
        if (!panels.empty()) panel.scroll->SetActive(false);
        panels.push_back(panel);
    }
    return panels;
}

// A category button showing `picture` on a coloured face.
eng::Button& BuildCategoryButton(eng::Object& canvas, const std::string& name, eng::Vec2 at,
                                 eng::Vec2 size, eng::SpritePtr picture,
                                 std::function<void()> onClick);

// The friendly hand that taps where the child should tap, gently bobbing.
eng::Object& BuildHintHand(eng::Object& canvas, eng::Vec2 at);

struct LevelButtons {
    eng::Button* leave = nullptr;
    eng::Button* retry = nullptr;
    eng::Button* next = nullptr;
};
LevelButtons BuildLevelButtons(eng::Object& canvas, std::function<void()> leave,
                               std::function<void()> retry, std::function<void()> next);

// The back panel: a cover that blocks touches, with a continue and a leave button.
eng::Object& BuildBackPanel(eng::Object& canvas, const std::string& name,
                            std::function<void()> carryOn, std::function<void()> leave);

// The back panel's leave button, or none if the panel has lost it.
eng::Button* BackPanelLeave(eng::Object& backPanel);

// Leave, Retry, Next and the back panel's leave ask `confirm` first, unless the picture is
// still empty.
void AskBeforeWiping(ConfirmPanel& confirm, const LevelButtons& buttons, eng::Object& backPanel,
                     const std::function<bool()>& pictureIsEmpty);

// The world behind the picture: a sky-coloured backdrop over the whole view.
void BuildBackdrop(eng::World& world);

}  // namespace Content::PalettePanels
