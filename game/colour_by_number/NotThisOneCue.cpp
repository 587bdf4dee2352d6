/*
 * Answers a press on an uncoloured region whose number is not the picked crayon's: the press is
 * counted, the sound is asked for, and a sequence swings the region's number sideways unless a
 * swing is already running. The press handler and the sequence share shaking_, which keeps it to
 * one swing at a time.
 */
#include "game/colour_by_number/NotThisOneCue.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/TextLabel.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/shell/AudioManager.h"

namespace Paint {

void NotThisOneCue::OnCreate() {
    region_ = Owner().GetComponent<N_GiveColourToFill>();
}

// Runs after the region's own press, so a region that has just taken its colour is left alone.
bool NotThisOneCue::IsWrongNumber() const {
    if (!region_ || region_->Coloured || !region_->_picker) return false;
    const N_CurrentPikedColor& picker = *region_->_picker;
    return picker.previousColor.Get() != nullptr &&
           picker._ColorObjType == PaintUtility::ColourObjType::Crayon &&
           picker._Picked_C_No != region_->Colour_No;
}

void NotThisOneCue::OnPointerPress() {
    if (!IsWrongNumber()) return;
    ++cues_;
    PlaySound();
    if (!shaking_ && region_->_TextObjTmp) StartSequence(Shake());
}

void NotThisOneCue::PlaySound() {
    if (auto* audio = AudioManager::Of(GetWorld())) audio->PlayTouch(sound);
}

eng::Sequence NotThisOneCue::Shake() {
    shaking_ = true;
    eng::Object& label = region_->_TextObjTmp->Owner();
    const eng::Vec3 home = label.LocalPosition();
    const double start = GetWorld().Time();
    // Follows the world's clock, not a count of frames, and fades linearly: at t = 0.15 s the
    // swing reaches at most 0.06 * 0.5 = 0.03 units.
    for (double t = 0; t < kShakeSeconds; t = GetWorld().Time() - start) {
        const double fade = 1 - t / kShakeSeconds;
        const float dx = static_cast<float>(kShakeWidth * fade *
                                            std::sin(6.283185307179586 * kShakesPerSecond * t));
        label.SetLocalPosition({home.x + dx, home.y, home.z});
        co_await eng::NextFrame();
    }
    // The last offset drawn is seldom zero, so the exact place is put back. A second swing begun
    // midway would have taken a shifted place as home.
    label.SetLocalPosition(home);
    shaking_ = false;
}

}  // namespace Paint
