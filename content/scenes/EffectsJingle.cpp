/*
 * Starts the source on creation at the AudioManager's effects volume; if no manager is found, the
 * source keeps its own volume.
 */
#include "content/scenes/EffectsJingle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/shell/AudioManager.h"

namespace Content {

void EffectsJingle::OnCreate() {
    if (!source) return;
    const auto* sound = GetWorld().FindSingle<Paint::AudioManager>();
    if (sound && sound->Sfx_AudioSource) source->SetVolume(sound->Sfx_AudioSource->Volume());
    source->Play();
}

}  // namespace Content
