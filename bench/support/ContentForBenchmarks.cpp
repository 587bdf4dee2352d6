// The benchmarks read the game's content from the copy the build keeps beside them.

#include <filesystem>
#include <system_error>

#include "engine/core/ContentPath.h"

namespace {

struct ContentBesideTheBenchmarks {
    ContentBesideTheBenchmarks() {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        eng::SetContentRoot(program.parent_path() / "content");
    }
};

const ContentBesideTheBenchmarks kContentBesideTheBenchmarks;

}  // namespace
