#pragma once
// The sound card, through SDL2: 48 kHz stereo float, filled by SDL's audio thread straight
// from the mixer. Without a sound card (a build machine, a muted container) Open says why and
// AudioSystem::Install falls back to the silent backend.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class SdlAudio final : public AudioBackend {
public:
    // Opens the default output device, paused. Returns null and the reason when there is none.
    static std::unique_ptr<SdlAudio> Open(std::string& whyNot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Start(Mixer& mixer) override;
    // The device keeps its own time.
    void Pump(double) override {}
    std::string_view Name() const override { return "sdl"; }

private:
    explicit SdlAudio(std::uint32_t device) : device_(device) {}
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_;
    std::atomic<Mixer*> mixer_{nullptr};
};

// Makes AudioSystem::Install(world, true) open the sound card through SDL. The desktop
// program calls it once at start-up.
void UseSdlAudioDevice();

}  // namespace eng
