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

// The note's samples that fall in [lo, hi).
void AddNoteWithin(std::vector<float>& samples, const Note& note, const Timbre& timbre,
                   bool wrapAround, long lo, long hi) {
    const auto size = static_cast<long>(samples.size());
    if (size == 0) return;
    const long first = std::lround(note.startSeconds * kRate);
    const long count = std::lround(note.seconds * kRate);
    for (long i = 0; i < count; ++i) {
        long index = first + i;
        if (wrapAround) {
            index %= size;
        } else if (index >= size) {
            break;
        }
        if (index < lo || index >= hi) continue;
        const double t = i / kRate;
        double value = 0.0;
        for (const Partial& p : timbre.partials) {
            const double fade = p.decaySeconds > 0.0 ? std::exp(-t / p.decaySeconds) : 1.0;
            value += p.level * fade * std::sin(2.0 * std::numbers::pi * note.hz * p.ratio * t);
        }
        samples[static_cast<std::size_t>(index)] +=
            static_cast<float>(note.level * Envelope(t, note.seconds, timbre) * value);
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
