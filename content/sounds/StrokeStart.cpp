#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 0.16;
constexpr float kPeak = 0.2f;

}  // namespace

// A soft brush "swish": noise from a fixed seed, smoothed twice so that only its low hiss is
// left, under a raised-cosine swell that starts and ends at silence.
eng::AudioClipPtr MakeStrokeStart() {
    const int count = SamplesFor(kSeconds);
    std::vector<float> samples(static_cast<std::size_t>(count));
    std::uint32_t seed = 0x2545F491u;
    double first = 0.0, second = 0.0;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2.0 - 1.0;
        first += 0.18 * (noise - first);
        second += 0.18 * (first - second);
        const double swell = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (count - 1));
        samples[static_cast<std::size_t>(i)] = static_cast<float>(second * swell);
    }
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("stroke start", 1, std::move(samples));
}

eng::AudioClipPtr StrokeStart() {
    static const eng::AudioClipPtr clip = MakeStrokeStart();
    return clip;
}

}  // namespace Content::Sounds
