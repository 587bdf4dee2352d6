// Whole-scene frames: the game set up as the program sets it up (1280 x 720, silent), each
// activity opened from the menu as a child opens it, then played through recorded input
// while every frame is timed on its own:
//   HintHand   nothing touched on a first visit: only the hint hand plays;
//   Idle       nothing moving, once a first press has sent the hand away (an unchanged frame);
//   Painting   a finger dragged to and fro over the picture, one move a frame (a tap every
//              other frame in the tap activities); after the first sweep the strokes lay paint
//              over the same paint, which changes little on the screen;
//   PaintingPaced  the same stroke at the game's own pace, a frame every 1/60 s as in a window
//              or a web page (the web benchmark's like-for-like figure): between frames the
//              processor does other work or sleeps, so a frame finds less of the game in its
//              caches than back-to-back frames do;
//   PaintingFresh  the same in the two brush activities, with the pen colour changed at
//              every sweep, so that every stamp lays new paint;
//   PanelSlide a stroke (or taps) going on while a palette panel slides in;
//   FullRedraw the whole screen drawn again.
// Each reports the mean frame as its time, the worst frame seen as `worst_us` and the pixels
// redrawn per frame (the changed rectangles) as `redrawn_px`. Large
// redraws use several threads, so frames are timed on the wall clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "content/GameSetup.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/free_painting/F_Drawable.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kWidth = 1280, kHeight = 720;

// One activity: how a child reaches it from the menu, where a finger paints on it (screen
// pixels, y up), whether painting is tapping, and the two category buttons whose panels
// slide in (none: the activity has no sliding panel).
struct Activity {
    int scene;
    const char* openScript;
    float x0, x1, y;
    bool taps;
    const char* panelA;
    const char* panelB;
};

const Activity kFreePainting{
    1, "click FreePaintingButton\nwait 4\n", 300, 600, 420, false, "PencilButton", "BrushButton"};
const Activity kColourByNumber{
    2,      "click NumberButton\nwait 0.3\nclick Level0\nwait 4.5\n", 500, 700, 300, true, nullptr,
    nullptr};
const Activity kBrushPainting{3,
                              "click BrushPaintingButton\nwait 0.3\nclick Level0\nwait 4\n",
                              300,
                              365,
                              250,
                              false,
                              "PencilButton",
                              "BrushButton"};
const Activity kTapColouring{4,
                             "click TapColouringButton\nwait 0.3\nclick Level0\nwait 4\n",
                             340,
                             850,
                             300,
                             true,
                             "GlitterButton",
                             "PatternButton"};

// A game in a headless world, on preferences of its own (no hint hand seen yet, as on a
// first visit).
struct Game {
    std::filesystem::path prefsFile;
    eng::World world;
    eng::Compositor& compositor;
    std::chrono::nanoseconds worst{0};
    double pixels = 0;  // redrawn by the timed frames

    static std::filesystem::path FreshPrefs() {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "colouring-bench-prefs.txt";
        std::filesystem::remove(file);
        return file;
    }

    Game()
        : prefsFile(FreshPrefs()),
          world(std::make_shared<eng::Prefs>(prefsFile)),
          compositor(Content::SetUpGame(world, {kWidth, kHeight, false, false})) {}
    ~Game() { std::filesystem::remove(prefsFile); }

    bool Open(const Activity& activity) {
        eng::ScriptHooks hooks;
        hooks.click = eng::ScriptHooks::ClickButton;
        eng::ScriptError error;
        auto script = eng::ParseScript(activity.openScript, "bench", &error);
        eng::ScriptPlayer player(world, kHeight, hooks);
        return script && player.Run(*script) && world.CurrentScene() == activity.scene;
    }

    // A press and lift at the top edge of the screen, where nothing is, sends the hint hand
    // away; then frames until nothing changes on the screen for half a second, at most 20 s.
    bool Settle() {
        eng::Input& input = world.GetInput();
        input.PointerDown({kWidth / 2.0f, kHeight - 1.0f});
        world.Frame(kDt);
        input.PointerUp({kWidth / 2.0f, kHeight - 1.0f});
        int still = 0;
        for (int i = 0; i < 1200 && still < 30; ++i) {
            world.Frame(kDt);
            still = compositor.ChangedRect().Empty() ? still + 1 : 0;
        }
        return still >= 30;
    }

    void Click(const char* name) {
        if (eng::Object* o = world.FindByName(name)) {
            if (auto* button = o->GetComponent<eng::Button>()) button->Click();
        }
    }

    // One frame, timed; returns its wall-clock time.
    std::chrono::nanoseconds TimedFrame() {
        const auto start = std::chrono::steady_clock::now();
        world.Frame(kDt);
        const auto spent = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
        for (const eng::RectInt& r : compositor.ChangedRects()) {
            pixels += static_cast<double>(r.w) * r.h;
        }
        return spent;
    }
};

// Sets up the game on `activity`; false (with the benchmark skipped) when it cannot.
bool Prepare(benchmark::State& state, Game& game, const Activity& activity, bool settle) {
    if (!game.Open(activity)) {
        state.SkipWithError("the activity did not open");
        return false;
    }
    if (settle && !game.Settle()) {
        state.SkipWithError("the scene never stopped changing");
        return false;
    }
    return true;
}

// The stroke's frames in two parts, as the web benchmark reports them: its first 240 moves
// (one whole round of PaintPoint's pattern: fresh paint) and the rest (over its own paint).
struct StrokeParts {
    static constexpr long kFirst = 240;
    std::chrono::nanoseconds first{0}, later{0};
    long laterFrames = 0;
    void Add(long frame, std::chrono::nanoseconds spent) {
        if (frame <= kFirst) {
            first += spent;
        } else {
            later += spent;
            ++laterFrames;
        }
    }
    void Report(benchmark::State& state, long frames) const {
        const auto us = [](std::chrono::nanoseconds t) {
            return std::chrono::duration<double, std::micro>(t).count();
        };
        state.counters["first240_us"] = frames > 0 ? us(first) / std::min(frames, kFirst) : 0;
        state.counters["later_us"] = laterFrames > 0 ? us(later) / laterFrames : 0;
    }
};

void Report(benchmark::State& state, const Game& game, std::chrono::nanoseconds total,
            long frames) {
    state.counters["worst_us"] = std::chrono::duration<double, std::micro>(game.worst).count();
    state.counters["mean_us"] =
        frames > 0 ? std::chrono::duration<double, std::micro>(total).count() / frames : 0;
    state.counters["redrawn_px"] = frames > 0 ? game.pixels / static_cast<double>(frames) : 0;
}

// Frames of the hint hand alone: what a window costs while the child looks on.
void HintHand(benchmark::State& state, const Activity& activity) {
    Game game;
    if (!Prepare(state, game, activity, false)) return;
    for (int i = 0; i < 60; ++i) game.world.Frame(kDt);
    game.worst = {};
    std::chrono::nanoseconds total{0};
    long frames = 0;
    for (auto _ : state) {
        const auto spent = game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        total += spent;
        ++frames;
    }
    Report(state, game, total, frames);
}

void Idle(benchmark::State& state, const Activity& activity) {
    Game game;
    if (!Prepare(state, game, activity, true)) return;
    std::chrono::nanoseconds total{0};
    long frames = 0;
    for (auto _ : state) {
        const auto spent = game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        total += spent;
        ++frames;
        if (!game.compositor.ChangedRect().Empty()) state.SkipWithError("an idle frame drew");
    }
    Report(state, game, total, frames);
}

// The finger's position at step i of a to-and-fro over the activity's painting line.
eng::Vec2 PaintPoint(const Activity& a, long i) {
    constexpr int kSteps = 24;
    const long phase = i % (2 * kSteps);
    const float t = static_cast<float>(phase < kSteps ? phase : 2 * kSteps - phase) / kSteps;
    return {a.x0 + (a.x1 - a.x0) * t, a.y + 6.0f * static_cast<float>(i % 5)};
}

// One frame of painting: a move of the held finger, or in the tap activities a press on
// even steps and the lift on odd ones.
void PaintStep(Game& game, const Activity& a, long i) {
    eng::Input& input = game.world.GetInput();
    const eng::Vec2 p = PaintPoint(a, i);
    if (a.taps) {
        if (i % 2 == 0) {
            input.PointerDown(p);
        } else {
            input.PointerUp(p);
        }
    } else {
        input.PointerMove(p);
    }
}

// `paced`: a frame every 1/60 s of the clock instead of back to back.
void PaintFrames(benchmark::State& state, const Activity& activity, bool paced) {
    Game game;
    if (!Prepare(state, game, activity, true)) return;
    eng::Input& input = game.world.GetInput();
    if (!activity.taps) {
        input.PointerDown(PaintPoint(activity, 0));
        game.world.Frame(kDt);
    }
    std::chrono::nanoseconds total{0};
    long frames = 0;
    StrokeParts parts;
    auto due = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (paced) {
            due += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(due);
        }
        PaintStep(game, activity, ++frames);
        const auto spent = game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        total += spent;
        parts.Add(frames, spent);
    }
    Report(state, game, total, frames);
    parts.Report(state, frames);
}

void Painting(benchmark::State& state, const Activity& activity) {
    PaintFrames(state, activity, false);
}

void PaintingPaced(benchmark::State& state, const Activity& activity) {
    PaintFrames(state, activity, true);
}

// The pen of whichever brush canvas the scene has, or none.
Paint::Colour32* PenColour(eng::World& world) {
    if (auto* canvas = world.FindSingle<Paint::Fill_Drawable>()) return &canvas->Pen_Colour;
    if (auto* canvas = world.FindSingle<Paint::F_Drawable>()) return &canvas->Pen_Colour;
    return nullptr;
}

void PaintingFresh(benchmark::State& state, const Activity& activity) {
    Game game;
    if (!Prepare(state, game, activity, true)) return;
    Paint::Colour32* pen = PenColour(game.world);
    if (!pen) {
        state.SkipWithError("the scene has no brush canvas");
        return;
    }
    constexpr Paint::Colour32 kPens[2] = {{230, 60, 60, 255}, {40, 110, 230, 255}};
    constexpr long kSweep = 24;  // frames from one end of the line to the other
    eng::Input& input = game.world.GetInput();
    *pen = kPens[0];
    input.PointerDown(PaintPoint(activity, 0));
    game.world.Frame(kDt);
    std::chrono::nanoseconds total{0};
    long frames = 0;
    for (auto _ : state) {
        ++frames;
        if (frames % kSweep == 0) *pen = kPens[(frames / kSweep) % 2];
        PaintStep(game, activity, frames);
        const auto spent = game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        total += spent;
    }
    Report(state, game, total, frames);
}

// Each iteration: a category button tapped, then its panel's slide (0.6 s) played out under
// a stroke; the two categories take turns so that a panel slides in every time.
void PanelSlide(benchmark::State& state, const Activity& activity) {
    if (!activity.panelA) {
        state.SkipWithError("this activity has no sliding panel");
        return;
    }
    Game game;
    if (!Prepare(state, game, activity, true)) return;
    eng::Input& input = game.world.GetInput();
    constexpr int kSlideFrames = 36;
    std::chrono::nanoseconds total{0};
    long frames = 0, slides = 0;
    for (auto _ : state) {
        game.Click(slides++ % 2 == 0 ? activity.panelA : activity.panelB);
        if (!activity.taps) input.PointerDown(PaintPoint(activity, 0));
        std::chrono::nanoseconds slide{0};
        for (int i = 1; i <= kSlideFrames; ++i) {
            PaintStep(game, activity, i);
            slide += game.TimedFrame();
        }
        if (!activity.taps) input.PointerUp(PaintPoint(activity, kSlideFrames));
        slide += game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(slide).count() / (kSlideFrames + 1));
        total += slide;
        frames += kSlideFrames + 1;
    }
    Report(state, game, total, frames);
}

void FullRedraw(benchmark::State& state, const Activity& activity) {
    Game game;
    if (!Prepare(state, game, activity, true)) return;
    std::chrono::nanoseconds total{0};
    long frames = 0;
    for (auto _ : state) {
        game.compositor.Invalidate();
        const auto spent = game.TimedFrame();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        total += spent;
        ++frames;
    }
    Report(state, game, total, frames);
}

#define SCENE_FRAMES(kind, activity) \
    BENCHMARK_CAPTURE(kind, activity, k##activity)->UseManualTime()->Unit(benchmark::kMicrosecond)

SCENE_FRAMES(HintHand, FreePainting);
SCENE_FRAMES(HintHand, ColourByNumber);
SCENE_FRAMES(HintHand, BrushPainting);
SCENE_FRAMES(HintHand, TapColouring);
SCENE_FRAMES(Idle, FreePainting);
SCENE_FRAMES(Idle, ColourByNumber);
SCENE_FRAMES(Idle, BrushPainting);
SCENE_FRAMES(Idle, TapColouring);
SCENE_FRAMES(Painting, FreePainting);
SCENE_FRAMES(Painting, ColourByNumber);
SCENE_FRAMES(Painting, BrushPainting);
SCENE_FRAMES(Painting, TapColouring);
// The web benchmark's 480 moves, 8 s each at 60 frames a second.
SCENE_FRAMES(PaintingPaced, FreePainting)->Iterations(480);
SCENE_FRAMES(PaintingPaced, BrushPainting)->Iterations(480);
SCENE_FRAMES(PaintingFresh, FreePainting);
SCENE_FRAMES(PaintingFresh, BrushPainting);
SCENE_FRAMES(PanelSlide, FreePainting);
SCENE_FRAMES(PanelSlide, BrushPainting);
SCENE_FRAMES(PanelSlide, TapColouring);
SCENE_FRAMES(FullRedraw, FreePainting);
SCENE_FRAMES(FullRedraw, ColourByNumber);
SCENE_FRAMES(FullRedraw, BrushPainting);
SCENE_FRAMES(FullRedraw, TapColouring);

}  // namespace
