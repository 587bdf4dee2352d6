// The free canvas: its lines, stamps, element numbers with clipped columns, pixel conversion,
// tool pixels, the painting routine's strokes and trail, and identity with the plain
// reference over recorded presses.

#include "game/free_painting/F_Drawable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/free_painting/MouseTracker.h"
#include "tests/reference/FreeStrokes.h"
#include "tests/reference/RecordedStrokes.h"
#include "tests/reference/ReferenceFreeCanvas.h"
#include "tests/support/FreeCanvasWorld.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;
using Pixels = std::set<std::pair<int, int>>;
using GameWorld = testsupport::FreeCanvasWorld<F_Drawable, MouseTracker>;
using ReferenceWorld =
    testsupport::FreeCanvasWorld<PaintTest::ReferenceFreeCanvas, PaintTest::ReferenceTrail>;

// Opaque, so Painted() sees each pixel it lands on, and with three different channels, so a
// swapped channel would show.
constexpr Colour32 kPen{200, 100, 50, 255};

// A pixel counts as painted when its alpha is not 0, whatever its colour. Transparent pixels
// written to the canvas are therefore invisible to every test that compares these sets.
Pixels Painted(const eng::Texture& t) {
    Pixels out;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            if (t.GetPixel(x, y).a != 0) out.insert({x, y});
        }
    }
    return out;
}

// Every pixel is the same, so stretching the texture over the canvas cannot change a value and a
// test may read any pixel without working out which part of the source it came from.
eng::TexturePtr Uniform(Colour32 c, int w = 64, int h = 64) {
    auto t = std::make_shared<eng::Texture>(w, h, c);
    t->SetName("uniform");
    return t;
}

// The game's canvas in its world, painting with the brush rule by default.
struct FreeCanvas : ::testing::Test {
    GameWorld w;
    F_Drawable& canvas = *w.canvas;
    void SetUp() override {
        canvas._CurrentUsedType = Kind::Brush;
        canvas.Pen_Colour = kPen;
    }
    // Marks are read back only after being applied, so a test can make several marks and then look
    // at their joint result once.
    Pixels Apply() {
        canvas.ApplyMarkedPixelChanges();
        return Painted(*canvas.drawable_texture);
    }
    // Input reaches the world without the canvas or the tracker running (their hooks are off
    // for the frame), so the test alone decides the trail.
    void Quietly(const std::function<void(eng::Input&)>& queue) {
        // The frame is still needed with the hooks off: it turns the queued event into the pointer
        // state that the painting routine reads afterwards.
        canvas.SetEnabled(false);
        w.trail->SetEnabled(false);
        queue(w.world.GetInput());
        w.Frame();
        // Only the canvas is switched on again. The tracker stays off after the first call, so
        // from then on the trail holds just what AddTrailPoint puts there.
        canvas.SetEnabled(true);
    }
    std::deque<eng::Vec3>& Trail() { return MouseTracker::Instance()->checkpoints; }
    // Takes canvas pixels and stores the matching world point, at the same depth of 99 that the
    // tracker gives its own points.
    void AddTrailPoint(float px, float py) {
        const Vec2 p = w.WorldAt(px, py);
        Trail().push_back({p.x, p.y, 99});
    }
};

// The numbers hang together: 950 x 750 pixels are 712500 elements, and at 100 pixels a unit they
// span the collider's 9.5 x 7.5 units.
TEST_F(FreeCanvas, StartsBlankWithTheCanvasSpriteAndItsCollider) {
    EXPECT_EQ(canvas.drawable_texture->Width(), 950);
    EXPECT_EQ(canvas.drawable_texture->Height(), 750);
    EXPECT_EQ(canvas.RowStride(), 950);
    EXPECT_EQ(canvas._TotalPixel_Color.size(), 712500u);
    EXPECT_TRUE(Painted(*canvas.drawable_texture).empty());
    EXPECT_EQ(canvas.drawable_spriteRendere->sprite->texture, canvas.drawable_texture);
    EXPECT_EQ(F_Drawable::drawable, &canvas);
    auto* box = canvas.Owner().GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), (Vec2{9.5f, 7.5f}));
}

// Radius 0 makes each stamp a single pixel, so the painted set shows the stamp centres. From x =
// 100 they fall at 99, 108 and 117; a line ending at 109 stops after 108 because 117 lies beyond
// it, and one ending at 105 keeps only the first.
TEST_F(FreeCanvas, LinesStampNinePixelsApartOnePixelBeforeTheirStart) {
    const struct {
        Vec2 end;
        Pixels stamps;
    } cases[] = {
        {{118, 100}, {{99, 100}, {108, 100}, {117, 100}}},
        {{109, 100}, {{99, 100}, {108, 100}}},
        {{105, 100}, {{99, 100}}},
    };
    for (const auto& c : cases) {
        // Each case needs its own world, since stamps stay on a canvas and would add to the next
        // expected set.
        GameWorld fresh;
        fresh.canvas->_CurrentUsedType = Kind::Brush;
        fresh.canvas->ColourBetween({100, 100}, c.end, 0, kPen);
        fresh.canvas->ApplyMarkedPixelChanges();
        EXPECT_EQ(Painted(*fresh.canvas->drawable_texture), c.stamps) << c.end.x;
    }
    // The exception to the one-pixel offset: with no direction to step back along, the stamp falls
    // on the start itself, at 300 and not 299.
    canvas.ColourBetween({300, 200}, {300, 200}, 0, kPen);
    EXPECT_EQ(Apply(), (Pixels{{300, 200}})) << "length 0: one stamp at its start";
    EXPECT_EQ(canvas.drawable_texture->GetPixel(300, 200), kPen);
}

TEST_F(FreeCanvas, StampsOfRadiusZeroOneAndThree) {
    canvas.MarkPixelsToColour({500, 500}, 0, ToColourF(kPen));
    EXPECT_EQ(Apply(), (Pixels{{500, 500}}));
    GameWorld one;
    one.canvas->_CurrentUsedType = Kind::Brush;
    one.canvas->MarkPixelsToColour({500, 500}, 1, ToColourF(kPen));
    one.canvas->ApplyMarkedPixelChanges();
    // The shape is not symmetric, and that is what is pinned: column 499 gets three rows, column
    // 500 two and column 501 one, so (500, 501) stays bare. A tidier circle test in the stamp
    // would fail here.
    EXPECT_EQ(Painted(*one.canvas->drawable_texture),
              (Pixels{{499, 499}, {499, 500}, {499, 501}, {500, 499}, {500, 500}, {501, 500}}));
    GameWorld three;
    three.canvas->_CurrentUsedType = Kind::Brush;
    three.canvas->MarkPixelsToColour({500, 500}, 3, ToColourF(kPen));
    three.canvas->ApplyMarkedPixelChanges();
    EXPECT_EQ(Painted(*three.canvas->drawable_texture).size(), 38u);
    // Radius -1 paints nothing at all, not even the centre pixel that radius 0 gives.
    GameWorld negative;
    negative.canvas->_CurrentUsedType = Kind::Brush;
    negative.canvas->ColourBetween({400, 400}, {400, 400}, -1, kPen);
    negative.canvas->ApplyMarkedPixelChanges();
    EXPECT_TRUE(Painted(*negative.canvas->drawable_texture).empty());
}

// Columns outside the canvas are clipped: nothing lands on the neighbouring row.
TEST_F(FreeCanvas, ElementNumbersWithClippedColumns) {
    // With the element number x + y * 950, an unclipped (950, 10) would be 10450, which is pixel
    // (0, 11), and (-1, 1) would be 949, the last pixel of row 0. (0, 750) would be 712500, one
    // past the end, and (-1, 0) would be -1.
    const struct {
        int x, y;
        bool painted;
    } cases[] = {{949, 749, true}, {0, 750, false}, {-1, 0, false},
                 {950, 10, false}, {-1, 1, false},  {0, 0, true}};
    for (const auto& c : cases) {
        GameWorld fresh;
        fresh.canvas->_CurrentUsedType = Kind::Eraser;
        fresh.canvas->MarkPixelToChange(c.x, c.y, ToColourF(kPen));
        fresh.canvas->ApplyMarkedPixelChanges();
        const Pixels painted = Painted(*fresh.canvas->drawable_texture);
        const Pixels expected = c.painted ? Pixels{{c.x, c.y}} : Pixels{};
        EXPECT_EQ(painted, expected) << c.x << ", " << c.y;
    }
    // A stamp at the right edge leaves no sliver on the left edge one row up, nor the reverse.
    canvas.MarkPixelsToColour({945, 300}, 20, ToColourF(kPen));
    canvas.MarkPixelsToColour({4, 500}, 20, ToColourF(kPen));
    const Pixels painted = Apply();
    EXPECT_TRUE(painted.count({949, 300}));
    EXPECT_TRUE(painted.count({0, 500}));
    // The bounds allow one row more than the radius on either side. A wrapped column would fail
    // both halves: (950, 300) would come out as (0, 301), and (-1, 500) as (949, 499), each on the
    // side where the other stamp's rows are expected.
    for (auto [x, y] : painted) {
        EXPECT_TRUE((x >= 900 && y >= 279 && y <= 321) || (x <= 30 && y >= 479 && y <= 521))
            << x << ", " << y;
    }
}

// At 100 pixels a unit around the centre (475, 375), eighths of a unit give exact halves in
// binary, so these are true ties. 487.5 goes up to 488 while 512.5 goes down to 512, which
// rounding halves up would not do.
TEST_F(FreeCanvas, PixelConversionUsesOneScaleAndRoundsHalvesToEven) {
    EXPECT_EQ(canvas.WorldToPixelCoordinates({0, 0}), (Vec2{475, 375}));
    EXPECT_EQ(canvas.WorldToPixelCoordinates({0.125f, -0.125f}), (Vec2{488, 362}));  // 487.5, 362.5
    EXPECT_EQ(canvas.WorldToPixelCoordinates({0.375f, 0.375f}), (Vec2{512, 412}));   // 512.5, 412.5
    // One pixel per world unit keeps the ties 475.5, 476.5 and -0.5 exact.
    BrushCanvas::Placement place{eng::Affine2{}, 950, 750, 950, 1};
    // 475 + 0.5 goes up to 476 and 475 + 1.5 goes down to 476, both to the even neighbour; 475 -
    // 475.5 is -0.5 and goes to 0, not -1.
    const struct {
        float world, pixel;
    } ties[] = {{0.5f, 476}, {1.5f, 476}, {-475.5f, 0}};
    for (const auto& t : ties) {
        EXPECT_EQ(BrushCanvas::WorldToPixelCoordinates({t.world, 0}, place).x, t.pixel) << t.world;
    }
    // A scaled canvas: the x scale serves both axes, through the bounding box's width.
    canvas.Owner().SetLocalScale({0.5f, 2, 1});
    // Under this scale world (1, 1) is local (2, 0.5). The box is 9.5 * 0.5 = 4.75 wide, and 950 /
    // 4.75 * 0.5 gives 100 pixels a local unit, hence 475 + 200 and 375 + 50.
    EXPECT_EQ(canvas.WorldToPixelCoordinates({1, 1}), (Vec2{675, 425}));
}

// Three marks made under three tool textures are applied together and still differ, so a mark's
// colour is settled when it is made, not when it is applied. The crayon multiplies pen by grain,
// 200 * 128 / 255 giving 100, while the pattern ignores the pen.
TEST_F(FreeCanvas, CrayonShadesTheGrainAndPatternCopiesItsPixel) {
    canvas._CurrentUsedType = Kind::Crayon;
    canvas.TextureCreat(Uniform({128, 128, 128, 128}));
    canvas.MarkPixelToChange(300, 200, ToColourF(kPen));
    canvas.TextureCreat(Uniform({0, 0, 0, 0}));
    canvas.MarkPixelToChange(301, 200, ToColourF(kPen));
    canvas._CurrentUsedType = Kind::Pattern;
    canvas.TextureCreat(Uniform({9, 8, 7, 6}));
    canvas.MarkPixelToChange(302, 200, ToColourF(Colour32{1, 2, 3, 255}));
    canvas.ApplyMarkedPixelChanges();
    const eng::Texture& t = *canvas.drawable_texture;
    EXPECT_EQ(t.GetPixel(300, 200), (Colour32{100, 50, 25, 128}));
    EXPECT_EQ(t.GetPixel(301, 200), (Colour32{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixel(302, 200), (Colour32{9, 8, 7, 6}));
}

TEST_F(FreeCanvas, ToolTexturesOfAnySizeAreStretchedOverTheCanvas) {
    // With the paper as its renderer, TextureCreat also fills in that material. It receives the
    // tool at its own size with a 5 x 5 tiling, not the copy stretched over the canvas.
    canvas.CamSpriteRend = w.paper;
    std::vector<Colour32> four = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                  {255, 255, 0, 128}};
    auto tiny = std::make_shared<eng::Texture>(2, 2, four);
    canvas.TextureCreat(tiny);
    ASSERT_EQ(canvas._patternTexPixel.size(), 712500u);
    auto at = [&](int x, int y) { return canvas._patternTexPixel[x + y * 950]; };
    // Samples sit about 10 pixels from the corners, well inside one source pixel each, so blending
    // between neighbours cannot reach them. four[2] at y = 740 shows that the source's second row
    // lands at the high y.
    EXPECT_EQ(at(10, 10), four[0]);
    EXPECT_EQ(at(940, 10), four[1]);
    EXPECT_EQ(at(10, 740), four[2]);
    EXPECT_EQ(at(940, 740), four[3]);
    const eng::Material& m = *w.paper->material();
    EXPECT_EQ(m.GetTexture("_BaseTex"), tiny);
    EXPECT_EQ(m.GetVector("_Tiling"), (eng::Vec4{5, 5, 0, 0}));

    // Wider than the canvas in one direction and far smaller in the other, so the stretch must
    // shrink and enlarge at once.
    auto odd = std::make_shared<eng::Texture>(3001, 7, Colour32{1, 2, 3, 4});
    canvas.TextureCreat(odd);
    EXPECT_EQ(canvas._patternTexPixel.size(), 712500u);
    EXPECT_EQ(canvas._patternTexPixel[123456], (Colour32{1, 2, 3, 4}));
}

TEST_F(FreeCanvas, AnAbsentTextureGivesTransparentPixelsAndOneWarningNamingTheSwatch) {
    canvas._CurrentUsedType = Kind::Pattern;
    // An opaque pattern goes in first, so that the absent one has to replace its pixels; merely
    // leaving them alone would paint 9, 9, 9.
    canvas.TextureCreat(Uniform({9, 9, 9, 255}));
    eng::LogCapture log;
    canvas.TextureCreat(nullptr, "Pattern_Content3");
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("Pattern_Content3"));
    EXPECT_EQ(canvas._patternTexPixel, std::vector<Colour32>(712500, Colour32{0, 0, 0, 0}));
    canvas.MarkPixelsToColour({400, 400}, 5, ToColourF(kPen));
    EXPECT_TRUE(Apply().empty()) << "transparent pattern pixels";
}

TEST_F(FreeCanvas, CrayonBeforeAnyGrainPaintsThePlainPenColour) {
    canvas._CurrentUsedType = Kind::Crayon;
    // Never having had a texture is not the same as having been given an absent one: here the
    // pixel list is empty and the crayon falls back to the pen, whereas an absent texture fills
    // the list with transparent pixels.
    EXPECT_TRUE(canvas._patternTexPixel.empty());
    canvas.ColourBetween({400, 400}, {400, 400}, 3, kPen);
    Apply();
    EXPECT_EQ(canvas.drawable_texture->GetPixel(400, 400), kPen);
}

// ---- The painting routine ----

TEST_F(FreeCanvas, ATrailPointFourUnitsAwayIsRemovedInTheRunThatPaintsIt) {
    Quietly([&](eng::Input& in) { in.PointerDown(w.ScreenAt(575, 375)); });
    // One run covers nine tenths of the gap: -3 + 0.9 * 4 = 0.6 and 0.9 * 99 = 89.1. The 0.4 left
    // across the canvas is near enough to drop the point, and the 9.9 still left in depth does not
    // hold it back.
    w.brush->SetPosition({-3, 0, 0});
    AddTrailPoint(575, 375);  // world (1, 0): 4 units from the brush
    canvas.RunPaintingRoutine();
    EXPECT_TRUE(Trail().empty());
    EXPECT_NEAR(w.brush->Position().x, 0.6f, 1e-5f);
    EXPECT_NEAR(w.brush->Position().z, 89.1f, 1e-4f) << "the depth heads for 99";
    EXPECT_TRUE(Painted(*canvas.drawable_texture).count({575, 375}));
}

TEST_F(FreeCanvas, ATrailPointSixUnitsAwayNeedsASecondRunThatStampsItAgain) {
    Quietly([&](eng::Input& in) { in.PointerDown(w.ScreenAt(575, 375)); });
    // The gap is now 6 units, so nine tenths of it leave 0.6 and the point is kept. The second run
    // shrinks that to 0.06 and drops it.
    w.brush->SetPosition({-5, 0, 0});
    AddTrailPoint(575, 375);
    canvas.RunPaintingRoutine();
    ASSERT_EQ(Trail().size(), 1u);
    const auto afterFirst = canvas.drawable_texture->GetPixels();
    EXPECT_TRUE(Painted(*canvas.drawable_texture).count({575, 375}));
    // The point is still first in the trail, so this run draws from the last end to the same
    // pixel. That zero-length line is a single stamp, and the opaque brush puts the same bytes
    // there again.
    canvas.RunPaintingRoutine();
    EXPECT_TRUE(Trail().empty());
    EXPECT_TRUE(canvas.LastRun().drew) << "the zero-length line at its pixel";
    EXPECT_EQ(canvas.startPoint, (Vec2{575, 375}));
    EXPECT_EQ(canvas.drawable_texture->GetPixels(), afterFirst) << "the same stamp again";
}

TEST_F(FreeCanvas, AStrokeEndingOnPixelZeroZeroMakesTheNextAttemptStartAnew) {
    Quietly([&](eng::Input& in) { in.PointerDown(w.ScreenAt(0, 0)); });
    // This is the world position of pixel (0, 0), so the brush has no way to go across the canvas
    // and the point goes in one run.
    w.brush->SetPosition({-4.75f, -3.75f, 0});
    AddTrailPoint(0, 0);
    canvas.RunPaintingRoutine();
    // An end point of (0, 0) also means that no stroke is under way, so a stroke that really ends
    // there cannot be told from none. The next run therefore starts at the pointer, (100, 100),
    // and draws to (120, 100).
    EXPECT_EQ(canvas.endPoint, (Vec2{0, 0}));
    EXPECT_TRUE(Painted(*canvas.drawable_texture).count({0, 0}));
    Quietly([&](eng::Input& in) { in.PointerMove(w.ScreenAt(100, 100)); });
    AddTrailPoint(120, 100);
    canvas.RunPaintingRoutine();
    EXPECT_EQ(canvas.endPoint, (Vec2{120, 100}));
    const Pixels painted = Painted(*canvas.drawable_texture);
    EXPECT_TRUE(painted.count({100, 100})) << "the new stroke starts under the pointer";
    EXPECT_FALSE(painted.count({50, 50})) << "not from (0, 0)";
}

TEST_F(FreeCanvas, APressBeginningOutsideTheDrawingAreaPaintsNothingUntilRelease) {
    canvas.Pen_Width = 10;
    w.world.GetInput().PointerDown({100, 100});  // left of the canvas
    for (int f = 0; f < 5; ++f) w.Frame();
    // The pointer crosses the canvas from x = 350 to 870 with the button still held. Where the
    // press began decides, so entering the drawing area does not lift the block.
    for (float x = 350; x < 900; x += 40) {
        w.world.GetInput().PointerMove({x, 360});
        w.Frame();
    }
    EXPECT_TRUE(canvas.no_drawing_on_current_drag);
    EXPECT_FALSE(Trail().empty()) << "the trail keeps growing while blocked";
    EXPECT_TRUE(Painted(*canvas.drawable_texture).empty());
    // The release does two things at once: it lifts the block for the next press and throws away
    // the trail gathered meanwhile, which would otherwise be painted later.
    w.world.GetInput().PointerUp({900, 360});
    w.Frame();
    EXPECT_FALSE(canvas.no_drawing_on_current_drag);
    EXPECT_TRUE(Trail().empty());
}

TEST_F(FreeCanvas, ReleaseClearsTheTrailAndTheBrushStopsWhereItIs) {
    Quietly([&](eng::Input& in) { in.PointerDown(w.ScreenAt(100, 100)); });
    // The brush already stands at pixel (100, 100), so the first run uses up that point alone and
    // two are left waiting.
    w.brush->SetPosition({-3.75f, -2.75f, 0});
    AddTrailPoint(100, 100);
    AddTrailPoint(600, 600);
    AddTrailPoint(800, 200);
    canvas.RunPaintingRoutine();
    EXPECT_EQ(Trail().size(), 2u);
    // With the canvas off during this frame, the release is known to the input but not yet
    // handled, so the clearing can be credited to the explicit run below.
    Quietly([&](eng::Input& in) { in.PointerUp(w.ScreenAt(100, 100)); });
    const eng::Vec3 stopped = w.brush->Position();
    canvas.RunPaintingRoutine();
    EXPECT_TRUE(Trail().empty());
    EXPECT_EQ(canvas.endPoint, (Vec2{0, 0}));
    EXPECT_EQ(w.brush->Position(), stopped);
    const Pixels painted = Painted(*canvas.drawable_texture);
    EXPECT_FALSE(painted.count({600, 600}));
    EXPECT_FALSE(painted.count({800, 200}));
    EXPECT_FALSE(canvas.LastRun().wroteBack) << "idle: nothing written";
}

// With no press and no trail the routine must not write the texture back. Either the texture has
// no change pending, or the run itself wrote no pixels.
TEST_F(FreeCanvas, AnIdleRunTouchesNothing) {
    canvas.RunPaintingRoutine();
    EXPECT_FALSE(canvas.LastRun().wroteBack);
    EXPECT_TRUE(canvas.drawable_texture->PendingChange().Empty() ||
                canvas.LastRun().call.pixelsWritten == 0);
}

// ---- Identity with the plain canvas over recorded presses ----

struct IdentityCase {
    // An index into AllFreeRecordings(); the radius below becomes the canvas's Pen_Width.
    int recording;
    int radius;
    Kind kind;
};

std::string CaseName(const testing::TestParamInfo<IdentityCase>& info) {
    // Indexed by the enum's integer value, so the order must follow ColourObjType and a new kind
    // needs its entry here. The result, such as a recording's name followed by _r8_Brush, must be
    // unique within the suite and hold only letters, digits and underscores, as the test library
    // requires.
    const char* kinds[] = {"Crayon", "Pencil", "Glitter", "Brush", "Pattern", "Eraser"};
    return PaintTest::AllFreeRecordings()[info.param.recording].name + "_r" +
           std::to_string(info.param.radius) + "_" + kinds[int(info.param.kind)];
}

class FreeCanvasIdentity : public testing::TestWithParam<IdentityCase> {};

// Plays one recording into two separate worlds that are set up alike, then compares the canvases
// pixel by pixel and the brushes' final positions. The tool is shared by both and is held here
// until the test ends, since the reference gets only a raw pointer.
TEST_P(FreeCanvasIdentity, SameBytesAsThePlainCanvas) {
    const IdentityCase c = GetParam();
    const auto recording = PaintTest::AllFreeRecordings()[c.recording];
    // A tool texture of another size than the canvas, so both resample it.
    auto tool = c.kind == Kind::Pattern ? PaintTest::MakePattern(512) : PaintTest::MakeGrain(700);
    const Colour32 pen = c.kind == Kind::Pattern ? Colour32{255, 255, 255, 255} : kPen;

    ReferenceWorld ref;
    ref.canvas->Pen_Width = c.radius;
    ref.canvas->Pen_Colour = pen;
    ref.canvas->_CurrentUsedType = c.kind;
    ref.canvas->TextureCreat(tool.get());
    PaintTest::PlayRecording(ref, recording);

    GameWorld game;
    game.canvas->Pen_Width = c.radius;
    game.canvas->Pen_Colour = pen;
    game.canvas->_CurrentUsedType = c.kind;
    game.canvas->TextureCreat(tool);
    PaintTest::PlayRecording(game, recording);

    const auto expected = ref.canvas->drawable_texture->GetPixels();
    const auto actual = game.canvas->drawable_texture->GetPixels();
    ASSERT_EQ(actual.size(), expected.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        // Counts every difference but keeps the index of the first, because differ++ yields 0 only
        // once. The message turns the index into a pixel: 951 is (1, 1).
        if (!(actual[i] == expected[i]) && differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0u) << "first at pixel (" << first % 950 << ", " << first / 950 << ")";
    // Compared for equality, with no tolerance, so the game's brush has to end where the
    // reference's does to the last bit.
    EXPECT_EQ(game.brush->Position(), ref.brush->Position());

    // Not a vacuous match: the presses painted (glitter paints nothing on this canvas), and
    // reached the edges they were meant to.
    const Pixels painted = Painted(*ref.canvas->drawable_texture);
    if (c.kind == Kind::Glitter) {
        EXPECT_TRUE(painted.empty());
        return;
    }
    EXPECT_GT(painted.size(), 3000u);
    if (recording.name == "FastSwipe") {
        EXPECT_TRUE(painted.count({0, 0}));
        auto any = [&](auto&& pred) { return std::any_of(painted.begin(), painted.end(), pred); };
        EXPECT_TRUE(any([](auto p) { return p.first == 949; }));
        EXPECT_TRUE(any([](auto p) { return p.first == 0; }));
        EXPECT_TRUE(any([](auto p) { return p.second == 749; }));
        EXPECT_TRUE(any([](auto p) { return p.second == 0; }));
    }
}

// Three recordings, three radii and four kinds give 36 cases. Pencil and glitter add one each,
// both on recording 1, making 38.
std::vector<IdentityCase> AllCases() {
    std::vector<IdentityCase> out;
    for (int rec = 0; rec < 3; ++rec) {
        for (int radius : {8, 20, 25}) {
            for (Kind k : {Kind::Crayon, Kind::Brush, Kind::Pattern, Kind::Eraser}) {
                out.push_back({rec, radius, k});
            }
        }
    }
    out.push_back({1, 8, Kind::Pencile});
    out.push_back({1, 20, Kind::Glitter});
    return out;
}

INSTANTIATE_TEST_SUITE_P(RecordedPresses, FreeCanvasIdentity, testing::ValuesIn(AllCases()),
                         CaseName);

}  // namespace
}  // namespace Paint
