// Undo of brush strokes: a canvas after strokes A, B, C and one undo holds, byte for byte,
// what it held after A and B alone, for every tool, near the edges and with rows of another
// width, and painting on after an undo paints what it would have painted without C.

#include "game/canvas/StrokeRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/canvas/BrushCanvas.h"
#include "game/shell/UndoHistory.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;

constexpr Colour32 kBackground{250, 248, 240, 0};

// Grain-like pixels that differ from one element to the next.
std::vector<Colour32> Noise(int count) {
    std::vector<Colour32> pixels(static_cast<size_t>(count));
    std::uint32_t seed = 12345;
    for (Colour32& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
             static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(128 + (seed >> 25))};
    }
    return pixels;
}

struct Stroke {
    std::vector<Vec2> points;
    int width;
    ColourF pen;
};

// A canvas painting strokes into the undo history of a small world, as the activities do.
struct Painter {
    Painter(int width, int height, int stride, Kind kind, bool keepMarks)
        : texture(std::make_shared<eng::Texture>(width, height, kBackground)),
          canvas(texture, stride),
          recorder([this] { canvas.ForgetPainted(); }) {
        world.BeginBuild();
        history = &world.CreateObject("UndoHistory").AddComponent<UndoHistory>();
        world.EndBuild();
        canvas.KeepPaintedAcrossCalls(keepMarks);
        canvas.SetToolKind(kind);
        if (kind != Kind::Brush && kind != Kind::Eraser)
            canvas.SetToolPixels(Noise(width * height));
        canvas.WatchWrites(&recorder);
    }
    // A press, one brush call per point, a release.
    void Paint(const Stroke& s) {
        canvas.MarkPixelsToColour(s.points.front(), s.width, s.pen);
        canvas.ApplyMarkedPixelChanges();
        for (size_t i = 1; i < s.points.size(); ++i) {
            canvas.ColourBetween(s.points[i - 1], s.points[i], s.width, s.pen);
            canvas.ApplyMarkedPixelChanges();
        }
        recorder.EndStroke(history);
    }
    std::vector<Colour32> Pixels() const { return texture->GetPixels(); }

    eng::World world;
    UndoHistory* history = nullptr;
    eng::TexturePtr texture;
    BrushCanvas canvas;
    StrokeRecorder recorder;
};

bool Same(const std::vector<Colour32>& a, const std::vector<Colour32>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

const Stroke kA{{{100, 100}, {300, 180}, {520, 140}}, 30, {0.9f, 0.2f, 0.2f, 1}};
const Stroke kB{{{200, 400}, {210, 120}}, 12, {0.2f, 0.7f, 0.3f, 1}};
// Across A and B, to the right edge and over it.
const Stroke kC{{{150, 90}, {600, 300}, {1030, 310}}, 40, {0.1f, 0.3f, 0.9f, 1}};
// Over C's path with C's pen: a canvas that still thought C's pixels painted would skip them.
const Stroke kD{{{150, 90}, {600, 300}}, 40, {0.1f, 0.3f, 0.9f, 1}};

struct Case {
    const char* name;
    Kind kind;
    bool keepMarks;  // the free canvas remembers painted pixels across brush calls
};

class StrokeUndo : public ::testing::TestWithParam<Case> {};

TEST_P(StrokeUndo, UndoingTheLastStrokeGivesBackTheCanvasOfTheOthers) {
    Painter twoStrokes(1024, 1024, 1024, GetParam().kind, GetParam().keepMarks);
    twoStrokes.Paint(kA);
    twoStrokes.Paint(kB);

    Painter threeStrokes(1024, 1024, 1024, GetParam().kind, GetParam().keepMarks);
    threeStrokes.Paint(kA);
    threeStrokes.Paint(kB);
    threeStrokes.Paint(kC);
    ASSERT_FALSE(Same(threeStrokes.Pixels(), twoStrokes.Pixels())) << "C paints something";
    EXPECT_EQ(threeStrokes.history->Steps(), 3);
    ASSERT_TRUE(threeStrokes.history->Undo());
    EXPECT_TRUE(Same(threeStrokes.Pixels(), twoStrokes.Pixels()));
    EXPECT_FALSE(threeStrokes.texture->PendingChange().Empty()) << "the undone part is redrawn";

    // Painting on after the undo is painting on after A and B.
    twoStrokes.Paint(kD);
    threeStrokes.Paint(kD);
    EXPECT_TRUE(Same(threeStrokes.Pixels(), twoStrokes.Pixels()));

    // Every stroke undone: the blank canvas.
    while (threeStrokes.history->Undo()) {
    }
    EXPECT_TRUE(
        Same(threeStrokes.Pixels(), Painter(1024, 1024, 1024, GetParam().kind, false).Pixels()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTool, StrokeUndo,
    ::testing::Values(Case{"Crayon", Kind::Crayon, false}, Case{"Pencil", Kind::Pencile, false},
                      Case{"Brush", Kind::Brush, false}, Case{"Pattern", Kind::Pattern, false},
                      Case{"Eraser", Kind::Eraser, false}, Case{"FreeCrayon", Kind::Crayon, true},
                      Case{"FreeBrush", Kind::Brush, true},
                      Case{"FreePattern", Kind::Pattern, true},
                      Case{"FreeEraser", Kind::Eraser, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeUndoShapes, RowsOfAnotherWidthAndTheCanvasCornersAreGivenBack) {
    // Rows 50 elements long in a 64-wide texture: element numbers run on across rows.
    for (int stride : {50, 64, 70}) {
        Painter two(64, 48, stride, Kind::Brush, false), three(64, 48, stride, Kind::Brush, false);
        const Stroke a{{{3, 3}, {60, 40}}, 4, {1, 0, 0, 1}};
        const Stroke b{{{0, 47}, {63, 0}}, 6, {0, 1, 0, 1}};
        const Stroke c{{{-5, 20}, {69, 20}, {63, 47}}, 5, {0, 0, 1, 1}};
        for (Painter* p : {&two, &three}) {
            p->Paint(a);
            p->Paint(b);
        }
        three.Paint(c);
        ASSERT_FALSE(Same(three.Pixels(), two.Pixels())) << "stride " << stride;
        three.history->Undo();
        EXPECT_TRUE(Same(three.Pixels(), two.Pixels())) << "stride " << stride;
    }
}

TEST(StrokeUndoShapes, AStrokeOffTheCanvasOrWithoutAHistoryIsNoStep) {
    Painter p(256, 256, 256, Kind::Brush, false);
    p.Paint({{{-500, -500}, {-400, -450}}, 10, {1, 0, 0, 1}});
    EXPECT_FALSE(p.history->CanUndo());
    p.canvas.MarkPixelsToColour({100, 100}, 10, {1, 0, 0, 1});
    p.canvas.ApplyMarkedPixelChanges();
    EXPECT_TRUE(p.recorder.InStroke());
    p.recorder.EndStroke(nullptr);
    EXPECT_FALSE(p.recorder.InStroke());
    EXPECT_FALSE(p.history->CanUndo());
}

TEST(StrokeUndoMemory, OnlyTheTilesAStrokeReachedAreKeptAndClearOnesCostLittle) {
    Painter p(1024, 1024, 1024, Kind::Crayon, false);
    // A short dab on the clear canvas: a few one-colour tiles.
    p.Paint({{{500, 500}}, 20, {1, 0, 0, 1}});
    EXPECT_LT(p.history->Bytes(), 2048u);
    // The same dab again, now over paint: those tiles are kept pixel by pixel.
    p.Paint({{{500, 500}}, 20, {0, 0, 1, 1}});
    const std::size_t tile = CanvasPatch::kTileSide * CanvasPatch::kTileSide * sizeof(Colour32);
    EXPECT_GE(p.history->Bytes(), tile);
    EXPECT_LT(p.history->Bytes(), 9 * tile + 4096) << "a 41-pixel dab reaches at most 3 x 3 tiles";
}

}  // namespace
}  // namespace Paint
