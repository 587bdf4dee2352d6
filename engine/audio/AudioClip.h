#pragma once
// A sound held in memory: mono or stereo float samples at 48 kHz, interleaved for stereo
// (left, right, left, right ...). A clip never changes after it is made, so the mixer on the
// audio thread and the game on the main thread can share it freely.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    // channels is 1 or 2; samples hold channels * frames values.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    std::int64_t Frames() const { return frames_; }
    double LengthSeconds() const { return static_cast<double>(frames_) / kSampleRate; }

    std::span<const float> Samples() const { return samples_; }
    // A mono clip plays the same sample on both sides.
    float Left(std::int64_t frame) const { return samples_[frame * channels_]; }
    float Right(std::int64_t frame) const { return samples_[frame * channels_ + channels_ - 1]; }

private:
    std::string name_;
    int channels_;
    std::int64_t frames_ = 0;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace eng
