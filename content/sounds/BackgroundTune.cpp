#include <array>
#include <vector>

#include "content/sounds/ClipInPieces.h"
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace Content::Sounds {

namespace {

// A lilting waltz: 144 beats a minute, three beats a bar, eight bars, in C major.
constexpr double kBeat = 60.0 / 144.0;
constexpr int kBeatsPerBar = 3;
constexpr int kBars = 8;
constexpr double kLoopSeconds = kBeat * kBeatsPerBar * kBars;
constexpr float kPeak = 0.45f;

// MIDI note numbers.
enum : int { D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71 };
enum : int { C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, C6 = 84 };
enum : int { C3 = 48, F2 = 41, G2 = 43, A2 = 45 };

struct Chord {
    int bass;
    std::array<int, 3> upper;
};

// C | G | Am | F | C | F | G7 | C
constexpr std::array<Chord, kBars> kChords = {{
    {C3, {E4, G4, C5}},
    {G2, {D4, G4, B4}},
    {A2, {E4, A4, C5}},
    {F2, {F4, A4, C5}},
    {C3, {E4, G4, C5}},
    {F2, {F4, A4, C5}},
    {G2, {D4, F4, B4}},
    {C3, {E4, G4, C5}},
}};

struct MelodyNote {
    int pitch;
    double beats;
};

constexpr MelodyNote kMelody[] = {
    {E5, 1},   {G5, 1},   {G5, 1},  // C
    {G5, 1},   {F5, 1},   {D5, 1},  // G
    {C5, 1},   {E5, 1},   {A5, 1},  // Am
    {A5, 1.5}, {G5, 0.5}, {F5, 1},  // F
    {E5, 1},   {G5, 1},   {C6, 1},  // C
    {A5, 1},   {F5, 1},   {A5, 1},  // F
    {G5, 1},   {D5, 1},   {F5, 1},  // G7
    {E5, 1},   {C5, 2},             // C
};

constexpr double MelodyBeats() {
    double beats = 0.0;
    for (const MelodyNote& note : kMelody) beats += note.beats;
    return beats;
}
static_assert(MelodyBeats() == kBars * kBeatsPerBar, "the melody fills the loop exactly");

// A music box: a clear fundamental, a second and third partial that fade quickly.
const Timbre kMusicBox{{{1.0, 1.0, 0.9}, {2.0, 0.25, 0.3}, {3.0, 0.08, 0.15}}, 0.012, 0.2};
// Soft plucked bass and chord notes, rounder and shorter.
const Timbre kBass{{{1.0, 1.0, 0.8}, {2.0, 0.2, 0.4}}, 0.02, 0.25};
const Timbre kChordTone{{{1.0, 1.0, 0.35}, {2.0, 0.1, 0.2}}, 0.025, 0.12};

// The oom-pah-pah, bar by bar, then the melody over it.
std::vector<RungNote> TuneNotes() {
    std::vector<RungNote> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        const double barStart = bar * kBeatsPerBar * kBeat;
        // Oom on the first beat, rings through the bar ...
        notes.push_back({{barStart, kBeatsPerBar * kBeat, NoteHz(chord.bass), 0.30}, &kBass});
        // ... pah-pah on the second and third.
        for (int beat = 1; beat < kBeatsPerBar; ++beat) {
            for (int pitch : chord.upper) {
                notes.push_back(
                    {{barStart + beat * kBeat, 0.9 * kBeat, NoteHz(pitch), 0.07}, &kChordTone});
            }
        }
    }
    double beat = 0.0;
    for (const MelodyNote& note : kMelody) {
        // Each note rings a little past its written length, as a music box does.
        const double seconds = note.beats * kBeat + 0.35;
        notes.push_back({{beat * kBeat, seconds, NoteHz(note.pitch), 0.40}, &kMusicBox});
        beat += note.beats;
    }
    return notes;
}

Score TuneScore() {
    return {"background tune", kLoopSeconds, TuneNotes(), true, kPeak};
}

ClipInPieces& Shared() {
    static ClipInPieces tune(TuneScore());
    return tune;
}

}  // namespace

eng::AudioClipPtr MakeBackgroundTune() {
    return MakeClip(TuneScore());
}

ClipInPieces BackgroundTuneInPieces() {
    return ClipInPieces(TuneScore());
}

ClipInPieces& SharedBackgroundTune() {
    return Shared();
}

eng::AudioClipPtr BackgroundTune() {
    return Shared().Clip();
}

}  // namespace Content::Sounds
