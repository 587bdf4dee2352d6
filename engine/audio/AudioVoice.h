#pragma once
// The playing state of one sound source: which clip, how loud, whether it loops, whether it
// is playing and where. A scene's audio source component wraps one of these.
//
// A voice is heard once it is added to a Mixer. The mixer runs on the audio thread, so every
// change a voice makes is taken under the mixer's lock and is heard from the next mixed block
// on. A voice leaves its mixer when it is destroyed, and a mixer that goes first lets go of
// its voices, so either may be destroyed first.

#include <cstdint>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace eng {

class Mixer;

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Changing the clip stops the voice and rewinds it.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }

    // 0 is silent, 1 is the clip as recorded. Values outside are clamped, with a warning.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Starts the clip from its beginning, also when it is already playing.
    void Play();
    // Stops and rewinds.
    void Stop();
    // False again once a clip that does not loop has played to its end.
    bool IsPlaying() const;
    std::int64_t PositionFrames() const;
    double PositionSeconds() const;

    Mixer* GetMixer() const { return mixer_; }

private:
    friend class Mixer;

    std::unique_lock<std::mutex> LockMixer() const;

    // Written only on the main thread (under the mixer's lock), read by the mixer.
    Mixer* mixer_ = nullptr;
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;

    // Written by the mixer as it plays; read under the mixer's lock.
    bool playing_ = false;
    std::int64_t position_ = 0;
    float gain_ = 1.0f;  // the volume actually applied, gliding towards volume_
};

}  // namespace eng
