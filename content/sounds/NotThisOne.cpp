#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 0.28;
constexpr float kPeak = 0.3f;

// A soft, round wooden tone: almost a pure sine, quick to fade.
const Timbre kSoft{{{1.0, 1.0, 0.12}, {2.0, 0.15, 0.05}}, 0.008, 0.06};

}  // namespace

// Two low notes stepping down (G then E below middle C's octave): a kind "uh-uh", never a buzz.
eng::AudioClipPtr MakeNotThisOne() {
    std::vector<float> samples(static_cast<std::size_t>(SamplesFor(kSeconds)), 0.0f);
    AddNote(samples, {0.0, 0.13, NoteHz(67), 0.6}, kSoft, false);
    AddNote(samples, {0.12, 0.16, NoteHz(64), 0.6}, kSoft, false);
    ScalePeakTo(samples, kPeak);
    return std::make_shared<eng::AudioClip>("not this one", 1, std::move(samples));
}

eng::AudioClipPtr NotThisOne() {
    static const eng::AudioClipPtr clip = MakeNotThisOne();
    return clip;
}

}  // namespace Content::Sounds
