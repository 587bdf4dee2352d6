// The cost of a painting frame on the piece canvas: the same recorded strokes replayed through
// the plain reference canvas (whole-texture copies, every sample with cos and sin) and through
// the game's canvas, one brush call per frame.
//
// Counters:
//   reference_us_per_frame, canvas_us_per_frame  the cost of one painting frame
//   x_cheaper                                    their ratio
//   touched_per_rect                             canvas and tool bytes a brush call touches
//                                                over the bytes of the rectangle it changed
//   written_per_rect                             the same, counting canvas writes only
//   sampled_stamps_pct                           stamps resolved sample by sample

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "game/canvas/BrushCanvas.h"
#include "tests/reference/RecordedStrokes.h"
#include "tests/reference/ReferenceCanvas.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = Paint::PaintUtility::ColourObjType;

constexpr Paint::Colour32 kBackground{10, 20, 30, 40};

struct Scenario {
    PaintTest::Recording recording;
    int radius;
    Kind kind;
    eng::TexturePtr tool;
    Paint::Colour32 pen;
};

Scenario MakeScenario(const benchmark::State& state) {
    Scenario s{PaintTest::AllRecordings()[static_cast<size_t>(state.range(0))],
               static_cast<int>(state.range(1)),
               static_cast<Kind>(state.range(2)),
               nullptr,
               {200, 100, 50, 255}};
    s.tool = s.kind == Kind::Pattern ? PaintTest::MakePattern() : PaintTest::MakeGrain();
    if (s.kind == Kind::Pattern) s.pen = {255, 255, 255, 255};
    return s;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Best of a few replays through the reference, in seconds.
double ReferenceReplaySeconds(const Scenario& s) {
    PaintTest::ReferenceCanvas ref(std::make_shared<eng::Texture>(1024, 1024, kBackground), 1024);
    ref._CurrentUsedType = s.kind;
    ref.CreatBGtex(s.tool.get());
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        PaintTest::Replay(ref, s.recording, s.radius, s.pen);
        best = std::min(best, SecondsSince(start));
        benchmark::DoNotOptimize(ref.drawable_texture->Pixels().data());
    }
    return best;
}

void BM_BrushFrame(benchmark::State& state) {
    const Scenario s = MakeScenario(state);
    const int frames = PaintTest::FrameCount(s.recording);
    const double referenceSeconds = ReferenceReplaySeconds(s);

    auto texture = std::make_shared<eng::Texture>(1024, 1024, kBackground);
    Paint::BrushCanvas canvas(texture, 1024);
    canvas.SetToolKind(s.kind);
    canvas.LoadToolPixels(s.tool.get(), 1024, 1024);
    const auto firstStart = Clock::now();
    const PaintTest::ReplayTotals totals = PaintTest::Replay(canvas, s.recording, s.radius, s.pen);
    const double firstReplaySeconds = SecondsSince(firstStart);  // includes building the tables

    const auto start = Clock::now();
    for (auto _ : state) {
        PaintTest::Replay(canvas, s.recording, s.radius, s.pen);
        benchmark::DoNotOptimize(texture->Pixels().data());
    }
    const double canvasSeconds = SecondsSince(start) / static_cast<double>(state.iterations());

    const double rectBytes = 4.0 * static_cast<double>(totals.changedRectPixels);
    const double writtenBytes = 4.0 * static_cast<double>(totals.sum.pixelsWritten);
    const double readBytes = 4.0 * static_cast<double>(totals.sum.toolPixelsRead);
    state.counters["frames"] = frames;
    state.counters["reference_us_per_frame"] = referenceSeconds / frames * 1e6;
    state.counters["canvas_us_per_frame"] = canvasSeconds / frames * 1e6;
    state.counters["x_cheaper"] = referenceSeconds / canvasSeconds;
    state.counters["first_replay_ms"] = firstReplaySeconds * 1e3;
    state.counters["rect_bytes_per_call"] = rectBytes / totals.calls;
    state.counters["touched_bytes_per_call"] = (writtenBytes + readBytes) / totals.calls;
    state.counters["touched_per_rect"] = (writtenBytes + readBytes) / rectBytes;
    state.counters["written_per_rect"] = writtenBytes / rectBytes;
    state.counters["reference_bytes_per_call"] = 2.0 * 4 * 1024 * 1024;
    state.counters["stamps_per_frame"] = static_cast<double>(totals.sum.stamps) / frames;
    state.counters["sampled_stamps_pct"] = 100.0 * static_cast<double>(totals.sum.stampsSampled) /
                                           static_cast<double>(totals.sum.stamps);
}

// Recording (0 slow drag, 1 fast swipe, 2 short taps), radius, tool kind.
BENCHMARK(BM_BrushFrame)
    ->ArgNames({"rec", "radius", "kind"})
    ->Args({1, 25, int(Kind::Crayon)})
    ->Args({1, 25, int(Kind::Brush)})
    ->Args({1, 25, int(Kind::Pattern)})
    ->Args({1, 8, int(Kind::Pencile)})
    ->Args({0, 20, int(Kind::Crayon)})
    ->Args({2, 20, int(Kind::Crayon)})
    ->Unit(benchmark::kMillisecond);

}  // namespace
