// The cost of free painting: recorded presses replayed frame by frame (the painting routine
// once per frame and once per fixed step) through the plain reference canvas, which copies
// the whole texture out and back on every run and samples every stamp with cos and sin, and
// through the game's canvas, in one run.
//
// BM_FreePaintingFrame counters:
//   reference_us_per_frame, canvas_us_per_frame  one frame with the button held
//   x_cheaper                                    their ratio
//   touched_bytes_per_run                        canvas and tool bytes a painting run touches
//   rect_bytes_per_run                           bytes of the rectangle it changed
//   touched_per_rect                             their ratio
//   reference_bytes_per_run                      the reference's copy out and back
// BM_FreeIdleRun: one run with the button up, reference against game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/MouseTracker.h"
#include "tests/reference/FreeStrokes.h"
#include "tests/reference/RecordedStrokes.h"
#include "tests/reference/ReferenceFreeCanvas.h"
#include "tests/support/FreeCanvasWorld.h"

namespace {

// Thread CPU time: the figures hold up on a busy machine, where wall time swings with the load.
struct Clock {
    using time_point = double;
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};
double SecondsBetween(double from, double to) { return to - from; }
using Kind = Paint::PaintUtility::ColourObjType;
using GameWorld = testsupport::FreeCanvasWorld<Paint::F_Drawable, Paint::MouseTracker>;
using ReferenceWorld =
    testsupport::FreeCanvasWorld<PaintTest::ReferenceFreeCanvas, PaintTest::ReferenceTrail>;

struct Scenario {
    PaintTest::FreeRecording recording;
    int radius;
    Kind kind;
    eng::TexturePtr tool;
    Paint::Colour32 pen{200, 100, 50, 255};
};

Scenario MakeScenario(const benchmark::State& state) {
    Scenario s{PaintTest::AllFreeRecordings()[static_cast<size_t>(state.range(0))],
               static_cast<int>(state.range(1)), static_cast<Kind>(state.range(2)), nullptr};
    s.tool = s.kind == Kind::Pattern ? PaintTest::MakePattern(512) : PaintTest::MakeGrain(700);
    if (s.kind == Kind::Pattern) s.pen = {255, 255, 255, 255};
    return s;
}

template <class World>
void SetUp(World& w, const Scenario& s) {
    w.canvas->Pen_Width = s.radius;
    w.canvas->Pen_Colour = s.pen;
    w.canvas->_CurrentUsedType = s.kind;
}

// Seconds spent in frames with the button held, over one replay of the recording.
template <class World>
double HeldFrameSeconds(World& w, const PaintTest::FreeRecording& r) {
    double held = 0;
    for (const PaintTest::Press& press : r.presses) {
        Clock::time_point start = Clock::now();
        size_t frame = 0;
        PaintTest::PlayPress(w, press, [&] {
            const Clock::time_point now = Clock::now();
            if (frame++ < press.size()) held += SecondsBetween(start, now);
            start = Clock::now();
        });
    }
    return held;
}

int HeldFrames(const PaintTest::FreeRecording& r) {
    int n = 0;
    for (const auto& p : r.presses) n += static_cast<int>(p.size());
    return n;
}

void BM_FreePaintingFrame(benchmark::State& state) {
    const Scenario s = MakeScenario(state);
    const int frames = HeldFrames(s.recording);

    // Each canvas lives as long as its scene: one world each, replayed again and again, the
    // first replay untimed (it also builds the stamp tables every canvas shares).
    ReferenceWorld ref;
    SetUp(ref, s);
    ref.canvas->TextureCreat(s.tool.get());
    PaintTest::PlayRecording(ref, s.recording);
    double referenceSeconds = 1e30;
    for (int run = 0; run < 3; ++run) {
        referenceSeconds = std::min(referenceSeconds, HeldFrameSeconds(ref, s.recording));
    }

    GameWorld game;
    SetUp(game, s);
    game.canvas->TextureCreat(s.tool);
    PaintTest::PlayRecording(game, s.recording);
    const Paint::F_Drawable::RunTotals before = game.canvas->Totals();
    double canvasSeconds = 0;
    std::uint8_t shade = 0;
    for (auto _ : state) {
        // A new pen for every replay, so that it paints everything again, as on a fresh
        // board: the canvas never writes a pixel twice with the same pen and tool.
        game.canvas->Pen_Colour.g = ++shade;
        canvasSeconds += HeldFrameSeconds(game, s.recording);
    }
    canvasSeconds /= static_cast<double>(state.iterations());
    // What one replay's runs did.
    const Paint::F_Drawable::RunTotals after = game.canvas->Totals();
    const auto n = static_cast<std::int64_t>(state.iterations());
    Paint::F_Drawable::RunTotals totals;
    totals.writeBacks = (after.writeBacks - before.writeBacks) / n;
    totals.pixelsWritten = (after.pixelsWritten - before.pixelsWritten) / n;
    totals.toolPixelsRead = (after.toolPixelsRead - before.toolPixelsRead) / n;
    totals.changedPixels = (after.changedPixels - before.changedPixels) / n;
    totals.stamps = (after.stamps - before.stamps) / n;
    totals.stampsSampled = (after.stampsSampled - before.stampsSampled) / n;

    const double painting = static_cast<double>(std::max<std::int64_t>(totals.writeBacks, 1));
    const double touched = 4.0 * static_cast<double>(totals.pixelsWritten + totals.toolPixelsRead);
    const double rect = 4.0 * static_cast<double>(totals.changedPixels);
    state.counters["held_frames"] = frames;
    state.counters["reference_us_per_frame"] = referenceSeconds / frames * 1e6;
    state.counters["canvas_us_per_frame"] = canvasSeconds / frames * 1e6;
    state.counters["x_cheaper"] = referenceSeconds / canvasSeconds;
    state.counters["painting_runs"] = painting;
    state.counters["touched_bytes_per_run"] = touched / painting;
    state.counters["rect_bytes_per_run"] = rect / painting;
    state.counters["touched_per_rect"] = rect > 0 ? touched / rect : 0;
    state.counters["reference_bytes_per_run"] = 2.0 * 4 * 950 * 750;
    state.counters["stamps_per_frame"] = static_cast<double>(totals.stamps) / frames;
    state.counters["sampled_stamps_pct"] =
        100.0 * static_cast<double>(totals.stampsSampled) /
        static_cast<double>(std::max<std::int64_t>(totals.stamps, 1));
}

// Recording (0 slow drag, 1 fast swipe, 2 short taps), radius, tool kind.
BENCHMARK(BM_FreePaintingFrame)
    ->ArgNames({"rec", "radius", "kind"})
    ->Args({1, 25, int(Kind::Crayon)})
    ->Args({1, 25, int(Kind::Brush)})
    ->Args({1, 25, int(Kind::Pattern)})
    ->Args({1, 25, int(Kind::Eraser)})
    ->Args({1, 8, int(Kind::Crayon)})
    ->Args({0, 20, int(Kind::Crayon)})
    ->Args({0, 8, int(Kind::Pattern)})
    ->Args({2, 20, int(Kind::Brush)})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// One run of the painting routine with the button up.
void BM_FreeIdleRun(benchmark::State& state) {
    ReferenceWorld ref;
    constexpr int kReferenceRuns = 50;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kReferenceRuns; ++i) ref.canvas->Routine();
    const double referenceSeconds = SecondsBetween(start, Clock::now()) / kReferenceRuns;

    GameWorld game;
    const Clock::time_point gameStart = Clock::now();
    for (auto _ : state) {
        game.canvas->RunPaintingRoutine();
        benchmark::DoNotOptimize(game.canvas->LastRun().wroteBack);
    }
    const double gameSeconds =
        SecondsBetween(gameStart, Clock::now()) / static_cast<double>(state.iterations());
    state.counters["reference_ns_per_run"] = referenceSeconds * 1e9;
    state.counters["canvas_ns_per_run"] = gameSeconds * 1e9;
    state.counters["x_cheaper"] = referenceSeconds / gameSeconds;
}
BENCHMARK(BM_FreeIdleRun);

}  // namespace

namespace {

// A whole frame of the small free-painting world with the button up: what a painting frame
// costs besides its painting.
void BM_FreeIdleWorldFrame(benchmark::State& state) {
    GameWorld game;
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_FreeIdleWorldFrame);

}  // namespace
