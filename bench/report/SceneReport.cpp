// Plays one input script headless, as `colouring --headless --script` does, and reports what
// the run cost: the time from the program's start to the end of the first menu frame, the
// frame that follows each scene change (the scene is built in it and drawn whole), the
// slowest frame of each scene, every frame over a 60 Hz frame's time (with its scene, its
// number in the run and its drawing), and the peak resident size of the process when each
// scene was left and at the end.
//
//   colouring_scene_report [--content DIR] SCRIPT
//
// One line a figure, "key value" pairs, for scripts/memory-report.sh to read. Screenshot and
// save-texture steps write their files into the working folder, as the game does.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TextureOf.h"
#include "content/GameSetup.h"
#include "engine/core/Component.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/TextureReadying.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "engine/prefs/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The process's peak resident size so far, in MB (10^6 bytes), from /proc.
double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024 / 1e6;
        }
        std::getline(status, key);
    }
    return 0;
}

struct SceneVisit {
    int scene = 0;
    int frames = 0;
    double firstFrameMs = 0, firstDrawMs = 0;  // the frame the scene was built in
    double worstFrameMs = 0;
    double peakMbWhenLeft = 0;
};

// A frame that took longer than a 60 Hz frame's time.
struct SlowFrame {
    int scene = 0;
    int frame = 0;  // counted from the run's first frame
    double ms = 0, drawMs = 0;
};

constexpr double kFrameBudgetMs = 1000.0 / 60;

struct Report {
    Clock::time_point programStart;
    Clock::time_point frameStart;
    double drawMs = 0;   // the compositor's share of the current frame
    double asideMs = 0;  // time in screenshot hooks, left out of the frame
    double startUpMs = 0;
    std::vector<SceneVisit> visits;
    std::vector<SlowFrame> slowFrames;
    int frames = 0;
};

// Closes each frame's measurement in its after-render hook. A frame runs from the previous
// frame's after-render hook to its own, so it includes the scene load that ends the frame
// before (the world builds a requested scene after its frame's after-render hooks).
class FrameClock : public eng::Component {
public:
    Report* report = nullptr;
    void OnAfterRender() override {
        Report& r = *report;
        const double ms = MillisecondsSince(r.frameStart) - r.asideMs;
        const int scene = GetWorld().CurrentScene();
        if (r.startUpMs == 0) r.startUpMs = MillisecondsSince(r.programStart);
        if (r.visits.empty() || r.visits.back().scene != scene) {
            r.visits.push_back({scene, 0, ms, r.drawMs});
        }
        SceneVisit& s = r.visits.back();
        ++s.frames;
        if (s.frames > 1 && ms > s.worstFrameMs) s.worstFrameMs = ms;
        if (ms > kFrameBudgetMs) r.slowFrames.push_back({scene, r.frames, ms, r.drawMs});
        ++r.frames;
        // Read after every frame, so a scene's figure is its peak before the next one is built.
        s.peakMbWhenLeft = PeakResidentMb();
        r.frameStart = Clock::now();
        r.asideMs = 0;
        r.drawMs = 0;
    }
};

}  // namespace

int main(int argc, char** argv) {
    Report report;
    report.programStart = Clock::now();
    std::filesystem::path content, scriptFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            scriptFile = a;
        }
    }
    if (scriptFile.empty()) {
        std::fprintf(stderr, "usage: colouring_scene_report [--content DIR] SCRIPT\n");
        return 2;
    }
    if (content.empty()) {
        std::error_code ec;
        content = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "content";
    }
    eng::SetContentRoot(content);
    eng::ScriptError error;
    const std::optional<eng::Script> script = eng::LoadScript(scriptFile, &error);
    if (!script) {
        eng::Log::Error(error.message);
        return 2;
    }

    // Preferences in memory only (a path that is never written), so every run is a first visit.
    eng::World world(std::make_shared<eng::Prefs>("/dev/null"));
    eng::Compositor& compositor = Content::SetUpGame(world, {});
    world.SetRenderStage([&compositor, &report](eng::World& w) {
        const Clock::time_point start = Clock::now();
        compositor.Render(w);
        report.drawMs += MillisecondsSince(start);
    });
    // The first scene's art is made before its first frame, a bit at a time, as the window
    // and the web page make it.
    eng::TextureReadying readying(world);
    while (readying.MakeSome()) {
    }
    eng::Object& clock = world.CreateObject("SceneReportClock");
    world.KeepAcrossLoads(clock);
    clock.AddComponent<FrameClock>().report = &report;
    report.frameStart = Clock::now();

    eng::ScriptHooks hooks;
    hooks.click = eng::ScriptHooks::ClickButton;
    hooks.screenshot = [&](const std::filesystem::path& file) {
        const Clock::time_point start = Clock::now();
        const bool ok = eng::WritePng(file, compositor.Framebuffer());
        report.asideMs += MillisecondsSince(start);
        return ok;
    };
    hooks.saveTexture = [&](eng::Object& object, const std::filesystem::path& file) {
        const Clock::time_point start = Clock::now();
        eng::TexturePtr texture = app::TextureOf(object);
        const bool ok = texture && eng::WritePng(file, *texture);
        report.asideMs += MillisecondsSince(start);
        return ok;
    };
    eng::ScriptPlayer player(world, 720, hooks);
    const bool ok = player.Run(*script);

    std::printf("startup_to_first_menu_frame_ms %.1f\n", report.startUpMs);
    for (const SceneVisit& s : report.visits) {
        std::printf(
            "scene %d frames %d first_frame_ms %.1f first_frame_draw_ms %.1f worst_later_frame_ms "
            "%.1f peak_mb_up_to_here %.1f\n",
            s.scene, s.frames, s.firstFrameMs, s.firstDrawMs, s.worstFrameMs, s.peakMbWhenLeft);
    }
    for (const SlowFrame& f : report.slowFrames) {
        std::printf("slow_frame scene %d frame %d ms %.1f draw_ms %.1f\n", f.scene, f.frame, f.ms,
                    f.drawMs);
    }
    std::printf("peak_mb %.1f\n", PeakResidentMb());
    return ok ? 0 : 1;
}
