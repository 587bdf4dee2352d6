#include <array>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 0.5;
constexpr double kStep = 0.06;  // between the twinkles
constexpr float kPeak = 0.36f;

// C, E, G, C high up, quick and light: a twinkle, not a tune.
constexpr std::array<int, 4> kTwinkles = {84, 88, 91, 96};

// A small glass bell that dies away fast.
const Timbre kGlass{{{1.0, 1.0, 0.12}, {2.0, 0.25, 0.05}, {3.0, 0.08, 0.03}}, 0.004, 0.06};

}  // namespace

eng::AudioClipPtr MakeKeptSparkle() {
    std::vector<float> samples(static_cast<std::size_t>(SamplesFor(kSeconds)), 0.0f);
    std::vector<RungNote> notes;
    for (std::size_t i = 0; i < kTwinkles.size(); ++i) {
        const double start = static_cast<double>(i) * kStep;
        notes.push_back({{start, kSeconds - start, NoteHz(kTwinkles[i]), 0.5 - 0.06 * i}, &kGlass});
    }
    AddNotes(samples, notes, false);
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("kept sparkle", 1, std::move(samples));
}

eng::AudioClipPtr KeptSparkle() {
    static const eng::AudioClipPtr clip = MakeKeptSparkle();
    return clip;
}

}  // namespace Content::Sounds
