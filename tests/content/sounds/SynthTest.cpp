// A note is its partials' fading sines under its envelope, where it lands in the buffer (a
// looping one wraps it round, as often as it runs past the end). Notes rung on several threads
// at once add up to what ringing them one after another gives, to the bit.

#include "content/sounds/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace Content::Sounds;

// One sample of the note, straight from the formula: the note's own clock t is its sample
// number over the rate.
double Formula(const Note& note, const Timbre& timbre, long i) {
    const double rate = SamplesFor(1.0);
    const double t = i / rate;
    auto ramp = [](double at, double length) {
        if (length <= 0 || at >= length) return 1.0;
        if (at <= 0) return 0.0;
        return 0.5 - 0.5 * std::cos(std::numbers::pi * at / length);
    };
    double value = 0;
    for (const Partial& p : timbre.partials) {
        const double fade = p.decaySeconds > 0 ? std::exp(-t / p.decaySeconds) : 1.0;
        value += p.level * fade * std::sin(2 * std::numbers::pi * note.hz * p.ratio * t);
    }
    return note.level * ramp(t, timbre.attackSeconds) *
           ramp(note.seconds - t, timbre.releaseSeconds) * value;
}

TEST(Synth, ANoteIsItsPartialsSummedWhereItLands) {
    const Timbre timbre{{{1.0, 1.0, 0.3}, {2.0, 0.25, 0.05}, {3.0, 0.1, 0.0}}, 0.01, 0.05};
    struct Case {
        const char* what;
        double start, seconds;
        bool wrapAround;
    };
    // A buffer of a tenth of a second, so that notes run past its end.
    const Case cases[] = {
        {"inside", 0.02, 0.05, false},
        {"cut at the end", 0.07, 0.2, false},
        {"wrapped once", 0.07, 0.06, true},
        {"wrapped three times", 0.03, 0.33, true},
        {"starting past the end, wrapped", 0.15, 0.03, true},
    };
    const long size = SamplesFor(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Note note{c.start, c.seconds, 523.25, 0.5};
        std::vector<float> samples(static_cast<std::size_t>(size), 0.0f);
        AddNote(samples, note, timbre, c.wrapAround);
        std::vector<double> expected(samples.size(), 0.0);
        const long first = SamplesFor(c.start), count = SamplesFor(c.seconds);
        for (long i = 0; i < count; ++i) {
            const long at = first + i;
            if (!c.wrapAround && at >= size) break;
            expected[static_cast<std::size_t>(at % size)] += Formula(note, timbre, i);
        }
        for (std::size_t i = 0; i < samples.size(); ++i) {
            ASSERT_NEAR(samples[i], expected[i], 1e-6) << "sample " << i;
        }
    }
}

TEST(Synth, NotesRungTogetherAreTheNotesRungInTurn) {
    const Timbre bell{{{1.0, 1.0, 0.3}, {2.5, 0.3, 0.1}}, 0.01, 0.1};
    const Timbre soft{{{1.0, 1.0, 0.0}}, 0.02, 0.05};
    // Overlapping notes, one longer than the buffer, one past its end.
    const std::vector<RungNote> notes = {{{0.0, 0.5, NoteHz(72), 0.5}, &bell},
                                         {{0.2, 0.6, NoteHz(76), 0.3}, &soft},
                                         {{0.3, 1.4, NoteHz(79), 0.2}, &bell},
                                         {{0.9, 0.4, NoteHz(84), 0.4}, &soft}};
    for (bool wrapAround : {false, true}) {
        SCOPED_TRACE(wrapAround);
        std::vector<float> inTurn(static_cast<std::size_t>(SamplesFor(1.0)), 0.0f);
        for (const RungNote& n : notes) AddNote(inTurn, n.note, *n.timbre, wrapAround);
        std::vector<float> together(inTurn.size(), 0.0f);
        AddNotes(together, notes, wrapAround);
        ASSERT_EQ(together.size(), inTurn.size());
        for (std::size_t i = 0; i < inTurn.size(); ++i) {
            ASSERT_EQ(together[i], inTurn[i]) << "sample " << i;
        }
    }
}

}  // namespace
