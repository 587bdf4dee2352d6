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
    std::vector<float> samples = MakeBlip({kSeconds, 900.0, -520.0, 0.012, 0.003, 0.015, 0.025});
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("touch pop", 1, std::move(samples));
}

eng::AudioClipPtr TouchPop() {
    static const eng::AudioClipPtr clip = MakeTouchPop();
    return clip;
}

}  // namespace Content::Sounds
