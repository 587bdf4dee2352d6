// What twenty steps of undo cost in brush painting: twenty strokes on the 1024 x 1024 piece
// canvas, each recorded as the tiles it painted over, then undone one by one. Reports the
// memory the history holds (history_MB, against 80 MB for twenty whole copies), what a stroke
// costs with and without recording, and how long an undo takes.
//
//   scene 0 "picture": a child colouring, wavy strokes of the largest brush, each over a fresh
//           part of the picture and partly over the last ones (paint over paint is kept pixel
//           by pixel, the clear paper as one colour a tile)
//   scene 1 "scribble": twenty long strokes of the largest brush right across a canvas already
//           covered in crayon everywhere: every tile a stroke reaches is kept pixel by pixel

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/canvas/BrushCanvas.h"
#include "game/canvas/StrokeRecorder.h"
#include "game/shell/UndoHistory.h"
#include "tests/reference/RecordedStrokes.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = Paint::PaintUtility::ColourObjType;
using Paint::Vec2;

constexpr int kSide = 1024;
constexpr int kRadius = 25;  // the largest brush
constexpr int kStrokes = Paint::UndoHistory::kSteps;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Stroke i of a scene, one point per frame, in canvas pixels.
std::vector<Vec2> StrokeOf(int scene, int i) {
    std::vector<Vec2> points;
    if (scene == 0) {
        // Wavy rows down the picture, each a little over the one before.
        const float y = 80.0f + 45.0f * static_cast<float>(i);
        for (int f = 0; f < 120; ++f) {
            points.push_back({120.0f + 6.5f * f, y + 30.0f * std::sin(f / 11.0f + i)});
        }
    } else {
        // Corner to corner and edge to edge, turning a little each time.
        const float a = 0.3f + 0.15f * static_cast<float>(i);
        const Vec2 c{512, 512}, d{std::cos(a) * 700, std::sin(a) * 700};
        for (int f = 0; f <= 40; ++f) {
            const float t = static_cast<float>(f) / 40 * 2 - 1;
            points.push_back({c.x + d.x * t, c.y + d.y * t});
        }
    }
    return points;
}

struct Canvas {
    Canvas(int scene, bool record)
        : texture(std::make_shared<eng::Texture>(kSide, kSide)),
          canvas(texture, kSide),
          recorder([this] { canvas.ForgetPainted(); }) {
        world.BeginBuild();
        history = &world.CreateObject("UndoHistory").AddComponent<Paint::UndoHistory>();
        world.EndBuild();
        canvas.SetToolKind(Kind::Crayon);
        canvas.LoadToolPixels(PaintTest::MakeGrain().get(), kSide, kSide);
        if (scene == 1) {
            // Crayon everywhere first, before any recording.
            for (int y = 0; y < kSide; y += 30) {
                canvas.ColourBetween({-40, static_cast<float>(y)}, {kSide + 40.0f, y + 0.0f}, 30,
                                     {0.3f, 0.6f, 0.9f, 1});
                canvas.ApplyMarkedPixelChanges();
            }
        }
        if (record) canvas.WatchWrites(&recorder);
    }
    void Paint(const std::vector<Vec2>& points, int i) {
        const Paint::ColourF pen{0.1f * static_cast<float>(i % 10), 0.5f, 0.2f, 1};
        canvas.MarkPixelsToColour(points.front(), kRadius, pen);
        canvas.ApplyMarkedPixelChanges();
        for (size_t k = 1; k < points.size(); ++k) {
            canvas.ColourBetween(points[k - 1], points[k], kRadius, pen);
            canvas.ApplyMarkedPixelChanges();
        }
        recorder.EndStroke(history);
    }

    eng::World world;
    Paint::UndoHistory* history = nullptr;
    eng::TexturePtr texture;
    Paint::BrushCanvas canvas;
    Paint::StrokeRecorder recorder;
};

void BM_UndoTwentyBrushStrokes(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    std::vector<std::vector<Vec2>> strokes;
    for (int i = 0; i < kStrokes; ++i) strokes.push_back(StrokeOf(scene, i));

    double bytes = 0, recordedSeconds = 0, plainSeconds = 0, undoSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Canvas plain(scene, false), recorded(scene, true);
        state.ResumeTiming();
        auto start = Clock::now();
        for (int i = 0; i < kStrokes; ++i) plain.Paint(strokes[static_cast<size_t>(i)], i);
        plainSeconds += SecondsSince(start);
        start = Clock::now();
        for (int i = 0; i < kStrokes; ++i) recorded.Paint(strokes[static_cast<size_t>(i)], i);
        recordedSeconds += SecondsSince(start);
        bytes = static_cast<double>(recorded.history->Bytes());
        start = Clock::now();
        while (recorded.history->Undo()) {
        }
        undoSeconds += SecondsSince(start);
        benchmark::DoNotOptimize(recorded.texture->Pixels().data());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["history_MB"] = bytes / (1024.0 * 1024.0);
    state.counters["KB_per_step"] = bytes / kStrokes / 1024.0;
    state.counters["whole_copies_MB"] = kStrokes * 4.0 * kSide * kSide / (1024.0 * 1024.0);
    state.counters["stroke_ms"] = plainSeconds / runs / kStrokes * 1e3;
    state.counters["recorded_stroke_ms"] = recordedSeconds / runs / kStrokes * 1e3;
    state.counters["undo_ms"] = undoSeconds / runs / kStrokes * 1e3;
}

BENCHMARK(BM_UndoTwentyBrushStrokes)
    ->ArgNames({"scene"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
