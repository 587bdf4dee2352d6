// Which finger presses, which rest, and when two fingers pinch, through Input's frames.

#include "engine/input/TouchArbiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using eng::Input;
using eng::InputEvent;
using Kind = eng::InputEvent::Kind;

constexpr double kFrame = 1.0 / 60;
// kNear is 4 pixels from kAt and stands for the same place: within the slop, and close enough for
// a double tap. kFar is 200 away, past both limits.
constexpr eng::Vec2 kAt{100, 100}, kNear{104, 100}, kFar{300, 100};

eng::GestureArea WholeScreen(bool doubleTapResets = false) {
    eng::GestureArea area;
    area.right = 1280;
    area.top = 720;
    area.doubleTapResets = doubleTapResets;
    return area;
}

// A size of 0 is far below TouchArbiter::kPalmSize, so events made without a size count as a
// finger.
InputEvent Down(int id, eng::Vec2 p, float size = 0) {
    return {Kind::TouchDown, p, id, size};
}
InputEvent Move(int id, eng::Vec2 p, float size = 0) {
    return {Kind::TouchMove, p, id, size};
}
InputEvent Up(int id, eng::Vec2 p) {
    return {Kind::TouchUp, p, id};
}

// The five numbers count frames in which Input reported the thing, and the cases fill them in this
// order. With no press firstPress stays at (-1, -1), so an expected {} also says that nothing was
// pressed.
struct Outcome {
    int downs = 0, ups = 0, cancels = 0, pinchFrames = 0, resets = 0;
    bool heldAtEnd = false;
    eng::Vec2 firstPress{-1, -1};
    bool operator==(const Outcome&) const = default;
};

// Lets a failed EXPECT_EQ print the fields by name. It must stay in the namespace of Outcome,
// where the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "downs " << o.downs << " ups " << o.ups << " cancels " << o.cancels
               << " pinch frames " << o.pinchFrames << " resets " << o.resets << " held "
               << o.heldAtEnd << " first press " << o.firstPress.x << "," << o.firstPress.y;
}

struct Frame {
    std::vector<InputEvent> events;
    bool markUsed = false;  // after this frame, the press painted something
};

// Plays the frames (then 30 quiet ones) with or without a gesture area over the whole screen.
Outcome Play(const std::vector<Frame>& frames, bool area, bool doubleTapResets = false) {
    // A fresh Input and a clock of its own for each call, so no finger or pending tap carries over
    // from one case to the next.
    Input input;
    Outcome o;
    double now = 0;
    // One frame: events and area are in place before BeginFrame judges them, and the clock moves
    // on first, so the first frame is at 1/60 s and not at 0.
    auto step = [&](const Frame& f) {
        for (const auto& e : f.events) input.Queue(e);
        if (area) input.SetGestureArea(WholeScreen(doubleTapResets));
        now += kFrame;
        input.BeginFrame(now);
        // Must come before the line that adds to downs, since downs == 0 is what marks the first
        // press.
        if (input.GetMouseButtonDown(0) && o.downs == 0) o.firstPress = input.PressPosition();
        o.downs += input.GetMouseButtonDown(0);
        o.ups += input.GetMouseButtonUp(0);
        o.cancels += input.PressCanceled();
        o.pinchFrames += input.Pinching();
        o.resets += input.Gesture().reset;
        // Done after the counts are read, so it can only affect later frames, and only when a
        // press is held by then.
        if (f.markUsed && input.GetMouseButton(0)) input.MarkPressUsed();
    };
    for (const auto& f : frames) step(f);
    // Thirty frames are half a second, enough for a finger or tap that is still waiting to be
    // decided. The lone quick tap in the double-tap table gets its press and release in these
    // frames.
    for (int i = 0; i < 30; ++i) step({});
    o.heldAtEnd = input.GetMouseButton(0);
    return o;
}

std::vector<Frame> Quiet(int frames) {
    return std::vector<Frame>(static_cast<size_t>(frames));
}

// Takes the first list by value and extends that copy. Nested calls therefore read in the order in
// which the frames are played.
std::vector<Frame> Then(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Anywhere: palms press nothing, a resting finger is ignored, the first real finger presses.
TEST(TouchArbiter, PalmsAndRestingFingersPressNothing) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        Outcome expected;
    };
    // A cancelled press also counts as an up, hence 1, 1, 1 for the finger that spreads to a palm.
    // A finger that is not lifted in its row leaves heldAtEnd true.
    const Case cases[] = {
        {"a palm lands and lifts", {{{Down(0, kAt, 400)}}, {{Up(0, kAt)}}}, {}},
        {"a finger that spreads to a palm cancels its press",
         {{{Down(0, kAt, 40)}}, {{Move(0, kNear, 400)}}, {{Up(0, kNear)}}},
         {1, 1, 1, 0, 0, false, kAt}},
        {"a second finger while the first presses rests",
         {{{Down(0, kAt)}}, {{Down(1, kFar)}}, {{Move(1, kNear)}}, {{Up(1, kNear)}}},
         {1, 0, 0, 0, 0, true, kAt}},
        {"a finger beside a resting palm presses",
         {{{Down(0, kFar, 500)}}, {{Down(1, kAt, 30)}}, {{Up(1, kAt)}}},
         {1, 1, 0, 0, 0, false, kAt}},
        {"just under palm size is a finger",
         {{{Down(0, kAt, eng::TouchArbiter::kPalmSize - 1)}}, {{Up(0, kAt)}}},
         {1, 1, 0, 0, 0, false, kAt}},
    };
    // Without a gesture area there is no second finger to wait for.
    for (const Case& c : cases) EXPECT_EQ(Play(c.frames, false), c.expected) << c.what;
}

// Over the zoomable picture: a finger waits for a possible second one before it presses.
TEST(TouchArbiter, TwoFingersOverThePicturePinchAndPressNothing) {
    // The pinch window in whole frames, rounded down, so window + 1 frames after landing is past
    // it. The row whose press paints relies on this: its marked frame comes exactly then, when the
    // press is already held.
    const int window = static_cast<int>(eng::TouchArbiter::kPinchWindow / kFrame);
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        Outcome expected;
    };
    // Pinch frames run from the frame in which the second finger lands to the one before a finger
    // lifts. For the two-finger row that is the landing, the move and the quiet frames: 1 + 1 +
    // window.
    const Case cases[] = {
        {"one finger presses once the window has passed, where it landed",
         Then({{{Down(0, kAt)}}, {{Move(0, kNear)}}}, Quiet(window)),
         {1, 0, 0, 0, 0, true, kAt}},
        {"a finger that moves past the slop presses at once",
         {{{Down(0, kAt)}}, {{Move(0, kFar)}}, {{Up(0, kFar)}}},
         {1, 1, 0, 0, 0, false, kAt}},
        {"two fingers within the window pinch",
         Then({{{Down(0, kAt)}}, {{Down(1, kFar)}}, {{Move(1, kNear), Move(0, kFar)}}},
              Then(Quiet(window), {{{Up(0, kFar), Up(1, kNear)}}})),
         {0, 0, 0, window + 2, 0, false, {-1, -1}}},
        {"a second finger after an unused press pinches and cancels it",
         Then({{{Down(0, kAt)}}}, Then(Quiet(window + 2), {{{Down(1, kFar)}}, {{Up(1, kFar)}}})),
         {1, 1, 1, 1, 0, false, kAt}},
        {"a second finger after the press painted rests",
         Then({{{Down(0, kAt)}}},
              Then(Quiet(window), {{{}, true}, {{Down(1, kFar)}}, {{Up(1, kFar)}}})),
         {1, 0, 0, 0, 0, true, kAt}},
        {"after a pinch the remaining finger presses nothing",
         Then({{{Down(0, kAt), Down(1, kFar)}}, {{Up(1, kFar)}}},
              Then(Quiet(window + 2), {{{Move(0, kFar)}}})),
         {0, 0, 0, 1, 0, false, {-1, -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.frames, true), c.expected) << c.what;
    }
}

// Quick taps over the picture: pressed late, or, when the view asks, two of them reset it.
TEST(TouchArbiter, QuickTapsAndDoubleTaps) {
    struct Case {
        const char* what;
        bool doubleTapResets;
        std::vector<Frame> frames;
        Outcome expected;
    };
    // Both fingers' taps last one frame, shorter than the pinch window, so it is the lift that
    // decides them. The up is counted a frame after the down, which for the last tap falls in the
    // quiet frames.
    const Case cases[] = {
        {"a quick tap presses at its lift and releases in the next frame",
         false,
         {{{Down(0, kAt)}}, {{Up(0, kAt)}}},
         {1, 1, 0, 0, 0, false, kAt}},
        {"two quick taps are a double tap and press nothing",
         true,
         {{{Down(0, kAt)}}, {{Up(0, kAt)}}, {}, {{Down(0, kNear)}}, {{Up(0, kNear)}}},
         {0, 0, 0, 0, 1, false, {-1, -1}}},
        {"a lone quick tap presses once the double-tap time is over",
         true,
         {{{Down(0, kAt)}}, {{Up(0, kAt)}}},
         {1, 1, 0, 0, 0, false, kAt}},
        {"two taps far apart are two taps",
         true,
         {{{Down(0, kAt)}}, {{Up(0, kAt)}}, {{Down(0, kFar)}}, {{Up(0, kFar)}}},
         {2, 2, 0, 0, 0, false, kAt}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.frames, true, c.doubleTapResets), c.expected) << c.what;
    }
}

}  // namespace

namespace {

// A button or panel over the picture is not the view: a finger on it presses at once.
TEST(TouchArbiter, AFingerOnSomethingOverTheViewPressesAtOnce) {
    for (bool covered : {false, true}) {
        Input input;
        eng::GestureArea area = WholeScreen();
        // Answers for a point whether the view itself is there, so false means that something lies
        // over it.
        area.uncovered = [covered](eng::Vec2) { return !covered; };
        input.SetGestureArea(area);
        input.Queue(Down(0, kAt));
        input.BeginFrame(kFrame);
        // Only one frame has passed, 1/60 s, so a finger on the view is still waiting for a second
        // one and has not pressed.
        EXPECT_EQ(input.GetMouseButtonDown(0), covered) << (covered ? "covered" : "the view");
    }
}

}  // namespace
