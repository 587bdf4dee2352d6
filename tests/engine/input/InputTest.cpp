/*
 * Feeds pointer, touch and focus events to an Input and checks what it reports for mouse button 0.
 * Events are queued or sent by direct calls, BeginFrame takes in what has gathered as one batch,
 * and the getters are read after it because they describe that frame. Play does this for a list of
 * frames and adds up the downs and ups; the tests of positions and cancelling drive an Input by
 * hand.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Input;
using eng::InputEvent;
using Kind = eng::InputEvent::Kind;

struct Counts {
    int downs = 0, ups = 0;
    bool heldAtEnd = false;
    bool operator==(const Counts&) const = default;
};

// Each inner vector is the batch of one frame. The getters are read once after the batch, so a
// frame adds at most one down and one up, and a whole tap in a single batch still gives 1 and 1.
Counts Play(const std::vector<std::vector<InputEvent>>& frames) {
    Input input;
    Counts counts;
    for (const auto& batch : frames) {
        for (const auto& e : batch) input.Queue(e);
        input.BeginFrame();
        counts.downs += input.GetMouseButtonDown(0);
        counts.ups += input.GetMouseButtonUp(0);
    }
    // Read after the last frame, so it tells a press still held from one that has ended.
    counts.heldAtEnd = input.GetMouseButton(0);
    return counts;
}

// A platform may send a mouse copy of a touch before or after it; the tap still counts once.
TEST(Input, TouchAndItsMouseCopyCountOnce) {
    const eng::Vec2 p{10, 10};
    const InputEvent mouseDown{Kind::PointerDown, p}, mouseUp{Kind::PointerUp, p};
    const InputEvent mouseMove{Kind::PointerMove, {50, 50}};
    const InputEvent touchDown{Kind::TouchDown, p, 0}, touchUp{Kind::TouchUp, p, 0};
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        Counts expected;
    };
    const Case cases[] = {
        {"mouse alone", {{mouseDown}, {mouseUp}}, {1, 1, false}},
        {"touch alone", {{touchDown}, {touchUp}}, {1, 1, false}},
        {"copy after the touch", {{touchDown, mouseDown}, {touchUp, mouseUp}}, {1, 1, false}},
        {"copy before the touch", {{mouseDown, touchDown}, {mouseUp, touchUp}}, {1, 1, false}},
        {"whole tap in one batch", {{touchDown, touchUp, mouseDown, mouseUp}}, {1, 1, false}},
        {"copy of the lift in the same batch",
         {{touchDown}, {touchUp, mouseDown, mouseUp}},
         {1, 1, false}},
        {"held touch ignores mouse up", {{touchDown}, {mouseUp}}, {1, 0, true}},
        {"mouse works again after the touch",
         {{touchDown}, {touchUp}, {mouseDown}, {mouseUp}},
         {2, 2, false}},
        {"focus lost ends a touch",
         {{touchDown}, {InputEvent{Kind::FocusLost}}, {mouseDown}},
         {2, 1, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(Play(c.frames), c.expected) << c.what;

    // Play keeps no positions, so this needs an Input of its own: the mouse move to (50, 50) must
    // leave the pointer at (10, 10).
    Input input;
    input.Queue(touchDown);
    input.Queue(mouseMove);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), p) << "a mouse copy does not move a touch pointer";
}

TEST(Input, FocusLostCancelsThePress) {
    Input input;
    input.PointerDown({1, 1});
    // A frame has to take in the press first, so that losing focus finds a button held.
    input.BeginFrame();
    input.FocusLost();
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.PressCanceled());
    EXPECT_FALSE(input.GetMouseButton(0));
    // The cancel is reported for one frame only; the next BeginFrame clears it.
    input.BeginFrame();
    EXPECT_FALSE(input.PressCanceled());
}

}  // namespace

namespace {

// The press position is where the button went down, even when moves follow in the same frame.
TEST(Input, ThePressPositionIsWhereThePointerWentDown) {
    const eng::Vec2 landed{100, 200}, movedTo{160, 230};
    struct Case {
        const char* what;
        std::vector<InputEvent> batch;
    } cases[] = {
        {"mouse", {{Kind::PointerDown, landed}, {Kind::PointerMove, movedTo}}},
        {"touch", {{Kind::TouchDown, landed, 0}, {Kind::TouchMove, movedTo, 0}}},
        {"a mouse down while held does not move it",
         {{Kind::PointerDown, landed}, {Kind::PointerDown, movedTo}}},
    };
    for (const Case& c : cases) {
        Input input;
        for (const auto& e : c.batch) input.Queue(e);
        input.BeginFrame();
        EXPECT_TRUE(input.GetMouseButtonDown(0)) << c.what;
        EXPECT_EQ(input.PressPosition(), landed) << c.what;
        EXPECT_EQ(input.MousePosition(), movedTo) << c.what;
        // The button is still down here, so a move in a later frame must leave the press at (100,
        // 200).
        input.PointerMove({1, 1});
        input.BeginFrame();
        EXPECT_EQ(input.PressPosition(), landed) << c.what << ": moves later keep it";
    }
}

}  // namespace
