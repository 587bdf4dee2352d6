// The colouring game. With a display it opens a window; with --headless it runs without
// one, for a number of frames or seconds or through a script of input, printing the log.

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "content/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/headless/ScriptPlayer.h"
#include "engine/prefs/Prefs.h"

namespace {

void PrintLogToStdout() {
    eng::Log::SetSink([](eng::LogLevel level, std::string_view message) {
        const char* tag = level == eng::LogLevel::Info      ? ""
                          : level == eng::LogLevel::Warning ? "warning: "
                                                            : "error: ";
        std::printf("%s%.*s\n", tag, static_cast<int>(message.size()), message.data());
        std::fflush(stdout);
    });
}

int RunHeadless(const app::Options& options) {
    std::optional<eng::Script> script;
    if (!options.script.empty()) {
        eng::ScriptError error;
        script = eng::LoadScript(options.script, &error);
        if (!script) {
            eng::Log::Error(error.message);
            return 2;
        }
    }

    auto prefs = std::make_shared<eng::Prefs>(options.prefsFile);
    eng::World world(prefs);
    Content::SetUpGame(world, {options.width, options.height});

    eng::ScriptHooks hooks;
    eng::ScriptPlayer player(world, options.width, options.height, hooks);
    bool ok = true;
    if (script) ok = player.Run(*script);
    eng::Script tail{"command line", {}};
    if (options.frames > 0) {
        eng::ScriptStep step;
        step.kind = eng::ScriptStep::Kind::Frames;
        step.count = options.frames;
        tail.steps.push_back(step);
    }
    if (options.seconds > 0) {
        eng::ScriptStep step;
        step.kind = eng::ScriptStep::Kind::Wait;
        step.seconds = options.seconds;
        tail.steps.push_back(step);
    }
    if (ok) ok = player.Run(tail);
    eng::Log::Info("headless: ran " + std::to_string(player.FramesRun()) +
                   " frames, ending in scene " + std::to_string(world.CurrentScene()));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    PrintLogToStdout();
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "colouring: %s\n%s", error.c_str(), app::kUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::kUsage);
        return 0;
    }
    if (!options->headless) {
        eng::Log::Info("no window in this build yet; running headless");
    }
    return RunHeadless(*options);
}
