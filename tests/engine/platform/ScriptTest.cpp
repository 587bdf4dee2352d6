/*
 * Feeds script text to ParseScript and runs the result with ScriptPlayer against a live World, so
 * the path from a line of text to input a component sees is covered. Parsing is checked through
 * the step fields, where one field serves several commands: count holds a frame count, a finger
 * number or a scene index depending on the kind. Failures are checked by message, since parse
 * errors come back in ScriptError while run errors go to the log. A LogCapture must therefore
 * exist before the run whose message it is to hold.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerRouter.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/headless/ScriptPlayer.h"

namespace eng {
namespace {

using Kind = ScriptStep::Kind;

// The steps are compared by index, so the order of the text matters: a command added in the middle
// shifts the numbers used below. The text starts with a comment and ends with a blank line, and
// neither becomes a step.
TEST(Script, ParsesEveryCommand) {
    ScriptError error;
    auto script = ParseScript(
        "# a visit\n"
        "wait 1.5\nframes 3\ndown 10 20\nmove 11 21   # trailing comment\nup 12 22\n"
        "tap 1 2\ndrag 0 0 100 50 5\nkey 27\nkeydown 27\nkeyup 27\nclick Next\ntap-on sun/Anchor\n"
        "screenshot out/a.png\nsave-texture Fill_DrawingBoard b.png\nexpect scene 3\n"
        "expect active ExitGame\nexpect inactive LodingPage\nlog two words\n\n",
        "visit.script", &error);
    // A failed parse yields an empty result, so the test stops here with the parser's message
    // rather than dereferencing it below.
    ASSERT_TRUE(script) << error.message;
    std::vector<Kind> kinds;
    for (const auto& s : script->steps) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wait, Kind::Frames, Kind::Down, Kind::Move, Kind::Up,
                                        Kind::Tap, Kind::Drag, Kind::Key, Kind::KeyDown,
                                        Kind::KeyUp, Kind::Click, Kind::TapOn, Kind::Screenshot,
                                        Kind::SaveTexture, Kind::ExpectScene, Kind::ExpectActive,
                                        Kind::ExpectInactive, Kind::Log}));
    const auto& s = script->steps;
    EXPECT_FLOAT_EQ(s[0].seconds, 1.5f);
    EXPECT_EQ(s[3].from, (Vec2{11, 21}));
    EXPECT_EQ(s[3].line, 5);
    EXPECT_EQ(s[6].to, (Vec2{100, 50}));
    EXPECT_EQ(s[6].count, 5);
    EXPECT_EQ(s[11].name, "sun/Anchor");
    EXPECT_EQ(s[13].name, "Fill_DrawingBoard");
    EXPECT_EQ(s[13].file, "b.png");
    EXPECT_EQ(s[14].count, 3);
    // log keeps the rest of its line as one name, spaces included, unlike click and tap-on, which
    // accept a single word.
    EXPECT_EQ(s[17].name, "two words");
}

// For touches, count is the finger number and from the position. The contact width is optional and
// lands in size, which stays 0 when the line leaves it out, as touchmove does here. wheel reuses
// size for its signed amount.
TEST(Script, ParsesFingersAndTheWheel) {
    ScriptError error;
    auto script = ParseScript(
        "touchdown 1 10 20 300\ntouchmove 1 11 21\ntouchup 1 12 22\n"
        "pinch 1 2 3 4 5 6 7 8 4\nwheel 5 6 -2.5\n",
        "fingers.script", &error);
    ASSERT_TRUE(script) << error.message;
    const auto& s = script->steps;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].kind, Kind::TouchDown);
    EXPECT_EQ(s[0].count, 1);
    EXPECT_EQ(s[0].from, (Vec2{10, 20}));
    EXPECT_FLOAT_EQ(s[0].size, 300);
    EXPECT_EQ(s[1].kind, Kind::TouchMove);
    EXPECT_FLOAT_EQ(s[1].size, 0);
    EXPECT_EQ(s[2].kind, Kind::TouchUp);
    EXPECT_EQ(s[3].kind, Kind::Pinch);
    EXPECT_EQ(s[3].from2, (Vec2{3, 4}));
    EXPECT_EQ(s[3].to, (Vec2{5, 6}));
    EXPECT_EQ(s[3].to2, (Vec2{7, 8}));
    EXPECT_EQ(s[3].count, 4);
    EXPECT_EQ(s[4].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(s[4].size, -2.5f);
}

TEST(Script, ABadLineIsNamedWithItsFileAndLine) {
    // The expected text is the start of the message, so a case can pin down the place and the
    // command without fixing the rest of the wording.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"wait 1\njump 3\n", "s:2: 'jump' is not a script command"},
        {"wait -1", "s:1: 'wait'"},
        {"wait 1e9", "s:1: 'wait'"},
        {"wait nan", "s:1: 'wait'"},
        {"down 10", "s:1: 'down' expects two screen coordinates"},
        {"down 10 20 30", "s:1: 'down'"},
        {"tap 1x 2", "s:1: 'tap'"},
        {"frames 2.5", "s:1: 'frames'"},
        {"drag 0 0 1 1 0", "s:1: 'drag'"},
        {"key back", "s:1: 'key'"},
        {"click", "s:1: 'click' expects one object name"},
        {"tap-on a b", "s:1: 'tap-on' expects one object name"},
        {"expect scene", "s:1: 'expect'"},
        {"\n\nsave-texture x", "s:3: 'save-texture'"},
        {"touchdown 10 1 2", "s:1: 'touchdown' expects a finger 0-9"},
        {"touchmove 1 2", "s:1: 'touchmove'"},
        {"touchup 1 2 3 -4", "s:1: 'touchup' expects a contact width"},
        {"pinch 1 2 3 4 5 6 7", "s:1: 'pinch'"},
        {"wheel 1 2 500", "s:1: 'wheel'"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.text, "s", &error)) << c.text;
        // Searching backwards from position 0 can match at position 0 alone, which makes this a
        // test for a prefix.
        EXPECT_EQ(error.message.rfind(c.expected, 0), 0u) << c.text << " gave " << error.message;
    }
}

TEST(Script, PlayerFeedsInputWithTheYAxisFlippedAndChecksExpectations) {
    World world;
    struct Probe : Component {
        std::vector<Vec2> downs;
        void OnFrame() override {
            if (GetWorld().GetInput().GetMouseButtonDown(0)) {
                downs.push_back(GetWorld().GetInput().MousePosition());
            }
        }
    };
    // The probe records positions on the frames where the button goes down, so a press that lasted
    // several frames would still count once.
    auto& probe = world.CreateObject("Probe").AddComponent<Probe>();
    ScriptError error;
    auto script = ParseScript("tap 100 20\nwait 0.5\nexpect active Probe\n", "p", &error);
    ASSERT_TRUE(script);
    ScriptPlayer player(world, 720, {});
    EXPECT_TRUE(player.Run(*script));
    ASSERT_EQ(probe.downs.size(), 1u);
    // Script positions count y from the top and Input from the bottom: with a height of 720, y 20
    // becomes 720 - 20 = 700.
    EXPECT_EQ(probe.downs[0], (Vec2{100, 700}));
    // The tap takes 2 frames, and half a second at 60 frames a second takes 30. The expect step
    // adds none.
    EXPECT_EQ(player.FramesRun(), 2 + 30);

    LogCapture capture;
    auto failing = ParseScript("expect inactive Probe\nlog never\n", "f", &error);
    // The run stops at the first step that fails, so the log step after it must leave nothing in
    // the capture.
    EXPECT_FALSE(player.Run(*failing));
    EXPECT_TRUE(capture.Contains("f:1: expected no active object named Probe"));
    EXPECT_FALSE(capture.Contains("never"));
}

// A tap on a named object lands where the camera shows that object: a child given by its path
// is tapped where the child is, even when that lies over another object.
TEST(Script, TapOnPressesWhereTheNamedObjectIsOnScreen) {
    World world;
    PointerRouter::Install(world);
    world.CreateObject("Camera").AddComponent<Camera>();
    struct Counter : Component {
        int presses = 0;
        void OnPointerPress() override { ++presses; }
    };
    // Returns the counter, whose Owner() later serves as the parent for the Anchor objects.
    auto square = [&](const char* name, Vec3 at) -> Counter& {
        Object& o = world.CreateObject(name);
        o.SetLocalPosition(at);
        o.AddComponent<BoxCollider2D>(Vec2{1, 1});
        return o.AddComponent<Counter>();
    };
    Counter& left = square("left", {-1, 0, 0});
    Counter& right = square("right", {1.5f, 0, 0});
    Object& anchor = world.CreateObject("Anchor", &right.Owner());
    // Relative to its parent at x 1.5, the anchor stands at 1.5 - 2.5 = -1, y 0.2, inside the unit
    // box around the left square. Tapping right/Anchor must therefore count as a press on left,
    // and the second step gives right its own.
    anchor.SetLocalPosition({-2.5f, 0.2f, 0});  // over the left square
    // An inactive object of the same name under left gives the failing lookup "left/Anchor" below
    // something to pass over.
    world.CreateObject("Anchor", &left.Owner()).SetActive(false);
    ScriptError error;
    auto script = ParseScript("tap-on right/Anchor\ntap-on right\n", "t", &error);
    ASSERT_TRUE(script) << error.message;
    ScriptPlayer player(world, 720, {});
    EXPECT_TRUE(player.Run(*script));
    EXPECT_EQ(right.presses, 1);
    EXPECT_EQ(left.presses, 1);

    LogCapture capture;
    // One path ends at an inactive object, one names nothing, and one goes a level deeper than the
    // tree. All three parse, because names are looked up when the step runs.
    for (const char* missing : {"left/Anchor", "nobody", "right/Anchor/deeper"}) {
        auto bad = ParseScript(std::string("tap-on ") + missing, "m", &error);
        ASSERT_TRUE(bad);
        EXPECT_FALSE(player.Run(*bad)) << missing;
        EXPECT_TRUE(capture.Contains(std::string("no active object is at ") + missing)) << missing;
    }
}

TEST(Script, ASceneStepNamesTheSceneToOpen) {
    ScriptError error;
    auto script = ParseScript("scene 2\nscene 0\n", "scenes.script", &error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].kind, ScriptStep::Kind::Scene);
    EXPECT_EQ(script->steps[0].count, 2);
    // Index 0 is accepted above, while a word in place of a number is refused.
    EXPECT_FALSE(ParseScript("scene two\n", "bad.script", &error));
    EXPECT_EQ(error.message, "bad.script:1: 'scene' expects a scene index");
}

TEST(Script, AResizeChangesTheWindowAndTheScreenPositionsFollowIt) {
    ScriptError error;
    // Zero, a missing height, a size above 16384 and words all give the same message.
    for (const char* bad : {"resize 0 720", "resize 1280", "resize 20000 10", "resize a b"}) {
        EXPECT_FALSE(ParseScript(bad, "bad.script", &error)) << bad;
        EXPECT_EQ(error.message,
                  "bad.script:1: 'resize' expects a width and a height, each 1 to 16384");
    }
    auto script = ParseScript("resize 640 400\ndown 10 30\n", "r.script", &error);
    ASSERT_TRUE(script) << error.message;
    World world;
    int width = 0, height = 0;
    ScriptHooks hooks;
    // The hook's result tells the player whether the resize worked. The lambda writes to locals by
    // reference, so they must outlive the player's run.
    hooks.resize = [&](int w, int h) {
        width = w;
        height = h;
        return true;
    };
    ScriptPlayer player(world, 720, hooks);
    EXPECT_TRUE(player.Run(*script));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    world.Frame(1.0f / 60);
    // The player was built with a height of 720, but the resize step makes it 400, so y 30 becomes
    // 400 - 30 = 370. With the old height it would be 690.
    EXPECT_EQ(world.GetInput().MousePosition(), (Vec2{10, 370})) << "y from the new top";

    // Without a resize hook the same script still parses, but its first step fails when run.
    ScriptPlayer without(world, 720, {});
    LogCapture capture;
    EXPECT_FALSE(without.Run(*script));
    EXPECT_TRUE(capture.Contains("r.script:1: the window cannot be resized"));
}

}  // namespace
}  // namespace eng
