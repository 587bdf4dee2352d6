#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

// Every change first lets the silent backend catch up with game time, so that it takes
// effect at the moment it was made and not at the next frame's catch-up.

void AudioSource::SetClip(AudioClipPtr clip) {
    CatchUp();
    voice_.SetClip(std::move(clip));
}

void AudioSource::SetVolume(float volume) {
    CatchUp();
    voice_.SetVolume(volume);
}

void AudioSource::SetLoop(bool loop) {
    CatchUp();
    voice_.SetLoop(loop);
}

void AudioSource::Play() {
    JoinMixer();
    CatchUp();
    voice_.Play();
}

void AudioSource::Stop() {
    CatchUp();
    voice_.Stop();
}

bool AudioSource::IsPlaying() const {
    CatchUp();
    return voice_.IsPlaying();
}

double AudioSource::PlaybackTime() const {
    CatchUp();
    return voice_.PositionSeconds();
}

void AudioSource::OnCreate() {
    JoinMixer();
    if (playOnAwake && Clip()) Play();
}

void AudioSource::OnFrame() {
    CatchUp();
}

void AudioSource::OnDestroy() {
    voice_.Stop();
    if (system_) system_->GetMixer().Remove(voice_);
    system_ = nullptr;
}

void AudioSource::JoinMixer() {
    if (system_ || Owner().IsBeingDestroyed()) return;
    system_ = &AudioSystem::Of(GetWorld());
    system_->CatchUp(GetWorld().Time());
    system_->GetMixer().Add(voice_);
}

void AudioSource::CatchUp() const {
    if (system_) system_->CatchUp(GetWorld().Time());
}

}  // namespace eng
