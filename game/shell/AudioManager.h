#pragma once
// The audio controller of a scene: the background sound and the sound effects, each with a
// volume slider. When the scene starts it gives both sources the volumes the child chose
// earlier (carried across scenes by the cross-scene data holder); moving a slider changes
// its source's volume at once and records the new value in the holder.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class AudioSource;
class Slider;
}  // namespace eng

namespace Paint {

class NeverDestroyData;

class AudioManager : public eng::Component {
public:
    eng::AudioSource* Sound_AudioSource = nullptr;
    eng::AudioClipPtr _ButtonClick_Mp3;
    eng::Slider* Sound_Slider = nullptr;
    eng::Slider* Sfx_Slider = nullptr;
    eng::AudioSource* Sfx_AudioSource = nullptr;
    eng::Ref<NeverDestroyData> Data_Travler;

    void OnStart() override;

    // Bound to the sliders' value changes.
    void soundValue();
    void SFXValue();
    // Bound to buttons; deliberately does nothing.
    void Button_Click();
    // Plays the click on the effects source, then waits until the sound source is playing.
    eng::Sequence Play_AudioSound();

private:
    void WarnAboutMissingParts() const;
};

}  // namespace Paint
