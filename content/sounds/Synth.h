#pragma once
// A tiny additive synthesiser for the game's own sounds: each note is a few sine partials
// under a smooth envelope, added into a mono buffer at 48 kHz. Everything is computed from
// the notes alone, so the same score always gives the same samples.

#include <span>
#include <vector>

namespace Content::Sounds {

struct Partial {
    double ratio;         // of the note's frequency
    double level;         // relative loudness at the start of the note
    double decaySeconds;  // time to fall to 1/e; 0 for none
};

// How a note sounds: its partials, and how it fades in and out (raised-cosine ramps, so a
// note never starts or ends with a jump).
struct Timbre {
    std::vector<Partial> partials;
    double attackSeconds;
    double releaseSeconds;
};

struct Note {
    double startSeconds;
    double seconds;  // from the start of the attack to the end of the release
    double hz;
    double level;
};

// The frequency of a MIDI note number (69 is the A at 440 Hz).
double NoteHz(int midiNote);

// Adds the note into the samples. A looping buffer wraps a note that runs past its end
// round to its start, so that the loop joins without a seam.
void AddNote(std::vector<float>& samples, const Note& note, const Timbre& timbre, bool wrapAround);

// Adds several notes, as AddNote one after another does, on several threads at once: each
// takes a stretch of the samples and adds every note's share of it in order, so the sum is the
// same to the bit. For a sound that a frame waits for.
struct RungNote {
    Note note;
    const Timbre* timbre;
};
void AddNotes(std::vector<float>& samples, std::span<const RungNote> notes, bool wrapAround);
// Only the samples [first, end) of that, on the calling thread: a sound made a stretch at a
// time over several frames, the same to the bit.
void AddNotesWithin(std::vector<float>& samples, std::span<const RungNote> notes, bool wrapAround,
                    int first, int end);

float Peak(std::span<const float> samples);
// Scales the samples so that the loudest one is exactly this far from zero.
void ScalePeakTo(std::vector<float>& samples, float peak);

int SamplesFor(double seconds);

// A short sine whose pitch glides from baseHz + sweepHz towards baseHz (sweepHz < 0 rises)
// while it dies away: faded in over attackSeconds, out over the last releaseSeconds (a
// raised cosine, so it never clicks), falling to 1/e every decaySeconds. Touch sounds.
struct Blip {
    double seconds;
    double baseHz, sweepHz, glideSeconds;
    double attackSeconds, releaseSeconds, decaySeconds;
};
std::vector<float> MakeBlip(const Blip& blip);

}  // namespace Content::Sounds
