// Only built with the SDL backend; the window tests use SDL's dummy video driver, so they
// need no display.
#ifdef COLOURING_HAS_SDL

#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/SdlEventTranslator.h"

namespace {

using eng::Input;
using eng::Vec2;
using eng::WindowSizes;

// --- pure conversions ----------------------------------------------------------------

TEST(SdlConversions, MouseBecomesBottomLeftPixels) {
    // WindowSizes holds the window size in points, then the drawable size in pixels. The two
    // differ on a high-density screen.
    const WindowSizes plain{1280, 720, 1280, 720};
    const WindowSizes highDpi{640, 360, 1280, 720};  // two pixels a point
    struct Case {
        const WindowSizes* sizes;
        int x, y;
        Vec2 expected;
    };
    // A mouse position names a whole point, so its centre is what gets converted: half a point is
    // added before scaling, and y is then taken from the drawable height. On highDpi, (320, 180)
    // gives x 320.5 * 2 = 641 and y 720 - 180.5 * 2 = 359.
    const Case cases[] = {
        {&plain, 0, 0, {0.5f, 719.5f}},       {&plain, 1279, 719, {1279.5f, 0.5f}},
        {&plain, 640, 360, {640.5f, 359.5f}}, {&highDpi, 0, 0, {1, 719}},
        {&highDpi, 320, 180, {641, 359}},     {&highDpi, 639, 359, {1279, 1}},
    };
    for (const auto& c : cases) {
        const Vec2 p = eng::MouseToScreen(c.x, c.y, *c.sizes);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

// Finger positions are fractions of the window from the top left, so they scale straight to the
// drawable size with no half-point shift. (0.5, 0.25) gives x 0.5 * 1280 = 640 and y 720 - 0.25 *
// 720 = 540. The far edge, 1, maps to 1280 itself, one past the last pixel column.
TEST(SdlConversions, FingerBecomesBottomLeftPixels) {
    const WindowSizes highDpi{640, 360, 1280, 720};
    struct Case {
        float x, y;
        Vec2 expected;
    };
    const Case cases[] = {
        {0, 0, {0, 720}}, {1, 1, {1280, 0}}, {0.5f, 0.25f, {640, 540}}, {0.25f, 1, {320, 0}}};
    for (const auto& c : cases) {
        const Vec2 p = eng::FingerToScreen(c.x, c.y, highDpi);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

// Escape and the Android back button share one code, so the game handles both alike. Keys with a
// character keep its code, as Return gives 13, and keys without one, such as F1 and the arrows,
// give 0.
TEST(SdlConversions, KeyMapping) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode key;
        int expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, eng::kKeyBack},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, eng::kKeyBack},
        {SDL_SCANCODE_A, SDLK_a, 'a'},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, ' '},
        {SDL_SCANCODE_F1, SDLK_F1, 0},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::KeyCodeFor(c.scancode, c.key), c.expected)
            << SDL_GetScancodeName(c.scancode);
    }
}

// --- events --------------------------------------------------------------------------

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    // The event is zeroed first, so the fields a test does not set hold a known value. A which of
    // 0 stands for a real mouse, and SDL_TOUCH_MOUSEID marks a copy SDL made from a finger.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window, not points. The touch device is the same for all fingers
// here, so the finger id is what tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL sends further key-down events while a key is held, with repeat set. The flag lets a test
// tell those from a first press.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Runs a translator and an Input together as a game loop would. The window is 100 x 50 points with
// a 200 x 100 drawable, so mouse positions double. downs and ups add up over the frames, which
// exposes a press counted twice.
struct Translated {
    eng::SdlEventTranslator translator;
    Input input;
    int downs = 0, ups = 0;
    Translated() { translator.SetSizes({100, 50, 200, 100}); }
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const auto& e : events) translator.Translate(e, input);
        // The events go in before BeginFrame, which turns what has been queued into this frame's
        // state. The button edges are read afterwards, because they belong to a single frame.
        input.BeginFrame();
        downs += input.GetMouseButtonDown(0);
        ups += input.GetMouseButtonUp(0);
    }
};

TEST(SdlEventTranslator, MouseCopiesOfTouchesAreDropped) {
    Translated t;
    // SDL sends its mouse copy of a finger first, then the finger itself.
    t.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)});
    EXPECT_EQ(t.input.TouchCount(), 1);
    EXPECT_EQ(t.input.GetTouch(0).id, 0);
    // The finger at half the drawable gives (100, 50). The mouse copy at point (10, 10) would have
    // given (21, 79), so this shows which of the two set the pointer.
    EXPECT_EQ(t.input.MousePosition(), (Vec2{100, 50}));
    t.Frame({MouseMotion(90, 40, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERMOTION, 77, 0.25f, 0.75f)});
    // From the finger: 0.25 * 200 = 50 and 100 - 0.75 * 100 = 25.
    EXPECT_EQ(t.input.MousePosition(), (Vec2{50, 25}));
    t.Frame({MouseButton(SDL_MOUSEBUTTONUP, 90, 40, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)});
    EXPECT_EQ(t.downs, 1);
    EXPECT_EQ(t.ups, 1);

    // And a real mouse still works, in drawable pixels (two a point here).
    t.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
    // The centre of point (10, 20) doubles to (21, 41), and counted from the bottom y is 100 - 41
    // = 59.
    EXPECT_EQ(t.input.MousePosition(), (Vec2{21, 59}));
    // The left button is still held from the frame before, so a right button treated as the
    // pointer would release it here.
    t.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT),
             MouseButton(SDL_MOUSEBUTTONUP, 10, 20, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(t.input.GetMouseButton(0)) << "other buttons are not the pointer";
    t.Frame({MouseButton(SDL_MOUSEBUTTONUP, 10, 20)});
    EXPECT_EQ(t.downs, 2);
    EXPECT_EQ(t.ups, 2);
}

TEST(SdlEventTranslator, FingersCarryPressureAndTheViewGetsTheWheelAndMiddleButton) {
    Translated t;
    SDL_Event finger = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    finger.tfinger.pressure = 0.75f;
    t.Frame({finger});
    ASSERT_EQ(t.input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(t.input.GetTouch(0).pressure, 0.75f);
    EXPECT_FLOAT_EQ(t.input.GetTouch(0).size, 0) << "SDL does not say how wide a contact is";
    t.Frame({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f)});

    // Over a zoomable view the wheel zooms and the middle button pans; neither is the pointer.
    eng::GestureArea screen;
    // The area is larger than the 200 x 100 drawable, so the cursor positions used below fall
    // inside it.
    screen.right = 1280;
    screen.top = 720;
    t.input.SetGestureArea(screen);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // The motion comes first to put the cursor over the area, as the wheel event built above has
    // no position filled in.
    t.Frame({MouseMotion(40, 30), wheel});
    // Each wheel notch multiplies the scale by 1.15, so two notches multiply it twice instead of
    // adding 0.15 two times.
    EXPECT_FLOAT_EQ(t.input.Gesture().scale, 1.15f * 1.15f);
    t.input.SetGestureArea(screen);
    t.Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 40, 30, 0, SDL_BUTTON_MIDDLE)});
    t.input.SetGestureArea(screen);
    t.Frame({MouseMotion(50, 30)});
    EXPECT_FLOAT_EQ(t.input.Gesture().pan.x, 20) << "10 points, two pixels a point";
    EXPECT_TRUE(t.input.Gesture().active);
    EXPECT_FALSE(t.input.GetMouseButton(0));
}

// SDL's finger ids can be any number, so the translator hands out small ones and gives a freed
// number to the next finger. A finger that is not down has the number -1.
TEST(SdlEventTranslator, FingersTakeTheLowestFreeNumber) {
    eng::SdlEventTranslator translator;
    Input input;
    translator.Translate(Finger(SDL_FINGERDOWN, 500, 0, 0), input);
    translator.Translate(Finger(SDL_FINGERDOWN, 900, 0, 0), input);
    EXPECT_EQ(translator.TouchNumber(500), 0);
    EXPECT_EQ(translator.TouchNumber(900), 1);
    translator.Translate(Finger(SDL_FINGERUP, 500, 0, 0), input);
    EXPECT_EQ(translator.TouchNumber(500), -1);
    translator.Translate(Finger(SDL_FINGERDOWN, 42, 0, 0), input);
    EXPECT_EQ(translator.TouchNumber(42), 0) << "the new finger is the pointer again";
    translator.Translate(Finger(SDL_FINGERDOWN, 43, 0, 0), input);
    // Number 1 still belongs to finger 900 and 0 has just gone to finger 42, which leaves 2 as the
    // lowest one free.
    EXPECT_EQ(translator.TouchNumber(43), 2);
}

// When the window loses the pointer, the release may never arrive, and the button would stay down
// for good. The translator ends the press itself and marks it canceled, so that it can be told
// from a real release.
TEST(SdlEventTranslator, PressesEndWhenFocusGoesOrTheDragLeaves) {
    struct Case {
        const char* what;
        SDL_Event press;
        SDL_Event then;
        bool canceled;
    };
    // The case without a press shows that leaving the window is no cancel in itself: there has to
    // be something held.
    const Case cases[] = {
        {"focus lost while the mouse is down", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
         Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"mouse leaves while down", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5),
         Window(SDL_WINDOWEVENT_LEAVE), true},
        {"finger down when the mouse leaves", Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f),
         Window(SDL_WINDOWEVENT_LEAVE), true},
        {"mouse leaves while up", MouseMotion(5, 5), Window(SDL_WINDOWEVENT_LEAVE), false},
        {"app goes to the background", Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f),
         SDL_Event{SDL_APP_WILLENTERBACKGROUND}, true},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh translator and input, so a press left over from one cannot change
        // the next.
        Translated t;
        t.Frame({c.press});
        // The press and its ending go in separate frames, so the button is known to be down before
        // the second event comes.
        t.Frame({c.then});
        EXPECT_EQ(t.input.PressCanceled(), c.canceled) << c.what;
        EXPECT_FALSE(t.input.GetMouseButton(0)) << c.what;
    }

    Translated t;
    t.Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a)});
    t.Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(t.input.GetKeyUp('a')) << "held keys are let go too";
}

TEST(SdlEventTranslator, BackKeyAndQuit) {
    Translated t;
    t.Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK)});
    EXPECT_TRUE(t.input.GetKeyDown(eng::kKeyBack));
    // The key is still held from the frame before, so the repeat must not produce a second down
    // edge.
    t.Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, true)});
    EXPECT_FALSE(t.input.GetKeyDown(eng::kKeyBack)) << "a key repeat is no new press";
    t.Frame({Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK)});
    EXPECT_TRUE(t.input.GetKeyUp(eng::kKeyBack));
    t.Frame({Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)});
    EXPECT_TRUE(t.input.GetKeyDown(eng::kKeyBack));
    // The back key reaches the game as a key and does not ask to quit by itself.
    EXPECT_FALSE(t.translator.QuitRequested());

    // Closing the window and SDL's own quit event lead to the same request. A new translator for
    // each keeps the first from answering for the second.
    for (const SDL_Event e : {Window(SDL_WINDOWEVENT_CLOSE), SDL_Event{SDL_QUIT}}) {
        Translated closing;
        closing.Frame({e});
        EXPECT_TRUE(closing.translator.QuitRequested()) << e.type;
    }
}

// --- presenting ----------------------------------------------------------------------

eng::Colour32 Px(std::uint8_t v) {
    // Red and green differ by 100 and blue is fixed, so swapped channels show up as well as
    // misplaced pixels.
    return {v, static_cast<std::uint8_t>(v + 100), 7, 255};
}

// Textures keep their bottom row first and the screen wants the top row first, so the copy has to
// turn the rows over. The rectangle is given in texture coordinates, with y counted from the
// bottom.
TEST(SdlWindowCopy, RowsComeOutTopFirst) {
    // 3 x 2: bottom row 0 1 2, top row 3 4 5.
    eng::Texture frame(3, 2);
    for (int i = 0; i < 6; ++i) frame.SetPixel(i % 3, i / 3, Px(static_cast<std::uint8_t>(i)));
    struct Case {
        eng::RectInt rect;
        std::vector<int> expected;  // pixel numbers, screen order
    };
    // For the rectangle at (1, 0), 2 x 2, the top row holds pixels 4 and 5 and the bottom row 1
    // and 2, so they come out as 4 5 1 2.
    const Case cases[] = {
        {{0, 0, 3, 2}, {3, 4, 5, 0, 1, 2}},
        {{1, 0, 2, 2}, {4, 5, 1, 2}},
        {{0, 1, 2, 1}, {3, 4}},
        {{2, 0, 1, 1}, {2}},
    };
    for (const auto& c : cases) {
        const int pitch = 16 * 4;  // wider than the rectangle, as a texture's may be
        // The buffer starts filled with 0xEE, a value that shows afterwards whether the copy wrote
        // beyond the pixels of a row.
        std::vector<std::uint8_t> out(static_cast<size_t>(pitch) * c.rect.h, 0xEE);
        eng::SdlWindow::CopyRowsTopDown(frame, c.rect, out.data(), pitch);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const size_t row = i / c.rect.w, col = i % c.rect.w;
            // Rows lie pitch bytes apart, not width * 4, so the byte offset is worked out from
            // both.
            const std::uint8_t* p = out.data() + row * pitch + col * 4;
            const eng::Colour32 want = Px(static_cast<std::uint8_t>(c.expected[i]));
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                      (std::vector<int>{want.r, want.g, want.b, want.a}))
                << "rect " << c.rect.x << "," << c.rect.y << " element " << i;
        }
        EXPECT_EQ(out[static_cast<size_t>(c.rect.w) * 4], 0xEE) << "nothing past the row";
    }
}

// --- frame pacing --------------------------------------------------------------------

struct FakeTime {
    // The clock moves when a test adds work to it or when the pacer sleeps, so the results do not
    // depend on the machine's speed.
    double now = 100;
    int sleeps = 0;
    eng::FramePacer Pacer() {
        // Both callbacks hold a pointer to this object, so it has to outlive the pacer it hands
        // out.
        return eng::FramePacer([this] { return now; },
                               [this](double s) {
                                   ++sleeps;
                                   // A sleep of zero still moves the clock a little. Otherwise a
                                   // loop that yields until its time comes would never end on a
                                   // clock that stands still.
                                   now += s > 0 ? s : 0.0001;
                               });
    }
};

TEST(FramePacer, WaitsForTheNextFrame) {
    struct Case {
        const char* what;
        int rate;
        double work;  // seconds each frame takes before pacing
        float expected;
        bool sleeps;
    };
    // Quick frames are filled up to 1/60 s, while a frame of 0.030 s is already late and is
    // reported at its true length. A stall of 2 s is reported as 1/3 s, so the game does not jump
    // ahead by the whole stall. A rate of 0 means no waiting at all.
    const Case cases[] = {
        {"quick frames wait", 60, 0.005, 1.0f / 60, true},
        {"slow frames run at once", 60, 0.030, 0.030f, false},
        {"a long stall is capped", 60, 2.0, 1.0f / 3, false},
        {"no target rate", 0, 0.004, 0.004f, false},
        {"30 a second", 30, 0.010, 1.0f / 30, true},
    };
    for (const auto& c : cases) {
        FakeTime time;
        eng::FramePacer pacer = time.Pacer();
        // The first call gives the pacer its starting time; the results checked are those of the
        // calls after it.
        pacer.Pace(c.rate);
        // Three frames in a row show that the pace holds beyond the first one. The sleep count
        // starts again each time, so it speaks for one frame.
        for (int frame = 0; frame < 3; ++frame) {
            time.sleeps = 0;
            time.now += c.work;
            // The tolerance of 0.0002 s leaves room for the steps of 0.0001 s that the fake clock
            // takes on zero sleeps.
            EXPECT_NEAR(pacer.Pace(c.rate), c.expected, 2e-4) << c.what;
            EXPECT_EQ(time.sleeps > 0, c.sleeps) << c.what;
        }
    }
}

// An idle frame goes on waiting for input, up to kIdleWait after the previous frame began;
// input ends the wait early; a busy frame never waits for input.
TEST(FramePacer, AnIdleFrameWaitsForInput) {
    struct Case {
        const char* what;
        bool idle;
        double inputAfter;  // seconds into the wait when input comes; < 0: none
        float expected;
        bool waited;
    };
    const double idleWait = eng::FramePacer::kIdleWait;
    // The wait for input starts after the normal frame wait. Input 0.02 s into it makes the frame
    // 1/60 + 0.02 s long, and input that is there at once leaves it at 1/60, never shorter.
    const Case cases[] = {
        {"busy frames keep the frame rate", false, -1, 1.0f / 60, false},
        {"idle frames wait for input", true, -1, static_cast<float>(idleWait), true},
        {"input ends the wait", true, 0.02, 1.0f / 60 + 0.02f, true},
        {"input at once still keeps the frame rate", true, 0, 1.0f / 60, true},
    };
    for (const auto& c : cases) {
        double now = 100;
        bool waited = false;
        // The third callback is the wait for input. It gets the longest time it may take, and
        // returns sooner when input comes.
        eng::FramePacer pacer([&] { return now; }, [&](double s) { now += s; },
                              [&](double s) {
                                  waited = true;
                                  // The smaller of the two times is used, so input due after the
                                  // limit does not stretch the wait.
                                  now += c.inputAfter >= 0 ? std::min(s, c.inputAfter) : s;
                              });
        pacer.Pace(60);
        now += 0.001;
        EXPECT_NEAR(pacer.Pace(60, c.idle), c.expected, 2e-4) << c.what;
        EXPECT_EQ(waited, c.waited) << c.what;
    }
}

// --- the window itself, on the dummy driver ------------------------------------------

class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so the hint has to be set before the
        // window opens.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        std::string whyNot;
        window = eng::SdlWindow::Open("test", 64, 48, whyNot);
        // A skip in SetUp keeps the test body from running, so the tests can use window without
        // checking it.
        if (!window) GTEST_SKIP() << whyNot;
    }
    void TearDown() override {
        // The window is closed here and not left to the fixture's destructor, so that it is gone
        // before the hint is taken back.
        window.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    // The window's pixels, top row first.
    std::vector<eng::Colour32> ReadBack() {
        const int w = window->DrawableWidth(), h = window->DrawableHeight();
        std::vector<eng::Colour32> out(static_cast<size_t>(w) * h);
        SDL_Surface* surface = SDL_GetWindowSurface(window->Handle());
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported and then left by hand.
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (!surface) return out;
        // The window surface may have another pixel layout and padded rows. Converting to RGBA32
        // gives the r, g, b, a byte order of Colour32, with rows packed at w * 4 bytes.
        EXPECT_EQ(SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch,
                                    SDL_PIXELFORMAT_RGBA32, out.data(), w * 4),
                  0)
            << SDL_GetError();
        return out;
    }
    std::unique_ptr<eng::SdlWindow> window;
    eng::World world;
};

TEST_F(DummyWindow, PresentsTheFramebufferTheRightWayUp) {
    // The indices below are written for rows of 64 and a height of 48, so any other size has to
    // stop the test here.
    ASSERT_EQ(window->DrawableWidth(), 64);
    ASSERT_EQ(window->DrawableHeight(), 48);
    const eng::Colour32 grey{90, 90, 90, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    eng::Texture frame(64, 48, grey);
    frame.SetPixel(0, 0, red);    // bottom-left
    frame.SetPixel(0, 47, blue);  // top-left
    window->Present(frame, {});   // a new size uploads everything, whatever changed
    auto shown = ReadBack();
    // ReadBack starts at the top, so index 0 is the frame's (0, 47), and the frame's (0, 0) begins
    // the last row at 47 * 64.
    EXPECT_EQ(shown[0], blue);
    EXPECT_EQ(shown[47 * 64], red);
    EXPECT_EQ(shown[5 + 5 * 64], grey);

    // Only the changed rectangle goes up.
    frame.SetPixel(10, 10, red);  // inside
    frame.SetPixel(40, 40, red);  // outside, not reported
    // The rectangle covers 8 to 11 both ways. The pixel at (10, 10) falls inside and (40, 40) does
    // not, so on the window the latter stays grey though the frame has it red.
    window->Present(frame, {8, 8, 4, 4});
    shown = ReadBack();
    EXPECT_EQ(shown[10 + (47 - 10) * 64], red);
    EXPECT_EQ(shown[40 + (47 - 40) * 64], grey);

    // A few rectangles go up each on its own, and nothing between them.
    frame.SetPixel(2, 3, blue);    // in the first
    frame.SetPixel(60, 44, blue);  // in the second
    frame.SetPixel(30, 25, blue);  // between them, not reported
    // The first two rectangles contain (2, 3) and (60, 44). The third lies wholly outside the 64 x
    // 48 window and is left out without stopping the others.
    EXPECT_TRUE(window->PresentRects(frame, {{1, 2, 3, 3}, {58, 42, 4, 4}, {70, 70, 3, 3}}));
    shown = ReadBack();
    EXPECT_EQ(shown[2 + (47 - 3) * 64], blue);
    EXPECT_EQ(shown[60 + (47 - 44) * 64], blue);
    EXPECT_EQ(shown[30 + (47 - 25) * 64], grey);
    EXPECT_FALSE(window->PresentRects(frame, {{70, 70, 3, 3}})) << "only off the window";

    // When the graphics driver drops its textures, the next frame goes up whole.
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    // The window learns of the reset while pumping events, so this has to come before the next
    // Present.
    window->PumpEvents(world);
    window->Present(frame, {});
    // This pixel was set long before and never reported. Seeing it after a Present with an empty
    // rectangle proves the whole frame was sent.
    EXPECT_EQ(ReadBack()[40 + (47 - 40) * 64], red);
}

// Present tells by its result whether anything was sent. An empty rectangle means no change, but a
// window that needs its full contents overrides that.
TEST_F(DummyWindow, PresentsNothingWhenNothingChanged) {
    eng::Texture frame(window->DrawableWidth(), window->DrawableHeight(),
                       eng::Colour32{90, 90, 90, 255});
    EXPECT_TRUE(window->Present(frame, {})) << "the first frame goes up whole";
    EXPECT_FALSE(window->Present(frame, {})) << "nothing changed, nothing sent";
    EXPECT_TRUE(window->Present(frame, {2, 2, 3, 3}));

    // An uncovered or resized window is sent whole again, changed or not.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    // The result says whether any event came in, and the second call with an empty queue gives
    // false.
    EXPECT_TRUE(window->PumpEvents(world));
    EXPECT_TRUE(window->Present(frame, {}));
    EXPECT_FALSE(window->PumpEvents(world)) << "no events, no input";

    // A framebuffer of the old size after a resize waits for the next frame.
    SDL_SetWindowSize(window->Handle(), 80, 60);
    window->PumpEvents(world);
    // The frame is still 64 x 48 while the window is now 80 x 60, so it is refused even though a
    // changed rectangle is given.
    EXPECT_FALSE(window->Present(frame, {2, 2, 3, 3}));
    eng::Texture resized(window->DrawableWidth(), window->DrawableHeight(),
                         eng::Colour32{90, 90, 90, 255});
    // The first frame of the new size goes up whole, so an empty rectangle is enough.
    EXPECT_TRUE(window->Present(resized, {}));
}

TEST_F(DummyWindow, ReportsResizesQuitAndScreenSleep) {
    SDL_SetWindowSize(window->Handle(), 80, 60);
    // The new size is read after the events are pumped, because the resize reaches the window
    // object as an event.
    window->PumpEvents(world);
    EXPECT_EQ(window->DrawableWidth(), 80);
    EXPECT_EQ(window->DrawableHeight(), 60);

    // The game sets sleepTimeout, and PumpEvents carries it over to SDL's screen saver. Both
    // directions are tried, since a setting that could not be undone would keep the screen awake.
    world.App().sleepTimeout = eng::Application::kNeverSleep;
    window->PumpEvents(world);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    world.App().sleepTimeout = 0;
    window->PumpEvents(world);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    EXPECT_FALSE(world.App().quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents(world);
    // A quit event from SDL ends up as a flag on the world's application, where the game can see
    // it.
    EXPECT_TRUE(world.App().quitRequested);
}

}  // namespace

#endif  // COLOURING_HAS_SDL
