// Checks that every source file includes only what its layer may use, and names each file
// and line that does not. The build runs it before compiling anything, so an upward include
// stops the build; `layer_check ROOT` checks the tree under ROOT.
//
// The layers, bottom up: engine, game, content, app. A file may include its own layer and
// the layers below it. Inside the game, an activity folder may use the shared rooms
// (game/shell, game/canvas) but never another activity; game/canvas may use game/shell;
// game/shell uses only itself. SDL is included only under engine/platform/sdl. The fuzz
// targets link the engine alone. The engine never names the game's namespaces.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kLayers = {"engine", "game", "content", "app"};
constexpr std::array<std::string_view, 2> kSharedGameRooms = {"shell", "canvas"};
// Words the engine must not contain: the game's own namespaces.
constexpr std::array<std::string_view, 2> kGameWords = {"Paint::", "Content::"};

std::optional<int> LayerOf(std::string_view top) {
    for (size_t i = 0; i < kLayers.size(); ++i) {
        if (kLayers[i] == top) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string_view FirstPart(std::string_view path) {
    return path.substr(0, path.find('/'));
}

// The folder right below "game/", or "" for a path that is not in the game.
std::string_view GameRoom(std::string_view path) {
    if (FirstPart(path) != "game") return {};
    std::string_view rest = path.substr(5);
    const size_t slash = rest.find('/');
    return slash == std::string_view::npos ? std::string_view{} : rest.substr(0, slash);
}

bool IsSharedRoom(std::string_view room) {
    return std::find(kSharedGameRooms.begin(), kSharedGameRooms.end(), room) !=
           kSharedGameRooms.end();
}

// Why `file` may not include `included`, or nothing when it may.
std::optional<std::string> Refusal(std::string_view file, std::string_view included) {
    const std::string_view fileTop = FirstPart(file);
    const std::optional<int> target = LayerOf(FirstPart(included));
    if (fileTop == "fuzz") {
        if (target && *target > 0) return "fuzz targets link the engine alone";
        return std::nullopt;
    }
    const std::optional<int> own = LayerOf(fileTop);
    if (!own || !target) return std::nullopt;
    if (*target > *own) {
        return std::string(fileTop) + " may not include " + std::string(kLayers[*target]) +
               ", a layer above it";
    }
    if (*own == 1 && *target == 1) {
        const std::string_view from = GameRoom(file), to = GameRoom(included);
        if (from == to || to.empty()) return std::nullopt;
        if (from == "shell") return std::string("game/shell uses only itself");
        if (from == "canvas" && to != "shell")
            return std::string("game/canvas uses only game/shell");
        if (!IsSharedRoom(to)) {
            return "an activity uses only game/shell and game/canvas, never another activity";
        }
    }
    return std::nullopt;
}

// The quoted or angled name of an include line, and whether it was angled.
std::optional<std::pair<std::string, bool>> IncludedName(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string_view::npos || line.substr(i, 7) != "include") return std::nullopt;
    i = line.find_first_of("\"<", i + 7);
    if (i == std::string_view::npos) return std::nullopt;
    const char close = line[i] == '"' ? '"' : '>';
    const size_t end = line.find(close, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::make_pair(std::string(line.substr(i + 1, end - i - 1)), close == '>');
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp";
}

int CheckFile(const fs::path& root, const fs::path& path) {
    const std::string relative = fs::relative(path, root).generic_string();
    const bool inSdlBackend = relative.starts_with("engine/platform/sdl/");
    const bool inEngine = relative.starts_with("engine/");
    std::ifstream in(path);
    std::string line;
    int lineNumber = 0, problems = 0;
    auto report = [&](const std::string& what) {
        std::printf("%s:%d: %s\n", relative.c_str(), lineNumber, what.c_str());
        ++problems;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (auto name = IncludedName(line)) {
            const auto& [included, angled] = *name;
            if (angled && included.starts_with("SDL") && !inSdlBackend) {
                report("includes <" + included + ">: only engine/platform/sdl uses SDL");
            } else if (!angled) {
                if (auto why = Refusal(relative, included)) {
                    report("includes \"" + included + "\": " + *why);
                }
            }
        }
        if (inEngine) {
            for (std::string_view word : kGameWords) {
                if (line.find(word) != std::string::npos) {
                    report("names the game (" + std::string(word) + "): the engine never does");
                }
            }
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layer_check ROOT\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "layer_check: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    std::vector<fs::path> files;
    for (std::string_view top : {"engine", "game", "content", "app", "fuzz"}) {
        const fs::path folder = root / top;
        if (!fs::is_directory(folder, error)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    int problems = 0;
    for (const fs::path& file : files) problems += CheckFile(root, file);
    if (problems > 0) {
        std::printf("layer_check: %d %s the layers (see ARCHITECTURE.md)\n", problems,
                    problems == 1 ? "include breaks" : "includes break");
        return 1;
    }
    std::printf("layer_check: %zu files keep to their layers\n", files.size());
    return 0;
}
