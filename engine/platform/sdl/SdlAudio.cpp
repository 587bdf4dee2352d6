#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstring>
#include <span>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/sdl/QuietStderr.h"

namespace eng {

namespace {

// About 21 ms a block: short enough that a click follows the tap, long enough not to stutter.
constexpr Uint16 kDeviceBlockFrames = 1024;

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& whyNot) {
    // What the audio libraries say while looking for a card is theirs, not the game's: the
    // reason comes back in whyNot and is logged once.
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::kChannels;
    wanted.samples = kDeviceBlockFrames;
    // The callback needs the object, so make it first and open the device into it.
    std::unique_ptr<SdlAudio> audio(new SdlAudio(0));
    wanted.callback = &SdlAudio::Fill;
    wanted.userdata = audio.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the card really plays.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        whyNot = std::string("no sound device could be opened: ") + SDL_GetError();
        audio.reset();  // holds no device yet, so it leaves SDL alone
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->device_ = device;
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a callback that is running
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Start(Mixer& mixer) {
    SDL_LockAudioDevice(device_);
    mixer_.store(&mixer);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    Mixer* mixer = static_cast<SdlAudio*>(self)->mixer_.load();
    if (!mixer) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    mixer->Mix(std::span<float>(reinterpret_cast<float*>(stream),
                                static_cast<std::size_t>(bytes) / sizeof(float)));
}

void UseSdlAudioDevice() {
    AudioSystem::SetDeviceOpener([](std::string& whyNot) -> std::unique_ptr<AudioBackend> {
        return SdlAudio::Open(whyNot);
    });
}

}  // namespace eng
