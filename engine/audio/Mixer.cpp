/*
 * Adds voices and fades up into stereo blocks and moves each one on as it goes. Both Mix overloads
 * meet in the float one, which sums through MixVoice and MixFade under the lock and soft-clips
 * after letting it go. PlayUnheard takes a parallel path without sound, so its helpers must change
 * position, gain and playing state just as the mixing ones do. Functions ending in Locked expect
 * the caller to hold the mutex and must not take it again.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioVoice.h"

namespace eng {

namespace {

constexpr float kKnee = 0.75f;
// Blocks of the int16 path go through a float buffer of this many frames on the stack.
constexpr int kChunkFrames = 512;

}  // namespace

Mixer::~Mixer() {
    std::lock_guard lock(mutex_);
    // A voice that outlives the mixer then finds a null pointer, so its destructor skips Remove
    // and its setters go on without a lock.
    for (AudioVoice* voice : voices_) voice->mixer_ = nullptr;
}

void Mixer::Add(AudioVoice& voice) {
    if (voice.mixer_ == this) return;
    // Leaving the other mixer comes before taking this lock, so the two locks are not held
    // together. Remove leaves playing_ and position_ alone: a playing voice carries on here from
    // where it was while its fade runs out there.
    if (voice.mixer_) voice.mixer_->Remove(voice);
    std::lock_guard lock(mutex_);
    voices_.push_back(&voice);
    voice.mixer_ = this;
}

void Mixer::Remove(AudioVoice& voice) {
    if (voice.mixer_ != this) return;
    std::lock_guard lock(mutex_);
    // The fade has its own share of the clip and no pointer to the voice, so the voice may be
    // destroyed as soon as this returns.
    FadeOutLocked(voice);
    std::erase(voices_, &voice);
    voice.mixer_ = nullptr;
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

std::int64_t Mixer::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

int Mixer::FadingCount() const {
    std::lock_guard lock(mutex_);
    // Finished fades stay in the list until the next FadeOutLocked sweeps them, so the list's size
    // alone could count too many.
    return static_cast<int>(
        std::count_if(fades_.begin(), fades_.end(), [](const Fade& f) { return f.gain > 0.0f; }));
}

// Copies what the voice is playing into a fade, so callers run it before they reset the voice. A
// voice that is stopped, empty or at zero gain leaves nothing to fade. When a voice is stopped and
// then removed, the second call finds playing_ false and adds no second fade.
void Mixer::FadeOutLocked(const AudioVoice& voice) {
    std::erase_if(fades_, [](const Fade& f) { return f.gain <= 0.0f; });
    if (!voice.playing_ || !voice.clip_ || voice.clip_->Frames() == 0 || voice.gain_ <= 0.0f) {
        return;
    }
    fades_.push_back({voice.clip_, voice.position_, voice.gain_, voice.loop_});
}

float Mixer::SoftClip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kKnee) return x;
    // Above the knee, tanh bends the rest towards 1 with the slope still 1 at the knee.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    // An input of 1.0 comes out at about 0.94. For a loud sum tanh can round to exactly 1, so the
    // cap keeps the result below full scale; at 2.0 it already applies.
    return std::copysign(std::min(bent, 0.99997f), x);
}

void Mixer::Mix(std::span<float> interleaved) {
    // The mixing helpers add to what is there, so the buffer has to start at zero.
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const int frames = static_cast<int>(interleaved.size() / kChannels);
    bool audible;
    {
        std::lock_guard lock(mutex_);
        // Asked before mixing: a voice or fade may finish within this block and would then look
        // silent, though its last samples are in the buffer.
        audible = AudibleLocked();
        MixLocked(interleaved.data(), frames);
    }
    // Silence stays silence: nothing to bend.
    if (audible) {
        for (float& s : interleaved) s = SoftClip(s);
    }
}

bool Mixer::AudibleLocked() const {
    for (const AudioVoice* voice : voices_) {
        if (voice->playing_ && voice->clip_ && (voice->gain_ != 0 || voice->volume_ != 0)) {
            return true;
        }
    }
    for (const Fade& fade : fades_) {
        if (fade.gain > 0.0f) return true;
    }
    return false;
}

void Mixer::Mix(std::span<std::int16_t> interleaved) {
    std::array<float, kChunkFrames * kChannels> chunk;
    std::size_t done = 0;
    while (done < interleaved.size()) {
        // A request for 2000 values runs as 1024 and then 976, with the lock free in between.
        const std::size_t count = std::min(chunk.size(), interleaved.size() - done);
        Mix(std::span<float>(chunk.data(), count));
        for (std::size_t i = 0; i < count; ++i) {
            // SoftClip stays within 0.99997, so the rounded value lies within 32766 either way and
            // fits 16 bits.
            interleaved[done + i] = static_cast<std::int16_t>(std::lround(chunk[i] * 32767.0f));
        }
        done += count;
    }
}

void Mixer::MixLocked(float* out, int frames) {
    for (AudioVoice* voice : voices_) MixVoice(*voice, out, frames);
    for (Fade& fade : fades_) MixFade(fade, out, frames);
    framesMixed_ += frames;
}

void Mixer::MixVoice(AudioVoice& voice, float* out, int frames) {
    if (!voice.playing_ || !voice.clip_) return;
    const AudioClip& clip = *voice.clip_;
    const std::int64_t length = clip.Frames();
    // An empty clip ends at once, even when looping; the loop below would read a sample that does
    // not exist.
    if (length == 0) {
        voice.playing_ = false;
        voice.position_ = 0;
        return;
    }
    const float target = voice.volume_;
    if (voice.gain_ == 0 && target == 0) {
        // Silent all through: it only moves on, as if its samples had been added as zeros.
        MoveOn(voice, length, frames);
        return;
    }
    const float step = 1.0f / kRampFrames;
    float gain = voice.gain_;
    std::int64_t position = voice.position_;
    for (int i = 0; i < frames; ++i) {
        if (gain != target) {
            const float gap = target - gain;
            // Landing on the target within the last step makes the two exactly equal, which ends
            // the glide and lets a voice faded to zero take the silent shortcut above. From 1 to
            // 0.5 takes about 120 frames.
            gain = std::fabs(gap) <= step ? target : gain + std::copysign(step, gap);
        }
        out[2 * i] += clip.Left(position) * gain;
        out[2 * i + 1] += clip.Right(position) * gain;
        if (++position == length) {
            position = 0;
            if (!voice.loop_) {
                // The rest of the block gets nothing from this voice, and its position is already
                // back at the start.
                voice.playing_ = false;
                break;
            }
        }
    }
    voice.gain_ = gain;
    voice.position_ = position;
}

void Mixer::MoveOn(AudioVoice& voice, std::int64_t length, int frames) {
    const std::int64_t end = voice.position_ + frames;
    if (voice.loop_) {
        // The remainder covers several turns of a short clip: length 100, position 90 and 512
        // frames give 602, so position 2.
        voice.position_ = end % length;
    } else if (end >= length) {
        // Reaching the length exactly counts as the end, as it does in MixVoice.
        voice.position_ = 0;
        voice.playing_ = false;
    } else {
        voice.position_ = end;
    }
}

void Mixer::PlayUnheard(int frames) {
    std::lock_guard lock(mutex_);
    for (AudioVoice* voice : voices_) PlayVoiceUnheard(*voice, frames);
    for (Fade& fade : fades_) PlayFadeUnheard(fade, frames);
    framesMixed_ += frames;
}

void Mixer::PlayVoiceUnheard(AudioVoice& voice, int frames) {
    if (!voice.playing_ || !voice.clip_) return;
    const std::int64_t length = voice.clip_->Frames();
    if (length == 0) {
        voice.playing_ = false;
        voice.position_ = 0;
        return;
    }
    // A gliding gain steps a frame at a time, as in MixVoice (at most a ramp's worth of
    // frames); then the rest of the block moves on at once.
    const float target = voice.volume_;
    const float step = 1.0f / kRampFrames;
    int done = 0;
    for (; done < frames && voice.gain_ != target; ++done) {
        const float gap = target - voice.gain_;
        voice.gain_ = std::fabs(gap) <= step ? target : voice.gain_ + std::copysign(step, gap);
        if (++voice.position_ == length) {
            voice.position_ = 0;
            if (!voice.loop_) {
                voice.playing_ = false;
                return;
            }
        }
    }
    // With a glide of 100 frames in a block of 512, the other 412 are moved here.
    MoveOn(voice, length, frames - done);
}

void Mixer::PlayFadeUnheard(Fade& fade, int frames) {
    const std::int64_t length = fade.clip->Frames();
    const float step = 1.0f / kRampFrames;
    for (int i = 0; i < frames && fade.gain > 0.0f; ++i) {
        fade.gain = std::max(0.0f, fade.gain - step);
        if (++fade.position == length) {
            fade.position = 0;
            if (!fade.loop) fade.gain = 0.0f;
        }
    }
}

void Mixer::MixFade(Fade& fade, float* out, int frames) {
    const AudioClip& clip = *fade.clip;
    const float step = 1.0f / kRampFrames;
    for (int i = 0; i < frames && fade.gain > 0.0f; ++i) {
        // The gain drops before the sample is added, so the first frame is already one step
        // quieter, and a fade that runs its whole ramp adds zero in its last.
        fade.gain = std::max(0.0f, fade.gain - step);
        out[2 * i] += clip.Left(fade.position) * fade.gain;
        out[2 * i + 1] += clip.Right(fade.position) * fade.gain;
        if (++fade.position == clip.Frames()) {
            fade.position = 0;
            // Zero gain marks the fade as finished; the entry and its share of the clip wait for
            // the sweep in FadeOutLocked.
            if (!fade.loop) fade.gain = 0.0f;
        }
    }
}

}  // namespace eng
