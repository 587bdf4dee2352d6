// The zoomable board in the real picture activities, played through scripts with two fingers:
// a pinch zooms about the fingers and paints nothing, two fingers pan, a second finger after
// painting began is ignored, a double tap resets and paints nothing; strokes and taps at 2x
// and 4x land on the picture's own pixels and regions.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/GameSetup.h"
#include "content/art/Grains.h"
#include "content/pictures/Layers.h"
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "engine/ui/ZoomView.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/colour_by_number/NumberArrow.h"
#include "game/tap_colouring/GiveColourToFill.h"
#include "tests/reference/ReferenceCanvas.h"

namespace {

using eng::Vec2;
// One frame at 60 a second, so "frames 30" in a script is half a second of play.
constexpr float kDt = 1.0f / 60;
// Used both to turn y over in ScriptPoint and WorldAt and as the height given to the script
// player. The two must agree, or every touch lands at the wrong height.
constexpr int kScreenHeight = 720;

// One picture scene in a world of its own, with helpers that turn world positions into script
// points and back. The view pointer belongs to the world, so it is good only as long as this
// object lives.
struct Activity {
    eng::World world;
    eng::ZoomView* view = nullptr;

    explicit Activity(int scene) {
        // The game is set up before the scene is loaded, and one frame runs before the view is
        // looked up, so tests start from a scene that has already had a frame.
        Content::SetUpGame(world, {});
        world.LoadSceneNow(scene);
        world.Frame(kDt);
        view = world.FindSingle<eng::ZoomView>();
    }
    const eng::Camera& Camera() const { return *eng::Camera::Main(world); }
    // Script points count y from the top of the screen.
    Vec2 ScriptPoint(Vec2 worldPoint) const {
        // Screen y counts up from the bottom and script y down from the top: a screen y of 500
        // becomes 720 - 500 = 220. WorldAt undoes this with the same subtraction.
        const Vec2 s = Camera().WorldToScreenPoint(worldPoint);
        return {s.x, kScreenHeight - s.y};
    }
    Vec2 WorldAt(Vec2 scriptPoint) const {
        const eng::Vec3 w =
            Camera().ScreenToWorldPoint({scriptPoint.x, kScreenHeight - scriptPoint.y});
        return {w.x, w.y};
    }
    // The middle of the view's window in world units. Zooming moves the picture under the window,
    // so after a zoom this is the same place on screen but not the same place in the picture.
    Vec2 ViewCentre() const { return (view->viewMin + view->viewMax) * 0.5f; }
    void Play(const std::string& text) {
        eng::ScriptError error;
        const auto script = eng::ParseScript(text, "zoom", &error);
        // An ASSERT in a helper leaves only the helper. After a script that fails to parse, the
        // calling test still runs its later checks, so read the first failure.
        ASSERT_TRUE(script) << error.message;
        ASSERT_TRUE(eng::ScriptPlayer(world, kScreenHeight, {}).Run(*script));
    }
    // Something was painted or filled.
    bool Painted() const {
        // A scene with a paint canvas is answered by that canvas alone. Without one, both kinds of
        // fillable region are searched, and a single coloured region is enough.
        if (auto* canvas = world.FindSingle<Paint::Fill_Drawable>()) return canvas->ShowsPaint();
        for (auto* r : world.FindAll<Paint::GiveColourToFill>(true)) {
            if (r->IsColoured()) return true;
        }
        for (auto* r : world.FindAll<Paint::N_GiveColourToFill>(true)) {
            if (r->Coloured) return true;
        }
        return false;
    }
};

// Builds one script line, ending in a newline so that steps can be joined with +.
// Step("touchdown", {0, 640, 360}) gives "touchdown 0 640 360". The stream keeps six significant
// digits, so 640.12345 is written as 640.123.
std::string Step(const std::string& command, std::initializer_list<float> numbers) {
    std::ostringstream out;
    out << command;
    for (float n : numbers) out << ' ' << n;
    out << '\n';
    return out.str();
}

const int kPictureScenes[] = {Content::kTapColouringScene, Content::kBrushPaintingScene,
                              Content::kColourByNumberScene};

// Notes which picture point lies midway between the fingers, pinches, then checks that the same
// picture point is still under that midpoint. ToHome gives the point's place at 1x, and FromHome
// says where it is shown after the zoom.
TEST(ZoomBoard, APinchZoomsAboutTheFingersAndPaintsNothing) {
    for (int scene : kPictureScenes) {
        Activity a(scene);
        ASSERT_NE(a.view, nullptr) << "scene " << scene;
        // Off the centre on purpose of the check: a zoom about the view's centre would carry this
        // point from (0.5, 0.3) to (1.5, 0.9) away from it at 3x, and the position checks would
        // fail.
        const Vec2 c = a.ScriptPoint(a.ViewCentre() + Vec2{0.5f, 0.3f});
        const Vec2 home = a.view->ToHome(a.WorldAt(c));
        // The first four numbers are where the two fingers start, 80 pixels apart, and the next
        // four where they end, 240 apart. Both pairs share the midpoint c, so the gesture zooms
        // without panning.
        a.Play(Step("pinch", {c.x - 40, c.y, c.x + 40, c.y, c.x - 120, c.y, c.x + 120, c.y, 10}) +
               "frames 30\n");
        EXPECT_NEAR(a.view->Zoom(), 3, 0.01f) << "scene " << scene << ": spread 80 -> 240";
        const Vec2 shown = a.view->FromHome(home);
        EXPECT_NEAR(shown.x, a.WorldAt(c).x, 1e-3f) << "scene " << scene;
        EXPECT_NEAR(shown.y, a.WorldAt(c).y, 1e-3f) << "scene " << scene;
        EXPECT_FALSE(a.Painted()) << "scene " << scene;
    }
}

// The fingers end as far apart as they began, so the zoom must stay at 2 while the offset follows
// their midpoint. The start offset is read after the zoom, because zooming may change it too.
TEST(ZoomBoard, TwoFingersLandingWithinTheWindowPinchAndTwoFingersDragPan) {
    Activity a(Content::kTapColouringScene);
    a.view->ZoomAbout(2, a.ViewCentre());
    const Vec2 c = a.ScriptPoint(a.ViewCentre());
    const Vec2 before = a.view->Offset();
    // Finger 1 lands six frames (100 ms) after finger 0; both then move 100 pixels right.
    std::string script = Step("touchdown", {0, c.x - 50, c.y});
    script += "frames 5\n" + Step("touchdown", {1, c.x + 50, c.y});
    // Ten steps of 10 pixels make the 100. Finger 0 moves first in each step, so the spread falls
    // to 90 and returns to 100 when finger 1 follows; the small zoom this suggests must cancel out
    // by the end.
    for (int i = 1; i <= 10; ++i) {
        script += Step("touchmove", {0, c.x - 50 + 10.0f * i, c.y});
        script += Step("touchmove", {1, c.x + 50 + 10.0f * i, c.y});
    }
    script += Step("touchup", {0, c.x + 50, c.y}) + Step("touchup", {1, c.x + 150, c.y});
    a.Play(script + "frames 30\n");
    EXPECT_NEAR(a.view->Zoom(), 2, 1e-4f);
    // The offset is in world units as shown on screen: 100 pixels are divided by the camera's
    // pixels per unit and not by the zoom of 2 as well.
    EXPECT_NEAR(a.view->Offset().x - before.x, 100 / a.Camera().PixelsPerUnit(), 1e-3f);
    EXPECT_NEAR(a.view->Offset().y, before.y, 1e-4f);
    EXPECT_FALSE(a.Painted());
}

TEST(ZoomBoard, ASecondFingerAfterPaintingBeganIsIgnored) {
    struct Case {
        int scene;
        std::string firstFinger;  // what finger 0 does before finger 1 lands
    };
    // Used only to measure the centre point while the cases are built. The same c then serves both
    // scenes, so it has to lie on something that can be painted in each of them.
    Activity probe(Content::kBrushPaintingScene);
    const Vec2 c = probe.ScriptPoint(probe.ViewCentre());
    const Case cases[] = {
        // A stroke: the finger moves at once, so it paints at once.
        {Content::kBrushPaintingScene, Step("touchdown", {0, c.x, c.y}) +
                                           Step("touchmove", {0, c.x + 30, c.y}) +
                                           Step("touchmove", {0, c.x + 40, c.y})},
        // A fill: the finger rests until the pinch window has passed, then fills.
        {Content::kTapColouringScene, Step("touchdown", {0, c.x, c.y}) + "frames 15\n"},
    };
    for (const Case& k : cases) {
        Activity a(k.scene);
        // Finger 1 lands 100 pixels left and 100 down, then drags to 260 left. With finger 0
        // resting at c, the spread would go from about 141 to 279 pixels, so a gesture wrongly
        // taken for a pinch would clearly change the zoom.
        std::string script = k.firstFinger + Step("touchdown", {1, c.x - 100, c.y + 100});
        for (int i = 1; i <= 8; ++i)
            script += Step("touchmove", {1, c.x - 100 - 20.0f * i, c.y + 100});
        script += Step("touchup", {1, c.x - 260, c.y + 100}) + Step("touchup", {0, c.x + 40, c.y});
        a.Play(script + "frames 5\n");
        EXPECT_FLOAT_EQ(a.view->Zoom(), 1) << "scene " << k.scene;
        EXPECT_TRUE(a.Painted()) << "scene " << k.scene << ": the first finger painted";
    }
}

TEST(ZoomBoard, AQuickDoubleTapResetsAndPaintsNothing) {
    for (int scene : {Content::kTapColouringScene, Content::kBrushPaintingScene}) {
        Activity a(scene);
        a.view->ZoomAbout(2.5f, a.ViewCentre());
        a.world.Frame(kDt);
        const Vec2 p = a.ScriptPoint(a.ViewCentre());
        // Two taps three frames apart and 5 pixels from each other. The 30 frames afterwards
        // outlast the wait before a resting finger fills, so a tap that was merely held back would
        // have painted by the time of the check.
        a.Play(Step("touchdown", {0, p.x, p.y}) + Step("touchup", {0, p.x, p.y}) + "frames 3\n" +
               Step("touchdown", {0, p.x + 5, p.y}) + Step("touchup", {0, p.x + 5, p.y}) +
               "frames 30\n");
        EXPECT_FLOAT_EQ(a.view->Zoom(), 1) << "scene " << scene;
        EXPECT_FALSE(a.Painted()) << "scene " << scene;
    }
}

// The canvas's own rule for a 1x world position, with the canvas where it was built.
struct HomePlacement {
    // Taken while the board is at 1x. Once the view has zoomed, the board's own matrix and bounds
    // no longer describe the place that ToHome maps back to.
    eng::Affine2 worldToLocal;
    float boundsWidth = 0, scaleX = 1;
    Vec2 Pixel(Vec2 home) const {
        return PaintTest::ReferenceCanvas::WorldToPixelCoordinates(home, worldToLocal, 1024, 1024,
                                                                   boundsWidth, scaleX);
    }
};

// Draws a stroke on the zoomed board, then repeats it on a reference canvas at the points' 1x
// positions. The two textures must agree in every pixel, so an error in the zoom mapping shows up
// as paint in the wrong place.
TEST(ZoomBoard, AStrokeAtTwoAndFourTimesPaintsThePixelsUnderTheFinger) {
    for (float zoom : {2.0f, 4.0f}) {
        Activity a(Content::kBrushPaintingScene);
        auto* canvas = a.world.FindSingle<Paint::Fill_Drawable>();
        const eng::Object& board = canvas->Owner();
        // Must be read before ZoomAbout below, while the board still lies where it was built.
        const HomePlacement home{board.WorldMatrix().Inverse(),
                                 canvas->drawable_spriteRendere->WorldBounds().Size().x,
                                 board.LocalScale().x};
        // Zooming about a point off the centre shifts the picture as well as enlarging it, so a
        // mapping that handled only the scale would be caught.
        a.view->ZoomAbout(zoom, a.ViewCentre() + Vec2{0.7f, -0.4f});
        a.world.Frame(kDt);

        // Twelve points 7 pixels apart on one piece, as the piece lies now.
        std::vector<Vec2> points;
        const auto mask = eng::LayerMask::Of(Content::kDrawingLayer);
        const Vec2 c = a.ScriptPoint(a.ViewCentre());
        // Tries rows 9 pixels apart until one holds twelve samples in a run on a single collider.
        // Each row starts afresh, so a run never joins two rows, and the twelfth point ends both
        // loops.
        for (float y = c.y - 150; y < c.y + 150 && points.size() < 12; y += 9) {
            points.clear();
            const eng::Collider2D* on = nullptr;
            for (float x = c.x - 150; x < c.x + 150 && points.size() < 12; x += 7) {
                const auto* hit = eng::Physics2D::OverlapPoint(a.world, a.WorldAt({x, y}), mask);
                // A miss or a different collider ends the run. On a different collider the current
                // point is then added as the first of a new run.
                if (!hit || hit != on) points.clear();
                on = hit;
                if (hit) points.push_back({x, y});
            }
        }
        ASSERT_EQ(points.size(), 12u) << zoom << "x";
        // The pointer is brought to the first point before it is pressed, so the stroke does not
        // start from wherever the pointer was. The release repeats the last point and adds no new
        // position.
        std::string script =
            Step("move", {points[0].x, points[0].y}) + Step("down", {points[0].x, points[0].y});
        for (size_t i = 1; i < points.size(); ++i)
            script += Step("move", {points[i].x, points[i].y});
        a.Play(script + Step("up", {points.back().x, points.back().y}));

        PaintTest::ReferenceCanvas reference(std::make_shared<eng::Texture>(1024, 1024), 1024);
        // The grain goes in before any stroke, since the comparison below is exact and leaves no
        // room for a different paper texture.
        reference.CreatBGtex(Content::Art::CrayonGrain().get());
        Vec2 previous{0, 0};
        for (Vec2 p : points) {
            // Each point goes from script to world, from world to its 1x place, and from there to
            // a texture pixel. Pen width and colour come from the live canvas, so both strokes use
            // the same pen.
            reference.PenBrush(home.Pixel(a.view->ToHome(a.WorldAt(p))), previous,
                               canvas->Pen_Width, canvas->Pen_Colour);
        }
        EXPECT_TRUE(canvas->ShowsPaint()) << zoom << "x";
        // Compared with == inside EXPECT_TRUE, so a failure reports the zoom and not the contents
        // of two textures of 1024 by 1024 pixels.
        EXPECT_TRUE(canvas->drawable_texture->GetPixels() ==
                    reference.drawable_texture->GetPixels())
            << zoom << "x";
    }
}

TEST(ZoomBoard, ATapAtFourTimesFillsTheRegionUnderTheFinger) {
    Activity a(Content::kTapColouringScene);
    // A point of the picture and its region, found at 1x.
    const Vec2 home = a.ViewCentre() + Vec2{0.3f, 0.9f};
    // Looked up before the zoom, because the query finds what lies at a world position now, and at
    // 1x that is the picture's home position.
    const auto* expected = eng::Physics2D::OverlapPoint(a.world, home, eng::LayerMask::Of(0));
    ASSERT_NE(expected, nullptr);
    // Zooming about (1, 1) from the centre puts the chosen point, (0.3, 0.9) from it, at 1 + 4 *
    // -0.7 = -1.8 and 1 + 4 * -0.1 = 0.6. A tap handled as if at 1x would therefore look in
    // another place.
    a.view->ZoomAbout(4, a.ViewCentre() + Vec2{1, 1});
    a.world.Frame(kDt);
    const Vec2 finger = a.ScriptPoint(a.view->FromHome(home));
    a.Play(Step("touchdown", {0, finger.x, finger.y}) + Step("touchup", {0, finger.x, finger.y}) +
           "frames 30\n");
    int coloured = 0;
    for (auto* r : a.world.FindAll<Paint::GiveColourToFill>(true)) {
        coloured += r->IsColoured();
        // The collider and the fill component are separate parts of one object, so they are
        // matched by their owner's address. The count below also shows that no second region was
        // filled.
        if (&r->Owner() == &expected->Owner()) {
            EXPECT_TRUE(r->IsColoured());
        }
    }
    EXPECT_EQ(coloured, 1);
    EXPECT_FLOAT_EQ(a.view->Zoom(), 4);
}

TEST(ZoomBoard, NumbersGrowWithTheZoomUpToTwice) {
    Activity a(Content::kColourByNumberScene);
    const auto regions = a.world.FindAll<Paint::N_GiveColourToFill>();
    ASSERT_FALSE(regions.empty());
    const eng::Object& label = regions[0]->_TextObjTmp->Owner();
    // Growth is measured against this scale, so it has to be read before the first zoom.
    const float at1x = label.LossyScale().y;
    // Pairs of zoom and expected growth: the label keeps pace up to 2x and stays at twice its size
    // at 4x. The last pair goes back to 1x to show that no growth is left behind.
    for (auto [zoom, growth] : {std::pair{1.5f, 1.5f}, {2.0f, 2.0f}, {4.0f, 2.0f}, {1.0f, 1.0f}}) {
        // ZoomAbout multiplies the present zoom, so the wanted zoom is divided by it: going from
        // 1.5 to 2 passes 1.333, and from 4 to 1 passes 0.25.
        a.view->ZoomAbout(zoom / a.view->Zoom(), a.ViewCentre());
        a.world.Frame(kDt);
        EXPECT_NEAR(label.LossyScale().y / at1x, growth, 1e-4f) << zoom << "x";
    }
}

TEST(ZoomBoard, AnArrowAtTheEdgePointsToTheNearestPartOfThePickedNumberOutOfSight) {
    Activity a(Content::kColourByNumberScene);
    auto* arrows = a.world.FindSingle<Paint::NumberArrow>();
    auto* picker = a.world.FindSingle<Paint::N_CurrentPikedColor>();
    ASSERT_TRUE(arrows && arrows->arrow && picker);
    // Releasing the first colour button picks its number. The frame after it lets the arrow react
    // before it is checked.
    a.world.FindAll<Paint::N_Get_Colour>()[0]->OnPointerRelease();
    a.world.Frame(kDt);
    EXPECT_FALSE(arrows->arrow->ActiveSelf()) << "at 1x every part is in sight";

    // Zoomed into each corner in turn: where no part of the number shows, the arrow does.
    int shown = 0;
    // At 4x about a corner, the window shows the quarter of its width and height next to that
    // corner, which is a sixteenth of the area seen at 1x.
    const Vec2 corners[] = {a.view->viewMin,
                            a.view->viewMax,
                            {a.view->viewMin.x, a.view->viewMax.y},
                            {a.view->viewMax.x, a.view->viewMin.y}};
    for (Vec2 corner : corners) {
        // Without the reset, each zoom would multiply the one left by the corner before.
        a.view->Reset();
        a.view->ZoomAbout(4, corner);
        a.world.Frame(kDt);
        bool inSight = false;
        for (auto* r : a.world.FindAll<Paint::N_GiveColourToFill>()) {
            // Only uncoloured regions with the picked number count; the arrow has nothing to lead
            // to in the others.
            if (r->Colour_No != picker->_Picked_C_No || r->Coloured) continue;
            const eng::Bounds b = r->Owner().GetComponent<eng::SpriteRenderer>()->WorldBounds();
            // A region is in sight when its bounding box overlaps the window. The comparisons are
            // strict, so a box that only touches the edge counts as out of sight.
            inSight = inSight || (b.max.x > a.view->viewMin.x && b.min.x < a.view->viewMax.x &&
                                  b.max.y > a.view->viewMin.y && b.min.y < a.view->viewMax.y);
        }
        EXPECT_EQ(arrows->arrow->ActiveSelf(), !inSight);
        if (inSight) continue;
        ++shown;
        const Vec2 at{arrows->arrow->Position().x, arrows->arrow->Position().y};
        const Vec2 target =
            arrows->Target()->Owner().GetComponent<eng::SpriteRenderer>()->WorldBounds().Center();
        const Vec2 toTarget = target - a.ViewCentre(), toArrow = at - a.ViewCentre();
        // A positive dot product means the arrow sits less than 90 degrees away from the target's
        // direction, seen from the centre.
        EXPECT_GT(toTarget.x * toArrow.x + toTarget.y * toArrow.y, 0) << "points the right way";
        const float r = arrows->arrow->LocalRotation() * 3.14159265f / 180;
        // The cross product of the arrow's direction and the way to the target, zero when they are
        // in line. For a target straight up at (0, 3), a rotation of 90 degrees gives 0 * 3 - 1 *
        // 0 = 0. The tolerance grows with the distance, which allows about a thousandth of a
        // radian at any range.
        EXPECT_NEAR(std::cos(r) * toTarget.y - std::sin(r) * toTarget.x, 0,
                    1e-3f * std::hypot(toTarget.x, toTarget.y));
        const bool onEdge = std::fabs(at.x - a.view->viewMin.x) < 0.5f ||
                            std::fabs(at.x - a.view->viewMax.x) < 0.5f ||
                            std::fabs(at.y - a.view->viewMin.y) < 0.5f ||
                            std::fabs(at.y - a.view->viewMax.y) < 0.5f;
        EXPECT_TRUE(onEdge) << at.x << "," << at.y;
    }
    // The arrow's place and angle are checked only for corners that hide the number, so at least
    // one must do so or those checks never ran.
    EXPECT_GT(shown, 0) << "some corner hides every part of the number";
    a.view->Reset();
    a.world.Frame(kDt);
    EXPECT_FALSE(arrows->arrow->ActiveSelf());
}

}  // namespace
