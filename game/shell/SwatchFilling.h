#pragma once
// What every palette controller does with its swatches: collect a category's swatches from its
// content object and give them their pictures and colours or patterns, and pick one as if the
// child had released the pointer on it; what a swatch does when released on. `Swatch` is the
// activity's swatch component, `Picker` its current-tool holder.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/AudioManager.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

// Every object below `content`, inactive ones included, in depth-first order (the content
// object itself left out); swatch i shows sprites[i] and takes colours[i] or patterns[i].
// Lists shorter than the swatches leave the rest as authored.
template <class Swatch>
std::vector<eng::Object*> FillSwatches(eng::Object* content,
                                       const std::vector<eng::SpritePtr>& sprites,
                                       const std::vector<Colour32>* colours,
                                       const std::vector<eng::TexturePtr>* patterns) {
    std::vector<eng::Object*> swatches;
    if (!content) return swatches;
    content->Walk([&](eng::Object& o) { swatches.push_back(&o); }, true);
    swatches.erase(swatches.begin());
    for (size_t i = 0; i < swatches.size(); ++i) {
        if (auto* image = swatches[i]->GetComponent<eng::Image>(); image && i < sprites.size()) {
            image->sprite = sprites[i];
        }
        auto* swatch = swatches[i]->GetComponent<Swatch>();
        if (!swatch) continue;
        if (colours && i < colours->size()) swatch->color = (*colours)[i];
        if (patterns && i < patterns->size()) swatch->PatternTexure = (*patterns)[i];
    }
    return swatches;
}

// `swatch` becomes the chosen one of its palette: the swatch chosen before slides back in and
// loses its mark, this one is marked and slides out to the left by Swatch::kSelectedShift.
template <class Swatch, class Picker>
void MoveSelectionTo(Swatch& swatch, Picker& picker) {
    if (eng::Object* previous = picker.previousColor.Get()) {
        previous->Translate({Swatch::kSelectedShift, 0, 0});
        if (auto* before = previous->template GetComponent<Swatch>()) before->SelectedThis = false;
    }
    picker.previousColor = &swatch.Owner();
    swatch.SelectedThis = true;
    swatch.Owner().Translate({-Swatch::kSelectedShift, 0, 0});
}

// Runs swatch `index`'s pointer-release handler; a category too short for it gets a warning.
template <class Swatch>
void PickSwatch(const std::vector<eng::Object*>& swatches, int index) {
    if (index < 0 || index >= static_cast<int>(swatches.size())) {
        eng::Log::Warning("the palette has no swatch " + std::to_string(index) +
                          " to pick in a category of " + std::to_string(swatches.size()));
        return;
    }
    if (auto* swatch = swatches[index]->GetComponent<Swatch>()) swatch->OnPointerRelease();
}

// The scene's current-tool holder for a swatch; a scene without one gets a warning naming the
// swatch.
template <class Picker>
Picker* FindPicker(eng::Component& swatch) {
    Picker* picker = swatch.GetWorld().template FindSingle<Picker>();
    if (!picker) {
        eng::Log::Warning("swatch '" + swatch.Owner().Name() +
                          "': the scene has no current tool to pick");
    }
    return picker;
}

// The pointer released on `swatch`: a finger that dragged the palette was scrolling it, not
// choosing. Otherwise the touch sounds, the swatch becomes the chosen one and hands its tool
// to the current tool; one chosen already hands it again only when `handAgain`.
template <class Swatch, class Picker>
void ChooseSwatch(Swatch& swatch, Picker* picker, bool handAgain) {
    if (eng::ScrollRect::PressIsScrollAround(swatch.Owner()) || !picker) return;
    PlayTouchSound(swatch.GetWorld(), TouchKind::Swatch);
    if (swatch.SelectedThis) {
        if (!handAgain) return;
    } else {
        MoveSelectionTo(swatch, *picker);
    }
    picker->_PickedColour(ToColourF(swatch.color), swatch.My_Type, swatch.PatternTexure);
}

}  // namespace Paint
