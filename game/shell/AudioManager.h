#pragma once
// The audio controller of a scene: the background sound and the sound effects, each with a
// volume slider. The volumes the child chose are kept in the preferences, so they hold across
// scenes and restarts, a chosen 0 included; they are given to both sources and both sliders
// when the controller is created, before the scene's first sound is mixed. Moving a slider
// changes its source's volume at once and records the new value (also in the cross-scene data
// holder, which a volume never chosen falls back to).
//
// Every touch of the game sounds through here, on the effects source: at most one touch
// sound a frame, so a touch that two parts answer never stacks two sounds.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class AudioSource;
class Slider;
class World;
}  // namespace eng

namespace Paint {

class NeverDestroyData;

// What a touch did, for the sound it makes.
// A category change is a button touch.
enum class TouchKind { Button, Swatch, Fill, StrokeStart };

class AudioManager : public eng::Component {
public:
    // The chosen volumes in the preferences, in thousandths.
    static constexpr const char* kSoundVolumePref = "Sound_VolumeThousandths";
    static constexpr const char* kSfxVolumePref = "Sfx_VolumeThousandths";

    eng::AudioSource* Sound_AudioSource = nullptr;
    eng::AudioClipPtr _ButtonClick_Mp3;
    eng::Slider* Sound_Slider = nullptr;
    eng::Slider* Sfx_Slider = nullptr;
    eng::AudioSource* Sfx_AudioSource = nullptr;
    eng::Ref<NeverDestroyData> Data_Travler;
    // A round pop for picks and fills, and a soft swish for a stroke's start.
    eng::AudioClipPtr TouchPop;
    eng::AudioClipPtr StrokeStart;

    // The scene's controller, if it has one.
    static AudioManager* Of(eng::World& world);

    void OnCreate() override;
    void OnStart() override;

    // Bound to the sliders' value changes.
    void soundValue();
    void SFXValue();
    // Bound to buttons; deliberately does nothing.
    void Button_Click();
    // Plays the click on the effects source, then waits until the sound source is playing.
    eng::Sequence Play_AudioSound();

    // The sound of a touch of this kind on the effects source; false (and silent) when a
    // touch sound has already played this frame, or no finger landed or lifted in it.
    bool PlayTouch(TouchKind kind);
    // The same with a sound of the caller's own (a "not this one", say).
    bool PlayTouch(const eng::AudioClipPtr& clip);
    // How many touch sounds this controller has played.
    int TouchSoundCount() const { return touchSounds_; }

private:
    // The volume in force for one source: the chosen one, else the holder's, else 1.
    float VolumeInForce(const char* pref, float held) const;
    void Remember(const char* pref, float value);
    void WarnAboutMissingParts() const;

    std::uint64_t lastTouchFrame_ = ~std::uint64_t{0};
    int touchSounds_ = 0;
};

// The touch sound through the scene's controller; nothing without one.
void PlayTouchSound(eng::World& world, TouchKind kind);

}  // namespace Paint
