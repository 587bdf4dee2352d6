#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 0.07;
constexpr float kPeak = 0.32f;

}  // namespace

// A round "pop", like a bubble: a sine that rises from 380 to 900 Hz while it dies away,
// faded in over 3 ms and out over the last 15 so that it never clicks.
eng::AudioClipPtr MakeTouchPop() {
    constexpr double rate = eng::AudioClip::kSampleRate;
    const int count = SamplesFor(kSeconds);
    std::vector<float> samples(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        const double hz = 900.0 - 520.0 * std::exp(-t / 0.012);
        const double attack = std::min(1.0, t / 0.003);
        const double left = kSeconds - t;
        const double release =
            left < 0.015 ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / 0.015) : 1.0;
        const double decay = std::exp(-t / 0.025);
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(std::sin(phase) * attack * release * decay);
        phase += 2.0 * std::numbers::pi * hz / rate;
    }
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("touch pop", 1, std::move(samples));
}

eng::AudioClipPtr TouchPop() {
    static const eng::AudioClipPtr clip = MakeTouchPop();
    return clip;
}

}  // namespace Content::Sounds
