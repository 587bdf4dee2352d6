// The frame of a tap on the keep star, and the frame after it (the screen drawn whole), in
// each activity at 1280 x 720: the game set up as the program sets it up, with a gallery in a
// folder of its own. Between keeps, untimed frames run until the kept message shows, so the
// picture of one keep is written before the next is timed. Reports the mean of the two frames'
// worse one as its time, the worst tap frame as `tap_worst_us` and the worst next frame as
// `next_worst_us`. Drawing uses several threads, so frames are timed on the wall clock.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/shell/KeepPicture.h"

namespace {

constexpr float kDt = 1.0f / 60;

std::filesystem::path FreshFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

double Micros(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void BM_KeepFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const std::filesystem::path folder = FreshFolder("colouring-bench-keep");
    {
        eng::World world(std::make_shared<eng::Prefs>(folder / "prefs.txt"));
        Content::SetUpGame(world, {1280, 720, false, false, folder / "gallery"});
        world.LoadSceneNow(scene);
        for (int i = 0; i < 60; ++i) world.Frame(kDt);
        eng::Object* star = world.FindByName("KeepButton");
        auto* keep = star ? star->GetComponent<Paint::KeepPicture>() : nullptr;
        if (!keep) {
            state.SkipWithError("no keep button");
            return;
        }
        double tapWorst = 0, nextWorst = 0;
        for (auto _ : state) {
            const int kept = keep->KeptCount();
            const auto start = std::chrono::steady_clock::now();
            star->GetComponent<eng::Button>()->Click();
            world.Frame(kDt);
            const auto tapped = std::chrono::steady_clock::now();
            world.Frame(kDt);
            const auto next = std::chrono::steady_clock::now();
            const double tap = Micros(tapped - start), after = Micros(next - tapped);
            tapWorst = std::max(tapWorst, tap);
            nextWorst = std::max(nextWorst, after);
            state.SetIterationTime(std::max(tap, after) / 1e6);
            // The picture is written on the gallery's own thread: frames go on until it is
            // (or ten seconds have passed).
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (keep->KeptCount() == kept && std::chrono::steady_clock::now() < giveUp) {
                world.Frame(kDt);
            }
            if (keep->KeptCount() == kept) {
                state.SkipWithError("the picture was not kept");
                break;
            }
        }
        state.counters["tap_worst_us"] = tapWorst;
        state.counters["next_worst_us"] = nextWorst;
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_KeepFrame)
    ->ArgName("scene")
    ->Arg(Content::kTapColouringScene)
    ->Arg(Content::kBrushPaintingScene)
    ->Arg(Content::kFreePaintingScene)
    ->Arg(Content::kColourByNumberScene)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
