/*
 * Builds the list of candidate content folders, hands the first existing one to the engine, and
 * works out the running program's folder that the built-in candidates are based on. ProgramFolder
 * has to run first, since its result feeds FindContentFolder. A failed search leaves the content
 * root unset and logs every candidate with its reason.
 */
#include "app/ContentFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace app {

std::vector<ContentPlace> ContentPlaces(const Options& options,
                                        const std::filesystem::path& programFolder,
                                        const char* environment) {
    // A list of one is what stops a mistyped folder from silently falling back to another copy.
    if (!options.contentFolder.empty()) return {{options.contentFolder, "--content"}};
    // A variable that is set but empty counts as unset.
    if (environment != nullptr && environment[0] != '\0') {
        return {{std::filesystem::path(environment), "COLOURING_CONTENT"}};
    }
    // For a program in /opt/game/bin these are /opt/game/bin/content and
    // /opt/game/share/colouring-game/content.
    return {{programFolder / "content", "beside the program"},
            {programFolder.parent_path() / "share" / "colouring-game" / "content", "installed"}};
}

bool FindContentFolder(const Options& options, const std::filesystem::path& programFolder) {
    const std::vector<ContentPlace> places =
        ContentPlaces(options, programFolder, std::getenv("COLOURING_CONTENT"));
    std::vector<std::filesystem::path> folders;
    for (const ContentPlace& place : places) folders.push_back(place.folder);
    if (auto found = eng::FirstExistingFolder(folders)) {
        eng::SetContentRoot(*found);
        return true;
    }
    std::string searched;
    for (const ContentPlace& place : places) {
        searched += (searched.empty() ? "" : ", ") + place.folder.string() + " (" + place.why + ")";
    }
    eng::Log::Error("the game's content folder is missing; searched " + searched);
    return false;
}

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable /proc, argv[0] is made absolute against the current folder; a null one is
    // treated as an empty path.
    if (ec || program.empty()) {
        program = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", ec);
    }
    return program.parent_path();
}

}  // namespace app
