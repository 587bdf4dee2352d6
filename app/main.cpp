// The colouring game. With a display it opens a window; with --headless it runs without
// one, for a number of frames or seconds or through a script of input, printing the log.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/ContentFolder.h"
#include "app/Options.h"
#include "app/Runs.h"
#include "engine/core/Log.h"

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
    if (!app::FindContentFolder(*options, app::ProgramFolder(argv[0]))) return 2;
    if (!options->headless) {
        const int code = app::RunWindowed(*options);
        if (code >= 0) return code;
        eng::Log::Info("playing headless instead");
    }
    return app::RunHeadless(*options);
}
