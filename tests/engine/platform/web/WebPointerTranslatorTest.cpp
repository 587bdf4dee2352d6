/*
 * Feeds browser-style pointer, key, wheel and focus events to a WebPointerTranslator and checks
 * what the game then reads from Input. An event goes into the translator, input.BeginFrame() opens
 * the frame that shows it, and the assertions read that frame. The finger numbering and the
 * position and contact-width conversions belong to the translator itself, so they are checked
 * without a new frame.
 */
#include "engine/platform/web/WebPointerTranslator.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// An 844 x 390 CSS-pixel page on a phone with three pixels to a CSS pixel.
constexpr CanvasScale kPhone{844, 390, 2532, 1170};

class WebPointerTranslatorTest : public testing::Test {
protected:
    // The scale is set before any event, since positions and contact widths are converted with it:
    // 2532 / 844 = 3 device pixels to a CSS pixel.
    WebPointerTranslatorTest() { translator.SetScale(kPhone); }
    // Sends a finger, not a mouse, with button 0 and no contact width given; tests that need a
    // mouse or a width call Pointer directly.
    void Touch(PointerPhase phase, int id, float x, float y) {
        translator.Pointer(phase, id, false, 0, x, y, input);
    }
    WebPointerTranslator translator;
    Input input;
};

// Results are pixel centres with y flipped. For the middle, 422 * 3 = 1266 gives x 1266.5, and 195
// * 3 = 585 gives y 1170 - 585.5 = 584.5. Positions outside are held to the outermost pixel's
// centre, so x -5 becomes 0.5.
TEST_F(WebPointerTranslatorTest, CssPositionsBecomeBottomUpPixelsAtTheDevicePixelRatio) {
    const struct {
        float x, y;
        Vec2 expected;
    } kCases[] = {
        {0, 0, {0.5f, 1169.5f}},           // top-left corner
        {843.9f, 389.9f, {2531.5f, 0.5f}},  // bottom-right corner
        {422, 195, {1266.5f, 584.5f}},      // the middle
        {-5, 500, {0.5f, 0.5f}},            // outside the canvas: its edge
    };
    for (const auto& c : kCases) {
        const Vec2 p = translator.ToScreen(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST_F(WebPointerTranslatorTest, TheFirstFingerDrivesThePointerAndASecondDrivesNothing) {
    Touch(PointerPhase::Down, 7, 100, 100);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    const Vec2 start = input.MousePosition();

    // The ids 7 and 9 are the browser's; TouchNumber maps them to small numbers counted from 0, so
    // the second finger gets 1.
    Touch(PointerPhase::Down, 9, 700, 300);  // a second finger lands and moves
    Touch(PointerPhase::Move, 9, 600, 250);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), start) << "the second finger moves nothing";
    EXPECT_EQ(translator.TouchNumber(9), 1);

    // Lifting the second finger must not end the press, which lasts until finger 7 itself goes up.
    Touch(PointerPhase::Up, 9, 600, 250);
    Touch(PointerPhase::Move, 7, 200, 100);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), translator.ToScreen(200, 100));

    Touch(PointerPhase::Up, 7, 200, 100);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(translator.TouchNumber(7), -1);
}

TEST_F(WebPointerTranslatorTest, ACancelledDrivingFingerCancelsThePressInsteadOfReleasingIt) {
    Touch(PointerPhase::Down, 3, 10, 10);
    input.BeginFrame();
    Touch(PointerPhase::Cancel, 3, 10, 10);
    // The cancel has already taken the finger's number away, so this late move must not start a
    // new press.
    Touch(PointerPhase::Move, 3, 50, 50);  // nothing more from that finger
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.PressCanceled());
    EXPECT_EQ(translator.TouchNumber(3), -1);
}

TEST_F(WebPointerTranslatorTest, OnlyTheMainMouseButtonPresses) {
    translator.Pointer(PointerPhase::Down, 1, true, 2, 10, 10, input);  // right button
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    // Down and Move arrive before one BeginFrame, so that single frame shows both the press and
    // the last position, (60.5, 1139.5).
    translator.Pointer(PointerPhase::Down, 1, true, 0, 10, 10, input);
    translator.Pointer(PointerPhase::Move, 1, true, 0, 20, 10, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.PointerIsTouch());
    EXPECT_EQ(input.MousePosition(), translator.ToScreen(20, 10));
    translator.Pointer(PointerPhase::Up, 1, true, 0, 20, 10, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(WebPointerTranslatorTest, EscapeAndTheBrowsersBackAreTheBackKey) {
    translator.Key(true, "Escape", input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(kKeyBack));
    translator.Key(false, "Escape", input);
    // An unmapped key sent in the same frame must not disturb the release of the back key.
    translator.Key(true, "Shift", input);  // not a key of the game
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(kKeyBack));
    translator.Back(input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(kKeyBack)) << "back is a whole press in one frame";
    EXPECT_EQ(KeyCodeForWebKey("a"), 'a');
    // Zero means that the browser's key name has no key code here.
    EXPECT_EQ(KeyCodeForWebKey("ArrowLeft"), 0);
}

TEST_F(WebPointerTranslatorTest, HidingThePageEndsEveryPress) {
    Touch(PointerPhase::Down, 4, 10, 10);
    Touch(PointerPhase::Down, 5, 20, 10);
    input.BeginFrame();
    // No Up or Cancel comes for either finger, so FocusLost alone has to end the press and forget
    // both numbers.
    translator.FocusLost(input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(translator.TouchNumber(4), -1);
    EXPECT_EQ(translator.TouchNumber(5), -1);
    Touch(PointerPhase::Down, 6, 30, 10);
    EXPECT_EQ(translator.TouchNumber(6), 0) << "the next finger drives again";
}

// Widths scale like positions, 8 * 3 = 24, except that a reported 1 gives 0 and not 3, so an
// unmeasured contact isn't taken for a very small one.
TEST_F(WebPointerTranslatorTest, AFingersContactWidthReachesTheGameInScreenPixels) {
    const struct {
        float cssWidth, expected;
    } kCases[] = {
        {8, 24},    // a fingertip, three pixels to a CSS pixel
        {140, 420}, // a palm
        {1, 0},     // the browsers' "cannot measure it"
        {0, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_FLOAT_EQ(translator.ContactSize(c.cssWidth), c.expected) << c.cssWidth;
    }
    translator.Pointer(PointerPhase::Down, 3, false, 0, 100, 100, input, 8);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.GetTouch(0).size, 24);
}

// 140 CSS pixels is 420 on screen. The release is checked as well, because a button-up without a
// button-down could still set something off in the game.
TEST_F(WebPointerTranslatorTest, APalmSizedTouchPressesNothing) {
    translator.Pointer(PointerPhase::Down, 4, false, 0, 400, 200, input, 140);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    translator.Pointer(PointerPhase::Up, 4, false, 0, 400, 200, input, 140);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(WebPointerTranslatorTest, TheWheelZoomsAboutThePointerOverTheZoomableView) {
    // The gesture area is in screen pixels and reaches the canvas's top-right corner, so the wheel
    // position (1266.5, 584.5) lies inside it.
    GestureArea all;
    all.right = 2532;
    all.top = 1170;
    const struct {
        float steps;
        bool in;  // zooms in
    } kCases[] = {{1, true}, {-1, false}};
    for (const auto& c : kCases) {
        input.SetGestureArea(all);
        translator.Wheel(422, 195, c.steps, input);
        input.BeginFrame();
        EXPECT_EQ(input.Gesture().scale > 1, c.in) << c.steps;
        // Needed for the zoom-out case: a wheel step that did nothing would leave the scale at 1
        // and still pass the check above.
        EXPECT_NE(input.Gesture().scale, 1.0f) << c.steps;
        EXPECT_FLOAT_EQ(input.Gesture().about.x, translator.ToScreen(422, 195).x);
        EXPECT_FLOAT_EQ(input.Gesture().about.y, translator.ToScreen(422, 195).y);
    }
    input.SetGestureArea(all);
    // Zero steps must give exactly 1, which also shows that the zoom of the frame before isn't
    // carried over.
    translator.Wheel(422, 195, 0, input);  // a sideways scroll
    input.BeginFrame();
    EXPECT_EQ(input.Gesture().scale, 1.0f);
}

}  // namespace
}  // namespace eng
