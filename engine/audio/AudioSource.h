#pragma once
// A sound source on a scene object: a clip, a volume, looping, play and stop, and whether it
// is playing. It plays through a voice in the world's mixer (AudioSystem; a silent one is
// installed if the world has none), joined when the component is created.
//
// A clip that does not loop stops being played when it ends; IsPlaying is false from the
// next frame on. With the silent backend the sources move the mixer on with game time, so
// that happens at the same moment in a headless run. A source leaves the mixer when its
// object is destroyed, so a scene change silences the old scene's sounds.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;

    // Starts the clip when the component is created, if it has one.
    bool playOnAwake = true;

    // A new clip stops the source and rewinds it.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return voice_.Clip(); }
    // 0..1, heard at once (gliding over a few milliseconds); outside values are clamped.
    void SetVolume(float volume);
    float Volume() const { return voice_.Volume(); }
    void SetLoop(bool loop);
    bool Loop() const { return voice_.Loop(); }

    // From the start of the clip, also when already playing.
    void Play();
    // Stops and rewinds.
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    double PlaybackTime() const;

    const AudioVoice& Voice() const { return voice_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void JoinMixer();
    // Lets the world's silent backend play up to the current game time.
    void CatchUp() const;

    AudioVoice voice_;
    AudioSystem* system_ = nullptr;
};

}  // namespace eng
