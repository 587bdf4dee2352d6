#pragma once
// A backend with no sound card behind it. It plays as much sound as the time pumped into it
// would have, where nobody hears it (Mixer::PlayUnheard: nothing is mixed), so that voices
// start, loop and end in a headless run exactly when they would on a device.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng {

class SilentBackend final : public AudioBackend {
public:
    // The size of the blocks it plays, about what a sound card asks for at a time.
    static constexpr int kBlockFrames = 512;
    // One Pump never plays more than an hour.
    static constexpr double kLongestPumpSeconds = 3600.0;

    bool Start(Mixer& mixer) override;
    void Pump(double seconds) override;
    std::string_view Name() const override { return "silent"; }

    std::int64_t FramesPlayed() const { return framesPlayed_; }

private:
    Mixer* mixer_ = nullptr;
    double pendingFrames_ = 0.0;  // the part of a frame left over from earlier pumps
    std::int64_t framesPlayed_ = 0;
};

std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

}  // namespace eng
