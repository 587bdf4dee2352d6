#include <array>
#include <vector>

#include "content/sounds/ClipInPieces.h"
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

constexpr double kSeconds = 1.5;
constexpr double kStep = 0.11;  // between the notes of the arpeggio
constexpr float kPeak = 0.5f;

// C E G C E up the scale, then the C major chord rings to the end.
constexpr std::array<int, 5> kArpeggio = {72, 76, 79, 84, 88};
constexpr std::array<int, 4> kChord = {72, 76, 79, 84};

// A bright bell: the higher partials sparkle at first and fade fast.
const Timbre kBell{
    {{1.0, 1.0, 0.6}, {2.0, 0.4, 0.2}, {3.0, 0.15, 0.1}, {4.0, 0.06, 0.05}}, 0.006, 0.15};

std::vector<RungNote> JingleNotes() {
    std::vector<RungNote> notes;
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
        const double start = static_cast<double>(i) * kStep;
        notes.push_back({{start, 0.45, NoteHz(kArpeggio[i]), 0.5}, &kBell});
    }
    const double chordStart = kArpeggio.size() * kStep + 0.05;
    for (int pitch : kChord) {
        notes.push_back({{chordStart, kSeconds - chordStart, NoteHz(pitch), 0.3}, &kBell});
    }
    return notes;
}

Score JingleScore() {
    return {"victory jingle", kSeconds, JingleNotes(), false, kPeak};
}

// The shared jingle, made at once or in pieces.
ClipInPieces& Shared() {
    static ClipInPieces jingle(JingleScore());
    return jingle;
}

}  // namespace

eng::AudioClipPtr MakeVictoryJingle() {
    return MakeClip(JingleScore());
}

ClipInPieces VictoryJingleInPieces() {
    return ClipInPieces(JingleScore());
}

bool MakeMoreOfVictoryJingle(int samplesAtMost) {
    return Shared().MakeMore(samplesAtMost);
}

eng::AudioClipPtr VictoryJingle() {
    return Shared().Clip();
}

}  // namespace Content::Sounds
