#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 0.05;
constexpr float kPeak = 0.35f;

}  // namespace

// A little wooden "tock": a sine that drops from 1400 to 700 Hz and dies away quickly,
// faded in over 2 ms and out over the last 10 so that it never pops.
eng::AudioClipPtr MakeButtonClick() {
    constexpr double rate = eng::AudioClip::kSampleRate;
    const int count = SamplesFor(kSeconds);
    std::vector<float> samples(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        const double hz = 700.0 + 700.0 * std::exp(-t / 0.01);
        const double attack = std::min(1.0, t / 0.002);
        const double left = kSeconds - t;
        const double release =
            left < 0.01 ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / 0.01) : 1.0;
        const double decay = std::exp(-t / 0.015);
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(std::sin(phase) * attack * release * decay);
        phase += 2.0 * std::numbers::pi * hz / rate;
    }
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("button click", 1, std::move(samples));
}

eng::AudioClipPtr ButtonClick() {
    static const eng::AudioClipPtr clip = MakeButtonClick();
    return clip;
}

}  // namespace Content::Sounds
