#include "game/shell/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {

void AudioManager::OnStart() {
    WarnAboutMissingParts();
    Data_Travler = GetWorld().FindSingle<NeverDestroyData>();
    if (Sound_AudioSource) Sound_AudioSource->SetVolume(1);
    if (Sfx_AudioSource) Sfx_AudioSource->SetVolume(1);
    // A stored 0 is also what a volume never chosen looks like, so it leaves full volume.
    NeverDestroyData* holder = Data_Travler.Get();
    if (!holder) return;
    if (holder->_SoundValue > 0 && Sound_AudioSource) {
        Sound_AudioSource->SetVolume(holder->_SoundValue);
    }
    if (holder->_Sfx_Volume > 0 && Sfx_AudioSource) {
        Sfx_AudioSource->SetVolume(holder->_Sfx_Volume);
    }
}

void AudioManager::soundValue() {
    if (!Sound_Slider) return;
    const float value = Sound_Slider->Value();
    if (Sound_AudioSource) Sound_AudioSource->SetVolume(value);
    if (NeverDestroyData* holder = Data_Travler.Get()) holder->_SoundValue = value;
}

void AudioManager::SFXValue() {
    if (!Sfx_Slider) return;
    const float value = Sfx_Slider->Value();
    if (Sfx_AudioSource) Sfx_AudioSource->SetVolume(value);
    if (NeverDestroyData* holder = Data_Travler.Get()) holder->_Sfx_Volume = value;
}

void AudioManager::Button_Click() {}

eng::Sequence AudioManager::Play_AudioSound() {
    if (Sfx_AudioSource) {
        Sfx_AudioSource->SetLoop(false);
        Sfx_AudioSource->SetClip(_ButtonClick_Mp3);
        Sfx_AudioSource->Play();
    }
    co_await eng::Until([this] { return Sound_AudioSource && Sound_AudioSource->IsPlaying(); });
}

// The scene must supply every part; a missing one is named once, and the controller goes on
// without it.
void AudioManager::WarnAboutMissingParts() const {
    auto check = [this](bool present, const char* field) {
        if (!present) {
            eng::Log::Warning("AudioManager on '" + Owner().Name() + "' has no " + field);
        }
    };
    check(Sound_AudioSource, "Sound_AudioSource");
    check(_ButtonClick_Mp3 != nullptr, "_ButtonClick_Mp3");
    check(Sound_Slider, "Sound_Slider");
    check(Sfx_Slider, "Sfx_Slider");
    check(Sfx_AudioSource, "Sfx_AudioSource");
    if (!GetWorld().FindSingle<NeverDestroyData>()) {
        eng::Log::Warning("AudioManager on '" + Owner().Name() +
                          "' found no NeverDestroyData; volumes will not reach the next scene");
    }
}

}  // namespace Paint
