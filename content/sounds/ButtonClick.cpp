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
    std::vector<float> samples = MakeBlip({kSeconds, 700.0, 700.0, 0.01, 0.002, 0.01, 0.015});
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("button click", 1, std::move(samples));
}

eng::AudioClipPtr ButtonClick() {
    static const eng::AudioClipPtr clip = MakeButtonClick();
    return clip;
}

}  // namespace Content::Sounds
