/*
 * Takes over a clip's samples and repairs what it cannot use, with a warning for each kind of
 * repair, so that a clip always gets built.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        Log::Warning("audio clip '" + name_ + "': " + std::to_string(channels) +
                     " channels is not mono or stereo; reading it as mono");
        // Must come before the division by channels_ below, which a count of zero would break.
        channels_ = 1;
    }
    if (samples_.size() % channels_ != 0) {
        Log::Warning("audio clip '" + name_ + "': odd number of stereo samples (" +
                     std::to_string(samples_.size()) + "); the last one is dropped");
        // With one or two channels at most one sample is left over: 7 stereo samples become 6, or
        // 3 frames.
        samples_.pop_back();
    }
    int damaged = 0;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++damaged;
        }
    }
    if (damaged > 0) {
        Log::Warning("audio clip '" + name_ + "': " + std::to_string(damaged) +
                     " samples are not numbers; they play as silence");
    }
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

}  // namespace eng
