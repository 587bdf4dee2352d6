// Zoom and pan frames of the picture activities at 4x, whole frames as the game runs them
// (input, components, the compositor's redraw of the moved board). Goal: under 16.7 ms, the
// display's rate, in every activity. The view is moved the way a gesture moves it; panning
// goes back and forth, zooming between 3.9x and 4x, so every frame redraws the board. The
// activities are on a second visit, so no first-visit hint hand plays beside the zoom.

#include <benchmark/benchmark.h>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/ui/ZoomView.h"
#include "game/brush_painting/Fill_ColourObjManager.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/tap_colouring/ColourObjManager.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct ZoomedActivity {
    eng::World world;
    eng::Compositor& compositor;
    eng::ZoomView* view = nullptr;
    eng::Vec2 centre{};

    explicit ZoomedActivity(int scene) : compositor(Content::SetUpGame(world, {})) {
        for (const char* played :
             {Paint::ColourObjManager::kPlayedPref, Paint::Fill_ColourObjManager::kPlayedPref,
              Paint::N_ColourObjManager::kPlayedPref}) {
            world.GetPrefs().SetInt(played, 1);
        }
        world.LoadSceneNow(scene);
        for (int i = 0; i < 240; ++i) world.Frame(kDt);  // past the opening animations
        view = world.FindSingle<eng::ZoomView>();
        centre = (view->viewMin + view->viewMax) * 0.5f;
        view->ZoomAbout(4, centre);
        world.Frame(kDt);
    }
};

void Frames(benchmark::State& state, bool zooming) {
    ZoomedActivity a(static_cast<int>(state.range(0)));
    if (!a.view) {
        state.SkipWithError("the scene has no zoomable board");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const float sign = (i++ / 8) % 2 == 0 ? 1.0f : -1.0f;
        if (zooming) {
            a.view->ZoomAbout(sign > 0 ? 0.997f : 1 / 0.997f, a.centre + eng::Vec2{0.4f, 0.2f});
        } else {
            a.view->ZoomAbout(1, a.centre, {0.05f * sign, 0.03f * sign});
        }
        a.world.Frame(kDt);
        if (a.compositor.ChangedRect().Empty()) state.SkipWithError("the frame drew nothing");
        benchmark::DoNotOptimize(a.compositor.Framebuffer().Pixels().data());
    }
}

void BM_PanFrameAt4x(benchmark::State& state) {
    Frames(state, false);
}
void BM_ZoomFrameAt4x(benchmark::State& state) {
    Frames(state, true);
}

// 4 tap colouring, 3 brush painting, 2 colour by number.
BENCHMARK(BM_PanFrameAt4x)->Arg(4)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomFrameAt4x)->Arg(4)->Arg(3)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
