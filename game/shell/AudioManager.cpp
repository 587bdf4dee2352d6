/*
 * Sets a scene's two volumes and plays its touch sounds. On creation each source and slider gets
 * the volume VolumeInForce finds; after that a slider's handler pushes its value to the source,
 * the cross-scene holder and, through Remember, the preferences. Touch sounds come in by
 * PlayTouchSound, which finds the manager through a service kept in the world, and end in the clip
 * overload of PlayTouch, where the one-sound-a-frame rule is kept.
 */
#include "game/shell/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {

namespace {

constexpr int kFullVolume = 1000;  // thousandths

// Either part may be null. The slider is set without notifying, so giving it the starting volume
// does not count as a choice and writes no preference.
void Apply(eng::AudioSource* source, eng::Slider* slider, float volume) {
    if (source) source->SetVolume(volume);
    if (slider) slider->SetValueWithoutNotify(volume);
}

// The manager last found in a world, kept with the world so that a touch's sound needs no
// search through every component.
struct FoundAudioManager {
    eng::Ref<AudioManager> manager;
};

}  // namespace

// Creates the world's record on first use, then searches the world only when the remembered
// manager is gone, being destroyed or inactive. A failed search is remembered as null, so a world
// without a manager is searched again on each call.
AudioManager* AudioManager::Of(eng::World& world) {
    auto* found = world.GetService<FoundAudioManager>();
    if (!found) {
        world.SetService(std::make_shared<FoundAudioManager>());
        found = world.GetService<FoundAudioManager>();
    }
    AudioManager* manager = found->manager.Get();
    const bool live = manager && !manager->Owner().IsBeingDestroyed() &&
                      manager->Owner().ActiveInHierarchy();
    if (!live) {
        manager = world.FindSingle<AudioManager>();
        found->manager = manager;
    }
    return manager;
}

// Runs as the scene's build closes, before the sources' own creation starts the music, so
// the first sample already has the chosen volume (the builder adds the controller first).
void AudioManager::OnCreate() {
    // The holder must be looked up before the volumes are applied, since its values are the
    // fallback for a preference that was never written.
    Data_Travler = GetWorld().FindSingle<NeverDestroyData>();
    NeverDestroyData* holder = Data_Travler.Get();
    Apply(Sound_AudioSource, Sound_Slider,
          VolumeInForce(kSoundVolumePref, holder ? holder->_SoundValue : 0));
    Apply(Sfx_AudioSource, Sfx_Slider,
          VolumeInForce(kSfxVolumePref, holder ? holder->_Sfx_Volume : 0));
}

void AudioManager::OnStart() {
    WarnAboutMissingParts();
    // Tries once more for a holder that was not there yet at creation; the volumes already applied
    // are not changed by it.
    if (!Data_Travler.Get()) Data_Travler = GetWorld().FindSingle<NeverDestroyData>();
}

// A stored 350 gives 0.35; a stored 1200 is logged and gives 1.0. The preference itself is left as
// it was.
float AudioManager::VolumeInForce(const char* pref, float held) const {
    const eng::Prefs& prefs = GetWorld().GetPrefs();
    // A held 0 reads as "never set" and gives full volume. A chosen 0 is still honoured, because
    // Remember stores it as a key and this branch is then skipped.
    if (!prefs.HasKey(pref)) return held > 0 ? std::min(held, 1.0f) : 1.0f;
    const int stored = prefs.GetInt(pref, kFullVolume);
    if (stored < 0 || stored > kFullVolume) {
        const int clamped = std::clamp(stored, 0, kFullVolume);
        eng::Log::Warning("preference " + std::string(pref) + " = " + std::to_string(stored) +
                          " is outside 0.." + std::to_string(kFullVolume) + "; using " +
                          std::to_string(clamped));
        return static_cast<float>(clamped) / kFullVolume;
    }
    return static_cast<float>(stored) / kFullVolume;
}

// Clamps, then rounds to the nearest thousandth: 0.3456 becomes 346, and 1.2 becomes 1000.
void AudioManager::Remember(const char* pref, float value) {
    const int thousandths =
        static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * kFullVolume));
    eng::Prefs& prefs = GetWorld().GetPrefs();
    // Writes only on a change, as a dragged slider may report the same thousandth repeatedly. The
    // key is tested first so that a first choice is stored whatever GetInt returns for a missing
    // key.
    if (!prefs.HasKey(pref) || prefs.GetInt(pref) != thousandths) prefs.SetInt(pref, thousandths);
}

void AudioManager::soundValue() {
    if (!Sound_Slider) return;
    const float value = Sound_Slider->Value();
    if (Sound_AudioSource) Sound_AudioSource->SetVolume(value);
    if (NeverDestroyData* holder = Data_Travler.Get()) holder->_SoundValue = value;
    Remember(kSoundVolumePref, value);
}

void AudioManager::SFXValue() {
    if (!Sfx_Slider) return;
    const float value = Sfx_Slider->Value();
    if (Sfx_AudioSource) Sfx_AudioSource->SetVolume(value);
    if (NeverDestroyData* holder = Data_Travler.Get()) holder->_Sfx_Volume = value;
    Remember(kSfxVolumePref, value);
}

void AudioManager::Button_Click() {}

// Bypasses PlayTouch, so this click neither uses up the frame's touch sound nor adds to the count.
// The wait reads members through `this`, so the manager must outlive the sequence.
eng::Sequence AudioManager::Play_AudioSound() {
    if (Sfx_AudioSource) {
        Sfx_AudioSource->SetLoop(false);
        Sfx_AudioSource->SetClip(_ButtonClick_Mp3);
        Sfx_AudioSource->Play();
    }
    co_await eng::Until([this] { return Sound_AudioSource && Sound_AudioSource->IsPlaying(); });
}

bool AudioManager::PlayTouch(TouchKind kind) {
    switch (kind) {
        case TouchKind::Button:
            return PlayTouch(_ButtonClick_Mp3);
        case TouchKind::Swatch:
        case TouchKind::Fill:
            return PlayTouch(TouchPop ? TouchPop : _ButtonClick_Mp3);
        // With neither StrokeStart nor TouchPop set the clip is null, and the overload below stays
        // silent; a stroke never falls back to the click.
        case TouchKind::StrokeStart:
            return PlayTouch(StrokeStart ? StrokeStart : TouchPop);
    }
    return false;
}

bool AudioManager::PlayTouch(const eng::AudioClipPtr& clip) {
    // Only a frame where a finger landed or lifted is a touch: a pick the game makes itself
    // (a category's default swatch) is silent.
    const eng::Input& input = GetWorld().GetInput();
    if (!input.GetMouseButtonDown(0) && !input.GetMouseButtonUp(0)) return false;
    const std::uint64_t frame = GetWorld().FrameCount();
    if (!clip || !Sfx_AudioSource || frame == lastTouchFrame_) return false;
    // The frame is claimed only once a sound is certain, so a refused touch leaves it free for
    // another part. The initial value, the largest 64-bit number, keeps frame 0 from looking
    // already used.
    lastTouchFrame_ = frame;
    ++touchSounds_;
    Sfx_AudioSource->SetLoop(false);
    Sfx_AudioSource->SetClip(clip);
    Sfx_AudioSource->Play();
    return true;
}

void PlayTouchSound(eng::World& world, TouchKind kind) {
    if (AudioManager* manager = AudioManager::Of(world)) manager->PlayTouch(kind);
}

// The scene must supply every part; a missing one is named once, and the controller goes on
// without it.
void AudioManager::WarnAboutMissingParts() const {
    // Only logs: the other methods test each part again before they use it.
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
