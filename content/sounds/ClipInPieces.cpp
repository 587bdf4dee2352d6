/*
 * Mixes a score's notes into silence, at once or by stretches that next_ tracks, and scales to the
 * peak only at the end, since the loudest sample is known only then.
 */
#include "content/sounds/ClipInPieces.h"

#include <algorithm>
#include <memory>

namespace Content::Sounds {

namespace {

eng::AudioClipPtr Finished(const Score& score, std::vector<float> samples) {
    ScalePeakTo(samples, score.peak);
    return std::make_shared<eng::AudioClip>(score.name, 1, std::move(samples));
}

std::vector<float> Silence(const Score& score) {
    return std::vector<float>(static_cast<std::size_t>(SamplesFor(score.seconds)), 0.0f);
}

}  // namespace

eng::AudioClipPtr MakeClip(const Score& score) {
    std::vector<float> samples = Silence(score);
    AddNotes(samples, score.notes, score.wrapAround);
    return Finished(score, std::move(samples));
}

bool ClipInPieces::MakeMore(int samplesAtMost) {
    if (clip_) return false;
    if (samples_.empty()) samples_ = Silence(score_);
    const int size = static_cast<int>(samples_.size());
    // At least one sample is made, so a caller's loop ends even when asking for 0; with 50000
    // samples, 40000 done and 20000 asked, end is 50000.
    const int end = std::min(size, next_ + std::max(samplesAtMost, 1));
    AddNotesWithin(samples_, score_.notes, score_.wrapAround, next_, end);
    next_ = end;
    if (end == size) clip_ = Finished(score_, std::move(samples_));
    return !clip_;
}

eng::AudioClipPtr ClipInPieces::Clip() {
    // Once begun, the loop finishes in one pass, as its request is the whole buffer's length.
    if (!clip_ && next_ == 0) clip_ = MakeClip(score_);
    while (MakeMore(static_cast<int>(samples_.size()))) {
    }
    return clip_;
}

}  // namespace Content::Sounds
