/*
 * Changes and reads one voice's playing state under the lock of the mixer it belongs to. Whatever
 * cuts the sound off (a new clip, a restart, a stop) first hands the mixer a fade of the old sound
 * and only then resets the state. A volume change just sets a target, which the mixer glides to.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::string ClipName(const AudioClipPtr& clip) {
    return clip ? "'" + clip->Name() + "'" : "none";
}

}  // namespace

AudioVoice::~AudioVoice() {
    if (mixer_) mixer_->Remove(*this);
}

// A voice without a mixer gets a lock that holds nothing, as no other thread can reach it. Callers
// must keep the result in a named variable, or the mutex is released at once.
std::unique_lock<std::mutex> AudioVoice::LockMixer() const {
    return mixer_ ? std::unique_lock<std::mutex>(mixer_->mutex_) : std::unique_lock<std::mutex>();
}

void AudioVoice::SetClip(AudioClipPtr clip) {
    {
        auto lock = LockMixer();
        if (mixer_) mixer_->FadeOutLocked(*this);
        clip_.swap(clip);
        playing_ = false;
        position_ = 0;
    }
    // The old clip, if this was its last owner, is freed here, outside the lock.
}

void AudioVoice::SetVolume(float volume) {
    // Tested first because every comparison with NaN is false: it would pass the range check below
    // and the gain could never reach it.
    if (std::isnan(volume)) {
        Log::Warning("audio voice (clip " + ClipName(clip_) +
                     "): volume is not a number; keeping " + std::to_string(volume_));
        return;
    }
    if (volume < 0.0f || volume > 1.0f) {
        const float clamped = std::clamp(volume, 0.0f, 1.0f);
        Log::Warning("audio voice (clip " + ClipName(clip_) + "): volume " +
                     std::to_string(volume) + " is outside 0..1; using " + std::to_string(clamped));
        volume = clamped;
    }
    auto lock = LockMixer();
    volume_ = volume;
}

void AudioVoice::SetLoop(bool loop) {
    auto lock = LockMixer();
    loop_ = loop;
}

void AudioVoice::Play() {
    if (!clip_) {
        Log::Warning("audio voice: Play with no clip; nothing plays");
        return;
    }
    auto lock = LockMixer();
    if (mixer_) mixer_->FadeOutLocked(*this);  // a restart fades the old sound out under it
    playing_ = true;
    position_ = 0;
    // Starts at the set volume with no glide, dropping any glide the last run left unfinished.
    gain_ = volume_;
}

void AudioVoice::Stop() {
    auto lock = LockMixer();
    // Must come before the resets, since the fade copies the position and is skipped if playing_
    // is false.
    if (mixer_) mixer_->FadeOutLocked(*this);
    playing_ = false;
    position_ = 0;
}

bool AudioVoice::IsPlaying() const {
    auto lock = LockMixer();
    return playing_;
}

std::int64_t AudioVoice::PositionFrames() const {
    auto lock = LockMixer();
    return position_;
}

double AudioVoice::PositionSeconds() const {
    // PositionFrames takes the lock, so it must not be held here: the mutex is not recursive.
    // Frame 24000 gives 0.5.
    return static_cast<double>(PositionFrames()) / AudioClip::kSampleRate;
}

}  // namespace eng
