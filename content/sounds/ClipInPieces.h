#pragma once
// A sound made from its score a stretch of samples at a time, so that a scene can show before
// it is made and the frames after make it: the same to the bit as the sound made at once.
//
//   Content::Sounds::ClipInPieces tune = Content::Sounds::BackgroundTuneInPieces();
//   while (tune.MakeMore(20000)) { /* the next frame */ }
//   eng::AudioClipPtr clip = tune.Clip();

#include <string>
#include <vector>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"

namespace Content::Sounds {

// What a sound is made from: its notes, rung in order, its length and loudest sample.
struct Score {
    std::string name;
    double seconds;
    std::vector<RungNote> notes;
    bool wrapAround;  // a loop: notes past the end ring on from its start
    float peak;
};

// The score made at once, on several threads.
eng::AudioClipPtr MakeClip(const Score& score);

class ClipInPieces {
public:
    explicit ClipInPieces(Score score) : score_(std::move(score)) {}

    bool MakeMore(int samplesAtMost);  // false once it is made
    bool Made() const { return clip_ != nullptr; }
    eng::AudioClipPtr Clip();  // makes whatever is left (all of it at once when not begun)

private:
    Score score_;
    std::vector<float> samples_;
    int next_ = 0;
    eng::AudioClipPtr clip_;
};

}  // namespace Content::Sounds
