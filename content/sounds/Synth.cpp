#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/gfx/ParallelRows.h"

namespace Content::Sounds {

namespace {

constexpr double kRate = eng::AudioClip::kSampleRate;

// 0 at the start of a ramp of this length, 1 at its end, smooth at both ends.
double RaisedCosine(double t, double length) {
    if (length <= 0.0 || t >= length) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

double Envelope(double t, double seconds, const Timbre& timbre) {
    return RaisedCosine(t, timbre.attackSeconds) * RaisedCosine(seconds - t, timbre.releaseSeconds);
}

}  // namespace

double NoteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

int SamplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

namespace {

// The note's samples [iFrom, iTo) (counted from the note's start), added from `into` on. Each
// partial turns as a phasor and fades by a constant factor a sample, so a sample costs a few
// multiplications. Both are worked out afresh every kBlock samples of the note, which keeps
// their drift far below a float's last bit, and a sample depends only on its place in the
// note: a sound made in pieces is the same to the bit, wherever the pieces are cut.
void AddRun(float* into, const Note& note, const Timbre& timbre, long iFrom, long iTo) {
    constexpr long kBlock = 1024;
    struct Turning {
        double level, fade, fadeStep, sine, cosine, sineStep, cosineStep;
    };
    std::vector<Turning> partials(timbre.partials.size());
    auto startAt = [&](long i) {
        const double t = i / kRate;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = timbre.partials[k];
            const double w = 2.0 * std::numbers::pi * note.hz * p.ratio;
            const bool fades = p.decaySeconds > 0.0;
            partials[k] = {p.level,
                           fades ? std::exp(-t / p.decaySeconds) : 1.0,
                           fades ? std::exp(-1.0 / (kRate * p.decaySeconds)) : 1.0,
                           std::sin(w * t),
                           std::cos(w * t),
                           std::sin(w / kRate),
                           std::cos(w / kRate)};
        }
    };
    for (long i = iFrom - iFrom % kBlock; i < iTo; ++i) {
        if (i % kBlock == 0) startAt(i);
        // Samples before the run only turn the phasors and fades on to where it starts.
        const bool inRun = i >= iFrom;
        double value = 0.0;
        for (Turning& p : partials) {
            if (inRun) value += p.level * p.fade * p.sine;
            const double sine = p.sine * p.cosineStep + p.cosine * p.sineStep;
            p.cosine = p.cosine * p.cosineStep - p.sine * p.sineStep;
            p.sine = sine;
            p.fade *= p.fadeStep;
        }
        if (!inRun) continue;
        const double t = i / kRate;
        *into++ += static_cast<float>(note.level * Envelope(t, note.seconds, timbre) * value);
    }
}

// The note's samples that fall in [lo, hi). A looping buffer's note may run past its end any
// number of times: each pass round the loop is a run of its own.
void AddNoteWithin(std::vector<float>& samples, const Note& note, const Timbre& timbre,
                   bool wrapAround, long lo, long hi) {
    const auto size = static_cast<long>(samples.size());
    if (size == 0 || lo >= hi) return;
    const long first = std::lround(note.startSeconds * kRate);
    const long count = std::lround(note.seconds * kRate);
    // Sample i of the note lands at first + i, less `pass` loops of the buffer.
    for (long pass = 0;; ++pass) {
        const long offset = first - pass * size;  // where sample 0 lands on this pass
        if (offset + count <= 0 || (!wrapAround && pass > 0)) break;
        const long passEnd = wrapAround ? count : std::min(count, size - first);
        const long iFrom = std::max({0L, lo - offset, pass * size - first});
        const long iTo = std::min({passEnd, hi - offset, (pass + 1) * size - first});
        if (iFrom < iTo) {
            AddRun(&samples[static_cast<std::size_t>(offset + iFrom)], note, timbre, iFrom, iTo);
        }
    }
}

// A sample of a note costs about as much as this many pixels of art.
constexpr int kSampleCost = 16;

}  // namespace

void AddNote(std::vector<float>& samples, const Note& note, const Timbre& timbre, bool wrapAround) {
    AddNoteWithin(samples, note, timbre, wrapAround, 0, static_cast<long>(samples.size()));
}

void AddNotes(std::vector<float>& samples, std::span<const RungNote> notes, bool wrapAround) {
    eng::ForRowsInParallel(0, static_cast<int>(samples.size()), kSampleCost, [&](int lo, int hi) {
        for (const RungNote& n : notes)
            AddNoteWithin(samples, n.note, *n.timbre, wrapAround, lo, hi);
    });
}

void AddNotesWithin(std::vector<float>& samples, std::span<const RungNote> notes, bool wrapAround,
                    int first, int end) {
    for (const RungNote& n : notes)
        AddNoteWithin(samples, n.note, *n.timbre, wrapAround, first, end);
}

float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void ScalePeakTo(std::vector<float>& samples, float peak) {
    const float now = Peak(samples);
    if (now <= 0.0f) return;
    const float scale = peak / now;
    for (float& s : samples) s *= scale;
}

std::vector<float> MakeBlip(const Blip& blip) {
    constexpr double rate = eng::AudioClip::kSampleRate;
    const int count = SamplesFor(blip.seconds);
    std::vector<float> samples(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double t = i / rate;
        const double hz = blip.baseHz + blip.sweepHz * std::exp(-t / blip.glideSeconds);
        const double attack = std::min(1.0, t / blip.attackSeconds);
        const double left = blip.seconds - t;
        const double release =
            left < blip.releaseSeconds
                ? 0.5 - 0.5 * std::cos(std::numbers::pi * left / blip.releaseSeconds)
                : 1.0;
        const double decay = std::exp(-t / blip.decaySeconds);
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(std::sin(phase) * attack * release * decay);
        phase += 2.0 * std::numbers::pi * hz / rate;
    }
    return samples;
}

}  // namespace Content::Sounds
