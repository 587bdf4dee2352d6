/*
 * Turns pumped seconds into whole frames and has the mixer play them unheard, block by block.
 * Start must have supplied the mixer, or Pump plays nothing.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

bool SilentBackend::Start(Mixer& mixer) {
    mixer_ = &mixer;
    pendingFrames_ = 0.0;
    return true;
}

void SilentBackend::Pump(double seconds) {
    // Turned away before any arithmetic, because a NaN or infinity could not be converted to a
    // frame count.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        Log::Warning("silent audio: cannot let " + std::to_string(seconds) +
                     " seconds pass; ignored");
        return;
    }
    if (seconds > kLongestPumpSeconds) {
        Log::Warning("silent audio: " + std::to_string(seconds) +
                     " seconds in one step is more than an hour; playing an hour");
        seconds = kLongestPumpSeconds;
    }
    if (!mixer_) return;

    pendingFrames_ += seconds * Mixer::kSampleRate;
    const double whole = std::floor(pendingFrames_);
    // Keeps the fraction so that rounding does not add up: two pumps of 484.8 frames play 484 and
    // then 485, leaving 0.6.
    pendingFrames_ -= whole;
    auto remaining = static_cast<std::int64_t>(whole);
    while (remaining > 0) {
        // 1200 frames go as 512, 512 and 176.
        const int frames = static_cast<int>(std::min<std::int64_t>(remaining, kBlockFrames));
        mixer_->PlayUnheard(frames);
        remaining -= frames;
        framesPlayed_ += frames;
    }
}

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace eng
