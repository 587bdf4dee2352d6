/*
 * Checks the brush canvas pixel by pixel: stamp shapes, clipping, tool rules, changed rectangles
 * and marks kept across calls. The usual path is to fill a texture with a known background, set a
 * tool kind, mark stamps or lines, call ApplyMarkedPixelChanges, and then read the texture and the
 * returned statistics. The identity tests send the same strokes to a plain reference canvas and
 * compare all the pixels; where they drive the reference directly, TakePixels comes before the
 * marks. Random positions come from fixed seeds, so a failure repeats.
 */
#include "game/canvas/BrushCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/reference/RecordedStrokes.h"
#include "tests/reference/ReferenceCanvas.h"

namespace {

using eng::RectInt;
using eng::Texture;
using eng::TexturePtr;
using Paint::BrushCanvas;
using Paint::Colour32;
using Paint::ColourF;
using Paint::Vec2;
using Kind = Paint::PaintUtility::ColourObjType;

// Painted recognises a pixel as painted only because it differs from this colour, so a pen or tool
// result equal to it would go unseen. The pen below differs from it in all four channels.
constexpr Colour32 kBackground{10, 20, 30, 40};
constexpr Colour32 kPen{200, 100, 50, 255};

TexturePtr Blank(int w = 1024, int h = 1024) {
    return std::make_shared<Texture>(w, h, kBackground);
}

std::set<std::pair<int, int>> Painted(const Texture& t) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            if (!(t.GetPixel(x, y) == kBackground)) out.insert({x, y});
        }
    }
    return out;
}

// A small fixture: the game's canvas on a blank piece canvas with the brush tool.
struct Piece {
    // Must stay declared before canvas: members are initialised in declaration order, and the
    // canvas is built from this pointer.
    TexturePtr texture = Blank();
    BrushCanvas canvas{texture, 1024};
    Piece() { canvas.SetToolKind(Kind::Brush); }
    // Marks and applies in one go, then scans the whole texture, so the result also holds whatever
    // was painted earlier on the same Piece. That is why each shape is taken from a fresh one.
    std::set<std::pair<int, int>> Stamp(Vec2 centre, int radius) {
        canvas.MarkPixelsToColour(centre, radius, Paint::ToColourF(kPen));
        canvas.ApplyMarkedPixelChanges();
        return Painted(*texture);
    }
};

TEST(BrushCanvasStamp, ShapesOfSmallAndGameRadii) {
    using Set = std::set<std::pair<int, int>>;
    // Radius 0 is a single pixel and a negative radius paints nothing. Radius 1 already shows the
    // lopsided shape: three pixels in the left column, two in the middle and one on the right, so
    // six of the nine in its box.
    EXPECT_EQ(Piece().Stamp({500, 500}, 0), (Set{{500, 500}}));
    EXPECT_EQ(Piece().Stamp({500, 500}, 1),
              (Set{{499, 499}, {499, 500}, {499, 501}, {500, 499}, {500, 500}, {501, 500}}));
    EXPECT_EQ(Piece().Stamp({500, 500}, 3).size(), 38u);
    EXPECT_TRUE(Piece().Stamp({500, 500}, -1).empty());

    // Lopsided to the left and bottom: one pixel in the rightmost column and the top row.
    Set big = Piece().Stamp({500, 500}, 20);
    EXPECT_EQ(big.size(), 1326u);
    auto column = [&](int x) {
        return std::count_if(big.begin(), big.end(), [&](auto p) { return p.first == x; });
    };
    auto row = [&](int y) {
        return std::count_if(big.begin(), big.end(), [&](auto p) { return p.second == y; });
    };
    // A radius of 20 spans 480 to 520 on both axes. The lone top pixel sits at x = 499, left of
    // the centre, and the last check proves that nothing reaches the columns and rows just
    // outside, 479 and 521.
    EXPECT_EQ(column(520), 1);
    EXPECT_TRUE(big.count({520, 500}));
    EXPECT_EQ(row(520), 1);
    EXPECT_TRUE(big.count({499, 520}));
    EXPECT_GT(column(480), 1);
    EXPECT_GT(row(480), 1);
    EXPECT_EQ(column(521) + row(521) + column(479) + row(479), 0);
}

TEST(BrushCanvasStamp, LineStampsEverySevenPixelsFromItsStart) {
    Piece piece;
    // Radius 0 makes each stamp one pixel, so the spacing shows directly: stamps fall at 100 and
    // 107, and the next would be 114, past the end at 110. The end point itself gets no stamp of
    // its own.
    piece.canvas.ColourBetween({100, 100}, {110, 100}, 0, Paint::ToColourF(kPen));
    piece.canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(Painted(*piece.texture), (std::set<std::pair<int, int>>{{100, 100}, {107, 100}}));

    // A line of no length must still stamp once, so that a tap without movement leaves a dot.
    Piece still;
    still.canvas.ColourBetween({300, 200}, {300, 200}, 0, Paint::ToColourF(kPen));
    auto stats = still.canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(stats.stamps, 1);
    EXPECT_EQ(Painted(*still.texture), (std::set<std::pair<int, int>>{{300, 200}}));
}

// Only pixels on the canvas are painted: a column past either side paints nothing rather than
// landing on the neighbouring row.
TEST(BrushCanvasStamp, PixelsOffTheCanvasPaintNothing) {
    struct Case {
        int x, y;
        bool painted;
        int atX, atY;
    };
    // With a check on the element number alone, (1024, 10) would be 10 * 1024 + 1024 = 11264,
    // which is pixel (0, 11), and (-1, 5) would be 5119, which is (1023, 4). The rows with y =
    // 1024 and with (-1, 0) lie just past the end and just before the start of the pixel array.
    // The last row proves that the far corner is still paintable.
    const Case piece[] = {{0, 1024, false, 0, 0},
                          {-1, 0, false, 0, 0},
                          {1024, 10, false, 0, 0},
                          {-1, 5, false, 0, 0},
                          {1023, 1023, true, 1023, 1023}};
    for (const Case& c : piece) {
        Piece p;
        p.canvas.MarkPixelToChange(c.x, c.y, Paint::ToColourF(kPen));
        p.canvas.ApplyMarkedPixelChanges();
        auto painted = Painted(*p.texture);
        EXPECT_EQ(painted.size(), c.painted ? 1u : 0u) << c.x << ", " << c.y;
        if (c.painted) {
            EXPECT_TRUE(painted.count({c.atX, c.atY})) << c.x << ", " << c.y;
        }
    }
    // The free canvas's stride of 950.
    const Case free[] = {{949, 749, true, 949, 749},
                         {0, 750, false, 0, 0},
                         {-1, 0, false, 0, 0},
                         {950, 10, false, 0, 0},
                         {-1, 1, false, 0, 0}};
    for (const Case& c : free) {
        auto texture = Blank(950, 750);
        BrushCanvas canvas(texture, 950);
        canvas.SetToolKind(Kind::Eraser);
        canvas.MarkPixelToChange(c.x, c.y, Paint::ToColourF(kPen));
        canvas.ApplyMarkedPixelChanges();
        auto painted = Painted(*texture);
        EXPECT_EQ(painted.size(), c.painted ? 1u : 0u) << c.x << ", " << c.y;
        if (c.painted) {
            EXPECT_TRUE(painted.count({c.atX, c.atY})) << c.x << ", " << c.y;
        }
    }
}

TEST(BrushCanvasStamp, ReportsTheChangedRectangleOnce) {
    Piece piece;
    piece.canvas.MarkPixelsToColour({500, 500}, 20, Paint::ToColourF(kPen));
    piece.canvas.MarkPixelsToColour({503, 501}, 20, Paint::ToColourF(kPen));
    auto stats = piece.canvas.ApplyMarkedPixelChanges();
    // The first stamp covers 480 to 520 on both axes, the second 483 to 523 across and 481 to 521
    // up. Their union is x 480 to 523 and y 480 to 521, hence 44 by 42.
    EXPECT_EQ(stats.changed, (RectInt{480, 480, 44, 42}));
    EXPECT_EQ(piece.texture->PendingChange(), stats.changed);
    // A pixel hit by both stamps counts once, so the number written equals the number of distinct
    // painted pixels.
    EXPECT_EQ(stats.pixelsWritten, static_cast<std::int64_t>(Painted(*piece.texture).size()));
    // The next call starts afresh.
    auto none = piece.canvas.ApplyMarkedPixelChanges();
    EXPECT_TRUE(none.changed.Empty());
    EXPECT_EQ(none.pixelsWritten, 0);
    // A stamp over the right edge stops there: nothing changes on the left edge.
    piece.canvas.MarkPixelsToColour({1020, 300}, 8, Paint::ToColourF(kPen));
    // Unclipped, this stamp would span 1012 to 1028. Right() is one past the last column, so 1024
    // means that column 1023 is the last one changed.
    auto clipped = piece.canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(clipped.changed.x, 1012);
    EXPECT_EQ(clipped.changed.Right(), 1024);
}

// The box of the pixels that differ between two states of a texture (empty: none differ).
RectInt BoxOfDifferences(const std::vector<Colour32>& before, const Texture& after) {
    // The minimums start past the far edges and the maximums at -1, so the first differing pixel
    // sets all four. A maxX still at -1 at the end means that nothing differed.
    int minX = after.Width(), minY = after.Height(), maxX = -1, maxY = -1;
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            // The copy must be row by row at the texture's own width, with at least width * height
            // entries, or the index would not match GetPixel.
            if (before[static_cast<size_t>(x + y * after.Width())] == after.GetPixel(x, y))
                continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // The maximums are inclusive, so a width or height needs the extra 1: columns 5 to 5 make a
    // box one wide.
    return maxX < 0 ? RectInt{} : RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Paint laid over the same paint changes nothing on the screen: a call reports (and applies)
// only the box of the pixels that took a new value, for every tool rule, while it still
// writes every pixel its stamps hit.
TEST(BrushCanvasStamp, ReportsOnlyThePixelsThatTookANewValue) {
    std::vector<Colour32> grain(1024 * 1024);
    // Values vary from pixel to pixel, so a result shaded with the wrong element shows up. The
    // casts wrap colour channels at 256 by design of the pattern, while alpha stays within 128 to
    // 224.
    for (size_t i = 0; i < grain.size(); ++i) {
        grain[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 1024),
                    static_cast<std::uint8_t>(i % 1024), static_cast<std::uint8_t>(128 + i % 97)};
    }
    auto tool = std::make_shared<Texture>(1024, 1024, grain);
    struct Case {
        Kind kind;
        Vec2 first, second;  // two stamps of radius 20, one call each
    };
    // Pen and tool pixels stay the same in both calls, so where the two stamps overlap the second
    // writes the value already there. Only the pixels new to the second stamp can widen the
    // reported box.
    const Case cases[] = {
        {Kind::Brush, {500, 500}, {500, 500}},    // the same stamp again: nothing new
        {Kind::Brush, {500, 500}, {504, 500}},    // moved right: the new edge only
        {Kind::Crayon, {500, 500}, {500, 497}},   // moved down, grain-shaded
        {Kind::Pattern, {500, 500}, {493, 506}},  // moved both ways, pattern pixels
        {Kind::Pencile, {300, 300}, {300, 300}},
        {Kind::Eraser, {1015, 40}, {1019, 41}},  // clipped at the right edge
    };
    for (const Case& c : cases) {
        auto texture = Blank();
        BrushCanvas canvas(texture, 1024);
        canvas.SetToolKind(c.kind);
        ASSERT_TRUE(canvas.LoadToolPixels(tool.get(), 1024, 1024));
        canvas.MarkPixelsToColour(c.first, 20, Paint::ToColourF(kPen));
        canvas.ApplyMarkedPixelChanges();
        // Empties the texture's pending rectangle. Otherwise the first stamp's area would still be
        // in the one taken after the second call, and the comparison with the differing box would
        // fail.
        texture->TakeChanged();
        const std::vector<Colour32> before = texture->GetPixels();
        canvas.MarkPixelsToColour(c.second, 20, Paint::ToColourF(kPen));
        const auto stats = canvas.ApplyMarkedPixelChanges();
        const RectInt differ = BoxOfDifferences(before, *texture);
        EXPECT_EQ(stats.changed, differ) << static_cast<int>(c.kind) << " at " << c.second.x;
        EXPECT_EQ(texture->TakeChanged(), differ);
        EXPECT_GT(stats.pixelsWritten, 500);  // the whole stamp was written all the same
        if (c.first.x == c.second.x && c.first.y == c.second.y) {
            EXPECT_TRUE(stats.changed.Empty());
        } else {
            EXPECT_FALSE(stats.changed.Empty());
            // A whole stamp of radius 20 fills a box of 41 by 41, or 1681 pixels. A smaller area
            // shows that the box was drawn around new values and not around the stamp.
            EXPECT_LT(stats.changed.w * stats.changed.h, 41 * 41);  // tighter than the stamp
        }
    }
}

struct RuleCase {
    Kind kind;
    Colour32 pen, tool, expected;
};

// One pixel by each tool rule, with the tool pixel at the same element number.
TEST(BrushCanvasRules, PixelByToolKind) {
    // Crayon and Pencile multiply pen and tool channel by channel on a 0 to 255 scale: 200 * 128 /
    // 255 is about 100.4 and becomes 100, and alpha 255 * 128 / 255 gives 128. An all-zero tool
    // pixel still paints and leaves zeros. Brush and Eraser ignore the tool pixel, Pattern ignores
    // the pen, and Glitter or a kind outside the list leaves the background.
    const RuleCase cases[] = {
        {Kind::Crayon, {200, 100, 50, 255}, {128, 128, 128, 128}, {100, 50, 25, 128}},
        {Kind::Pencile, {200, 100, 50, 255}, {128, 128, 128, 128}, {100, 50, 25, 128}},
        {Kind::Crayon, {17, 99, 255, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {Kind::Pencile, {255, 255, 255, 255}, {1, 2, 254, 77}, {1, 2, 254, 77}},
        {Kind::Brush, {12, 34, 56, 78}, {1, 2, 3, 4}, {12, 34, 56, 78}},
        {Kind::Eraser, {255, 255, 255, 255}, {1, 2, 3, 4}, {255, 255, 255, 255}},
        {Kind::Pattern, {255, 255, 255, 255}, {9, 8, 7, 6}, {9, 8, 7, 6}},
        {Kind::Pattern, {0, 0, 0, 0}, {90, 80, 70, 60}, {90, 80, 70, 60}},
        {Kind::Glitter, {200, 100, 50, 255}, {1, 2, 3, 4}, kBackground},
        {static_cast<Kind>(9), {200, 100, 50, 255}, {1, 2, 3, 4}, kBackground},
    };
    for (const RuleCase& c : cases) {
        Piece p;
        // Every other tool pixel holds fives, so a rule that read the wrong element would give a
        // different colour for the kinds that use the tool.
        Texture tool(1024, 1024, Colour32{5, 5, 5, 5});
        tool.SetPixel(300, 200, c.tool);
        ASSERT_TRUE(p.canvas.LoadToolPixels(&tool, 1024, 1024));
        p.canvas.SetToolKind(c.kind);
        p.canvas.MarkPixelToChange(300, 200, Paint::ToColourF(c.pen));
        p.canvas.ApplyMarkedPixelChanges();
        EXPECT_EQ(p.texture->GetPixel(300, 200), c.expected) << "kind " << int(c.kind);
    }
}

TEST(BrushCanvasRules, WithoutGrainOrPatternTheStampPaintsThePlainPenColour) {
    // These are the three kinds that read tool pixels. With none loaded they fall back to the pen
    // instead of skipping the pixel or reading an empty array.
    for (Kind kind : {Kind::Crayon, Kind::Pencile, Kind::Pattern}) {
        Piece p;
        p.canvas.SetToolKind(kind);
        EXPECT_FALSE(p.canvas.HasToolPixels());
        p.canvas.MarkPixelsToColour({400, 400}, 3, Paint::ToColourF(kPen));
        p.canvas.ApplyMarkedPixelChanges();
        EXPECT_EQ(p.texture->GetPixel(400, 400), kPen) << int(kind);
    }
}

TEST(BrushCanvasRules, BadToolTexturesKeepThePreviousPixelsWithOneWarning) {
    Piece p;
    p.canvas.SetToolKind(Kind::Crayon);
    auto grain = PaintTest::MakeGrain();
    ASSERT_TRUE(p.canvas.LoadToolPixels(grain.get(), 1024, 1024));

    auto small = std::make_shared<Texture>(512, 512, Colour32{255, 255, 255, 255});
    small->SetName("crayon_grain_small");
    {
        // Each failed load gets its own capture, so one warning is counted per load. The second
        // must also name the texture and its size, which lets a maintainer find the asset.
        eng::LogCapture log;
        EXPECT_FALSE(p.canvas.LoadToolPixels(nullptr, 1024, 1024));
        EXPECT_EQ(log.Warnings(), 1);
    }
    {
        eng::LogCapture log;
        EXPECT_FALSE(p.canvas.LoadToolPixels(small.get(), 1024, 1024));
        EXPECT_EQ(log.Warnings(), 1);
        EXPECT_TRUE(log.Contains("crayon_grain_small"));
        EXPECT_TRUE(log.Contains("512 x 512"));
    }
    EXPECT_EQ(p.canvas.ToolPixels(), grain->GetPixels());

    // And the stamp still shades with the first grain.
    p.canvas.MarkPixelToChange(10, 20, Paint::ToColourF(kPen));
    p.canvas.ApplyMarkedPixelChanges();
    // The expected colour is multiplied in floating point and converted to bytes once at the end.
    // Rounding in between could shift a channel by one.
    ColourF g = Paint::ToColourF(grain->GetPixel(10, 20)), pen = Paint::ToColourF(kPen);
    EXPECT_EQ(p.texture->GetPixel(10, 20),
              Paint::ToColour32({pen.r * g.r, pen.g * g.g, pen.b * g.b, pen.a * g.a}));
}

TEST(BrushCanvasRules, OversizedRadiusIsPaintedAtTheLimitWithOneWarning) {
    Piece p;
    eng::LogCapture log;
    // The same oversized radius is used twice, yet only one warning may appear, so a long stroke
    // does not flood the log.
    p.canvas.MarkPixelsToColour({512, 512}, 5000, Paint::ToColourF(kPen));
    p.canvas.MarkPixelsToColour({512, 512}, 5000, Paint::ToColourF(kPen));
    p.canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("5000"));
    // The corner is 512 pixels from the centre on each axis, about 724 along the diagonal, so the
    // limited radius must still reach that far.
    EXPECT_EQ(p.texture->GetPixel(0, 0), kPen);
}

// The rules read only tool pixels, never the canvas pixel they replace, so overlapping
// stamps give the same canvas in either order.
TEST(BrushCanvasRules, OverlappingStampsDoNotDependOnOrder) {
    auto grain = PaintTest::MakeGrain();
    // Runs both stamps on the reference canvas in the given order and returns the pixels. Both use
    // the same pen; with two pens the later one would win, as the next test shows.
    auto grainOnly = [&](Vec2 a, Vec2 b) {
        PaintTest::ReferenceCanvas ref(Blank(), 1024);
        ref._CurrentUsedType = Kind::Crayon;
        ref.CreatBGtex(grain.get());
        ref.TakePixels();
        ref.MarkPixelsToColour(a, 20, Paint::ToColourF(kPen));
        ref.MarkPixelsToColour(b, 20, Paint::ToColourF(kPen));
        ref.ApplyMarkedPixelChanges();
        return ref.drawable_texture->GetPixels();
    };
    EXPECT_EQ(grainOnly({500, 500}, {510.5f, 507.25f}), grainOnly({510.5f, 507.25f}, {500, 500}));
}

TEST(BrushCanvasRules, ALaterPenInTheSameCallOverwrites) {
    Piece p;
    const Colour32 second{1, 2, 3, 4};
    p.canvas.MarkPixelsToColour({500, 500}, 10, Paint::ToColourF(kPen));
    p.canvas.MarkPixelsToColour({505, 500}, 10, Paint::ToColourF(second));
    // The tool changes between marks of one call. Marks made before it stand, and only the later
    // mark follows the new kind.
    p.canvas.SetToolKind(Kind::Eraser);
    p.canvas.MarkPixelsToColour({498, 500}, 0, Paint::ToColourF(kPen));
    p.canvas.ApplyMarkedPixelChanges();
    // The first stamp covers columns 490 to 510 and the second 495 to 515. Column 492 was hit only
    // by the first, 502 by both and so shows the second pen, and 498 was taken back by the single
    // eraser pixel marked last.
    EXPECT_EQ(p.texture->GetPixel(492, 500), kPen);
    EXPECT_EQ(p.texture->GetPixel(502, 500), second);
    EXPECT_EQ(p.texture->GetPixel(498, 500), kPen);
}

TEST(BrushCanvasPixels, WorldToPixelCoordinatesRoundsHalvesToEven) {
    BrushCanvas::Placement place = PaintTest::PiecePlacement();
    place.boundsWidth = 1024;  // one pixel per world unit keeps the inputs exact
    struct Case {
        float worldX;
        float pixel;
    };
    // At this scale the pixel is the world value plus 512, then rounded. 0.5 gives 512.5 and goes
    // down to the even 512, while 1.5 gives 513.5 and goes up to the even 514. Below zero, -513.5
    // gives -1.5 and becomes -2. Results outside the canvas are not clamped; clipping happens when
    // pixels are marked.
    const Case cases[] = {{0.5f, 512}, {1.5f, 514},  {-512.5f, 0}, {-513.5f, -2},
                          {0, 512},    {0.49f, 512}, {0.51f, 513}};
    for (const Case& c : cases) {
        Vec2 p = BrushCanvas::WorldToPixelCoordinates({c.worldX, c.worldX}, place);
        EXPECT_EQ(p.x, c.pixel) << c.worldX;
        EXPECT_EQ(p.y, c.pixel) << c.worldX;
    }
    // The free canvas's centre, and a moved, scaled canvas using the x scale for both axes.
    BrushCanvas::Placement freeCanvas{eng::Affine2{}, 950, 750, 9.5f, 1};
    EXPECT_EQ(BrushCanvas::WorldToPixelCoordinates({0, 0}, freeCanvas), (Vec2{475, 375}));
    BrushCanvas::Placement moved{eng::Affine2::TRS({2, 1}, 0, {2, 3}).Inverse(), 1024, 1024, 20.48f,
                                 2};
    Vec2 p = BrushCanvas::WorldToPixelCoordinates({3, 2}, moved);
    // The point (3, 2) becomes (0.5, 0.333) in the canvas's own space. One unit there is 1024 /
    // 20.48 * 2 = 100 pixels, so x is 512 + 50 = 562 and y is 512 + 33.3, rounded to 545. Using
    // the y scale of 3 would have given 562 for y as well.
    EXPECT_EQ(p, (Vec2{562, 545}));
    // A point at infinity lands far off every canvas.
    Vec2 far = BrushCanvas::WorldToPixelCoordinates({1e30f, 0}, place);
    // The input is large and positive, yet the result is large and negative. Code that uses such a
    // coordinate can rely on its being out of range, not on its sign.
    EXPECT_LT(far.x, -1e9f);
}

// ---- Identity with the plain canvas over recorded strokes ----

TEST(BrushCanvasIdentityStrokes, RecordingsReachTheCornerAndCrossTheRightEdge) {
    const auto place = PaintTest::PiecePlacement();
    EXPECT_EQ(BrushCanvas::WorldToPixelCoordinates(PaintTest::WorldAtPixel(0, 0), place),
              (Vec2{0, 0}));
    // Column 1030 lies past the last one, 1023, so strokes built with WorldAtPixel can really
    // leave the canvas on the right.
    EXPECT_EQ(BrushCanvas::WorldToPixelCoordinates(PaintTest::WorldAtPixel(1030, 640), place),
              (Vec2{1030, 640}));
}

// The recording is an index into AllRecordings(), used both to build the test's name and to fetch
// the strokes.
struct IdentityCase {
    int recording;
    int radius;
    Kind kind;
};

std::string CaseName(const testing::TestParamInfo<IdentityCase>& info) {
    // Indexed by the numeric value of the kind, so the order must follow that enum, and a kind
    // past the sixth would read beyond the array. GoogleTest also needs the finished names to be
    // unique and made of letters, digits and underscores.
    const char* kinds[] = {"Crayon", "Pencil", "Glitter", "Brush", "Pattern", "Eraser"};
    return PaintTest::AllRecordings()[info.param.recording].name + "_r" +
           std::to_string(info.param.radius) + "_" + kinds[int(info.param.kind)];
}

class BrushCanvasIdentity : public testing::TestWithParam<IdentityCase> {};

TEST_P(BrushCanvasIdentity, SameBytesAsThePlainCanvas) {
    const IdentityCase c = GetParam();
    const PaintTest::Recording rec = PaintTest::AllRecordings()[c.recording];
    auto tool = c.kind == Kind::Pattern ? PaintTest::MakePattern() : PaintTest::MakeGrain();
    // The pattern rule takes its colour from the tool pixel alone, so the white pen has no effect
    // on the bytes.
    const Colour32 pen = c.kind == Kind::Pattern ? Colour32{255, 255, 255, 255} : kPen;

    PaintTest::ReferenceCanvas ref(Blank(), 1024);
    ref._CurrentUsedType = c.kind;
    ref.CreatBGtex(tool.get());
    PaintTest::Replay(ref, rec, c.radius, pen);

    auto texture = Blank();
    BrushCanvas canvas(texture, 1024);
    canvas.SetToolKind(c.kind);
    ASSERT_TRUE(canvas.LoadToolPixels(tool.get(), 1024, 1024));
    // Clears any rectangle left from setting up, so the one taken at the end covers the replayed
    // strokes only and can equal their summed statistics.
    texture->TakeChanged();
    const auto stats = PaintTest::Replay(canvas, rec, c.radius, pen).sum;

    const auto expected = ref.drawable_texture->GetPixels();
    const auto actual = texture->GetPixels();
    ASSERT_EQ(actual.size(), expected.size());
    size_t differ = 0, firstDiffer = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        // The count goes up only on a mismatch, and its old value is zero just once, so
        // firstDiffer keeps the first mismatching index. The message turns that into x and y with
        // the width of 1024.
        if (!(actual[i] == expected[i]) && differ++ == 0) firstDiffer = i;
    }
    EXPECT_EQ(differ, 0u) << "first at pixel (" << firstDiffer % 1024 << ", " << firstDiffer / 1024
                          << ")";
    // Not a vacuous match: the strokes painted, mostly through the tables.
    EXPECT_GT(stats.pixelsWritten, 5000);
    // Fewer than a quarter of the stamps may be sampled pixel by pixel. Without this check the
    // bytes could match while the tables went unused.
    EXPECT_LT(stats.stampsSampled * 4, stats.stamps);

    // Everything painted lies in the reported rectangles, and they are not loose.
    const RectInt changed = texture->TakeChanged();
    EXPECT_EQ(changed, stats.changed);
    int minX = 1024, minY = 1024, maxX = -1, maxY = -1;
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (texture->GetPixel(x, y) == kBackground) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // The rectangle must hold every painted pixel. Right() and Top() are one past the end, so they
    // are compared with the largest coordinate plus 1.
    EXPECT_LE(changed.x, minX);
    EXPECT_LE(changed.y, minY);
    EXPECT_GE(changed.Right(), maxX + 1);
    EXPECT_GE(changed.Top(), maxY + 1);
    // A brush pixel is the pen colour itself, which differs from the background, so here the
    // painted box and the reported one must agree exactly.
    if (c.kind == Kind::Brush) {
        EXPECT_EQ(changed, (RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1}));
    }
}

// Gives 3 recordings * 3 radii * 5 kinds = 45 cases. Glitter is not among them: it leaves the
// canvas as it was, so there would be no strokes to compare. A recording index used here must
// exist in AllRecordings().
std::vector<IdentityCase> AllCases() {
    std::vector<IdentityCase> out;
    for (int rec = 0; rec < 3; ++rec) {
        for (int radius : {8, 20, 25}) {
            for (Kind k : {Kind::Crayon, Kind::Pencile, Kind::Brush, Kind::Eraser, Kind::Pattern}) {
                out.push_back({rec, radius, k});
            }
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(RecordedStrokes, BrushCanvasIdentity, testing::ValuesIn(AllCases()),
                         CaseName);

// The free canvas: stride 950, stamps 9 pixels apart, random lines and stamps at any
// fraction, over every edge.
TEST(BrushCanvasIdentityFree, RandomLinesOnTheFreeCanvas) {
    auto grain = PaintTest::MakeGrain(1024, 3);
    const std::vector<Colour32> grainPixels = grain->GetPixels();
    // Takes the first 712500 grain elements in order, ignoring the grain's own row width of 1024.
    // The picture is therefore skewed at a stride of 950, which does no harm because both canvases
    // get the same list and read it by element number.
    const std::vector<Colour32> resampled(grainPixels.begin(), grainPixels.begin() + 950 * 750);
    PaintTest::ReferenceCanvas ref(Blank(950, 750), 950);
    ref._CurrentUsedType = Kind::Pencile;
    ref._patternTexPixel = resampled;
    ref.hasPatternPixels = true;
    auto texture = Blank(950, 750);
    BrushCanvas canvas(texture, 950);
    canvas.SetToolKind(Kind::Pencile);
    canvas.SetToolPixels(resampled);

    std::uint32_t seed = 4242;
    auto next = [&seed](float lo, float hi) {
        // The unsigned product wraps, which is well defined. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so the fraction is the same on each run and stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / float(1 << 24);
    };
    for (int call = 0; call < 25; ++call) {
        // The ranges go 40 pixels past each edge. Braces fix the order of the next() calls from
        // left to right; in plain function arguments the order could vary between compilers and
        // change the positions.
        Vec2 a{next(-40, 990), next(-40, 790)}, b{next(-40, 990), next(-40, 790)};
        const int radius = call % 2 ? 8 : 20;
        // The red channel rises by 10 per call, up to 240, so no two calls share a pen and a
        // stroke laid in the wrong order would show.
        ColourF pen =
            Paint::ToColourF(Colour32{static_cast<std::uint8_t>(call * 10), 90, 200, 255});
        ref.TakePixels();
        ref.ColourBetween(a, b, radius, pen, 9.0f);
        ref.ApplyMarkedPixelChanges();
        canvas.ColourBetween(a, b, radius, pen, 9.0f);
        canvas.ApplyMarkedPixelChanges();
    }
    EXPECT_EQ(texture->GetPixels(), ref.drawable_texture->GetPixels());
}

}  // namespace

namespace {

// Stamps at every kind of edge position on a small canvas: centres off the left and bottom
// edges (negative sums, truncated toward zero), over the right edge (clipped), whole and
// fractional, for every radius up to 30.
TEST(BrushCanvasIdentityEdges, StampsAroundEveryEdge) {
    std::uint32_t seed = 777;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / float(1 << 24);
    };
    std::int64_t stamps = 0, sampled = 0;
    for (int radius = 0; radius <= 30; ++radius) {
        PaintTest::ReferenceCanvas ref(Blank(200, 150), 200);
        ref._CurrentUsedType = Kind::Brush;
        auto texture = Blank(200, 150);
        BrushCanvas canvas(texture, 200);
        canvas.SetToolKind(Kind::Brush);
        ref.TakePixels();
        for (int i = 0; i < 12; ++i) {
            Vec2 c{next(-45, 245), next(-45, 195)};
            // Whole centres come up at every third stamp and centres near the left edge at every
            // fourth. For i = 9 both apply, and since the second line runs later, x is a fraction
            // near the edge while y stays whole.
            if (i % 3 == 0) c = {std::round(c.x), std::round(c.y)};
            if (i % 4 == 1) c.x = next(-3, 3);
            ColourF pen =
                Paint::ToColourF(Colour32{static_cast<std::uint8_t>(i * 20), 50, 90, 255});
            ref.MarkPixelsToColour(c, radius, pen);
            canvas.MarkPixelsToColour(c, radius, pen);
        }
        // All twelve marks of a radius are applied in one call, each with its own pen, so the
        // comparison also covers which overlapping stamp wins.
        ref.ApplyMarkedPixelChanges();
        auto call = canvas.ApplyMarkedPixelChanges();
        stamps += call.stamps;
        sampled += call.stampsSampled;
        ASSERT_EQ(texture->GetPixels(), ref.drawable_texture->GetPixels()) << "radius " << radius;
    }
    // There are 31 radii with 12 marks each, so 372 marks. More than 250 must be counted as
    // stamps, and fewer than one in twenty of those may be sampled.
    EXPECT_GT(stamps, 250);
    EXPECT_LT(sampled * 20, stamps);  // the mirrored tables serve the edges
}

}  // namespace

namespace {

// A sprite narrower than its texture (a target taken over from another renderer): element
// numbers use the sprite's width, the changed rectangle the texture's rows.
TEST(BrushCanvasIdentityEdges, StrideNarrowerThanTheTexture) {
    // With a stride of 1000 on rows of 1024, canvas position (0, 1) is element 1000, which the
    // texture holds at (1000, 0). Stamps thus land sheared in the texture, and a rectangle taken
    // from stamp columns would miss part of them.
    PaintTest::ReferenceCanvas ref(Blank(1024, 300), 1000);
    ref._CurrentUsedType = Kind::Brush;
    auto texture = Blank(1024, 300);
    BrushCanvas canvas(texture, 1000);
    canvas.SetToolKind(Kind::Brush);
    texture->TakeChanged();
    const Vec2 points[] = {{30, 40}, {990, 60.5f}, {1010, 280}, {500.25f, 310}, {-20, 150}};
    eng::RectInt changed;
    // The five points make four joined lines that run past the right, top and left edges. Each is
    // applied by itself, so the rectangles have to be merged before the check.
    for (int i = 0; i + 1 < 5; ++i) {
        ref.TakePixels();
        ref.ColourBetween(points[i], points[i + 1], 12, Paint::ToColourF(kPen));
        ref.ApplyMarkedPixelChanges();
        canvas.ColourBetween(points[i], points[i + 1], 12, Paint::ToColourF(kPen));
        changed = changed.Union(canvas.ApplyMarkedPixelChanges().changed);
    }
    ASSERT_EQ(texture->GetPixels(), ref.drawable_texture->GetPixels());
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (texture->GetPixel(x, y) == kBackground) continue;
            ASSERT_TRUE(x >= changed.x && x < changed.Right() && y >= changed.y &&
                        y < changed.Top())
                << x << ", " << y;
        }
    }
}

}  // namespace

namespace {

// With clipped columns (the free canvas), a column outside the stride paints nothing in the
// game's canvas and in the reference alike, while the element bounds still hold.
TEST(BrushCanvasClippedColumns, ColumnsOutsideTheRowPaintNothing) {
    struct Case {
        int x, y;
        bool painted;
    };
    // Pixel (0, 11) is the element that (950, 10) would reach by number alone: 10 * 950 + 950 =
    // 10450 = 11 * 950. It paints when asked for directly, so the refusal of (950, 10) comes from
    // the column check.
    const Case cases[] = {{949, 749, true}, {0, 750, false}, {-1, 0, false},
                          {950, 10, false}, {-1, 1, false},  {0, 11, true}};
    for (const Case& c : cases) {
        auto texture = Blank(950, 750);
        BrushCanvas canvas(texture, 950);
        canvas.SetToolKind(Kind::Eraser);
        canvas.MarkPixelToChange(c.x, c.y, Paint::ToColourF(kPen));
        canvas.ApplyMarkedPixelChanges();
        PaintTest::ReferenceCanvas ref(Blank(950, 750), 950);
        ref._CurrentUsedType = Kind::Eraser;
        ref.TakePixels();
        ref.MarkPixelToChange(c.x, c.y, Paint::ToColourF(kPen));
        ref.ApplyMarkedPixelChanges();
        const auto painted = Painted(*texture);
        EXPECT_EQ(painted.size(), c.painted ? 1u : 0u) << c.x << ", " << c.y;
        EXPECT_EQ(Painted(*ref.drawable_texture), painted) << c.x << ", " << c.y;
    }
    // A stamp over the right edge changes only columns by that edge.
    auto texture = Blank(950, 750);
    BrushCanvas canvas(texture, 950);
    canvas.SetToolKind(Kind::Brush);
    canvas.MarkPixelsToColour({945, 300}, 8, Paint::ToColourF(kPen));
    const auto stats = canvas.ApplyMarkedPixelChanges();
    // The stamp spans columns 937 to 953 before clipping, so the last changed column is 949.
    // Wrapped pixels would turn up in columns 0 to 3 and fail the check on x.
    EXPECT_EQ(stats.changed.Right(), 950);
    EXPECT_GE(stats.changed.x, 936);
    for (auto [x, y] : Painted(*texture)) EXPECT_GE(x, 936) << x << ", " << y;
}

// Stamps and lines at every kind of edge position, clipped in both canvases.
TEST(BrushCanvasClippedColumns, SameBytesAsTheClippedPlainCanvasAroundEveryEdge) {
    std::uint32_t seed = 99;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / float(1 << 24);
    };
    for (int radius : {0, 1, 3, 8, 20, 25, 31}) {
        PaintTest::ReferenceCanvas ref(Blank(200, 150), 200);
        ref._CurrentUsedType = Kind::Brush;
        auto texture = Blank(200, 150);
        BrushCanvas canvas(texture, 200);
        canvas.SetToolKind(Kind::Brush);
        ref.TakePixels();
        for (int i = 0; i < 14; ++i) {
            Vec2 a{next(-45, 245), next(-45, 195)}, b{next(-45, 245), next(-45, 195)};
            // These adjustments run in order, so a start can be rounded first and then moved to
            // within 3 pixels of the left or right edge. The end point b stays random, which lets
            // lines cross any side.
            if (i % 3 == 0) a = {std::round(a.x), std::round(a.y)};
            if (i % 4 == 1) a.x = next(-3, 3);
            if (i % 4 == 2) a.x = next(197, 203);
            ColourF pen =
                Paint::ToColourF(Colour32{static_cast<std::uint8_t>(i * 17), 50, 90, 255});
            ref.ColourBetween(a, b, radius, pen, 9.0f);
            canvas.ColourBetween(a, b, radius, pen, 9.0f);
        }
        // Fourteen lines with different pens are applied together, so a difference in stamp order
        // or spacing shows as well as one in clipping. The seed runs on between radii, giving each
        // its own positions.
        ref.ApplyMarkedPixelChanges();
        canvas.ApplyMarkedPixelChanges();
        ASSERT_EQ(texture->GetPixels(), ref.drawable_texture->GetPixels()) << "radius " << radius;
    }
}

}  // namespace

namespace {

// Kept across calls, painted pixels are written once per pen and tool; a new pen, a new tool
// or ForgetPainted paints them again.
TEST(BrushCanvasKeptMarks, APixelIsWrittenOncePerPenAndTool) {
    auto texture = Blank(300, 200);
    BrushCanvas canvas(texture, 300);
    canvas.SetToolKind(Kind::Brush);
    canvas.KeepPaintedAcrossCalls(true);
    const ColourF pen = Paint::ToColourF(kPen);
    canvas.MarkPixelsToColour({100, 100}, 10, pen);
    const auto first = canvas.ApplyMarkedPixelChanges();
    EXPECT_GT(first.pixelsWritten, 300);
    canvas.MarkPixelsToColour({100, 100}, 10, pen);
    // Without the kept marks the same stamp would be written in full again, even if no colour
    // changed.
    EXPECT_EQ(canvas.ApplyMarkedPixelChanges().pixelsWritten, 0) << "already painted";
    canvas.MarkPixelsToColour({104, 100}, 10, pen);
    const auto moved = canvas.ApplyMarkedPixelChanges();
    EXPECT_GT(moved.pixelsWritten, 0);
    // Moving 4 columns adds at most about 4 pixels in each of the 21 rows, some 84 in all, against
    // more than 300 for a full stamp.
    EXPECT_LT(moved.pixelsWritten, first.pixelsWritten / 3) << "only the new edge";

    const Colour32 other{9, 9, 9, 255};
    canvas.MarkPixelsToColour({100, 100}, 10, Paint::ToColourF(other));
    EXPECT_EQ(canvas.ApplyMarkedPixelChanges().pixelsWritten, first.pixelsWritten);
    EXPECT_EQ(texture->GetPixel(100, 100), other);

    // Someone else wrote the texture: after ForgetPainted the same pen paints again.
    texture->SetPixel(100, 100, kBackground);
    canvas.ForgetPainted();
    canvas.MarkPixelsToColour({100, 100}, 10, Paint::ToColourF(other));
    canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(texture->GetPixel(100, 100), other);

    // And a new tool does too.
    canvas.SetToolKind(Kind::Eraser);
    canvas.MarkPixelsToColour({100, 100}, 10, Paint::ToColourF(other));
    // The eraser lays down the same colour that is already there, so nothing changes to the eye.
    // The full count shows that the marks were dropped because the tool changed.
    EXPECT_EQ(canvas.ApplyMarkedPixelChanges().pixelsWritten, first.pixelsWritten);
}

}  // namespace
