#pragma once
// Sums every playing voice into interleaved stereo at 48 kHz and moves the voices on.
//
// The audio device calls Mix from its own thread, the one exception to the engine's single
// thread; everything else about voices happens on the main thread. One small lock guards the
// voice list and the voices' state, held for one block at a time.
//
// A volume change is heard from the next block on and glides there over a few milliseconds,
// so a slider dragged quickly does not click. A voice stopped, restarted or taken away while
// it sounds fades out over the same few milliseconds instead of stopping dead, which would
// pop (at every scene change, for the music). The sum is soft-clipped: untouched up to 0.75,
// then bending smoothly towards full scale so that several loud sounds at once never wrap.

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioVoice;

class Mixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;
    // A full volume swing (1 to 0) takes this many frames: 5 ms.
    static constexpr int kRampFrames = 240;

    Mixer() = default;
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A voice belongs to at most one mixer; adding it here takes it from any other.
    void Add(AudioVoice& voice);
    void Remove(AudioVoice& voice);
    int VoiceCount() const;

    // Fills the buffer (left, right, left, right ...) with the next size / 2 frames.
    void Mix(std::span<float> interleaved);
    void Mix(std::span<std::int16_t> interleaved);
    // Plays the next frames where nobody hears them (no sound device): every voice and fade
    // moves on exactly as mixing them would leave it, volume glides and ends included, but no
    // sample is read or summed.
    void PlayUnheard(int frames);

    // Frames played, heard or not.
    std::int64_t FramesMixed() const;
    // Voices cut off while sounding that are still fading out.
    int FadingCount() const;

    // The curve applied to the sum: identity below 0.75, always inside (-1, 1).
    static float SoftClip(float x);

private:
    friend class AudioVoice;

    // What is left of a voice that was cut off while sounding.
    struct Fade {
        AudioClipPtr clip;
        std::int64_t position;
        float gain;  // falls to 0 over the ramp
        bool loop;
    };

    void MixLocked(float* out, int frames);
    // Could anything be heard: a voice playing at some gain, or a fade not yet done?
    bool AudibleLocked() const;
    static void MixVoice(AudioVoice& voice, float* out, int frames);
    static void MixFade(Fade& fade, float* out, int frames);
    // What MixVoice and MixFade do to a voice's and a fade's state, without the sound.
    static void PlayVoiceUnheard(AudioVoice& voice, int frames);
    static void PlayFadeUnheard(Fade& fade, int frames);
    // A voice whose gain stays where it is moves on by whole frames at once.
    static void MoveOn(AudioVoice& voice, std::int64_t length, int frames);
    // On the main thread, with the lock held: the voice is about to stop or jump.
    void FadeOutLocked(const AudioVoice& voice);

    mutable std::mutex mutex_;
    std::vector<AudioVoice*> voices_;
    // Grown and swept only on the main thread, so clips are never freed on the audio thread.
    std::vector<Fade> fades_;
    std::int64_t framesMixed_ = 0;
};

}  // namespace eng
