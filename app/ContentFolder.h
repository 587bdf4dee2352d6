#pragma once
// Finding the game's content folder when the program starts. The first place that applies
// is the only one looked at when the player names it (the command line, then the
// environment); otherwise the copy beside the program (a build folder, or a copy of one),
// then the installed one (<prefix>/share/colouring-game/content beside <prefix>/bin).

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

struct ContentPlace {
    std::filesystem::path folder;
    std::string why;  // how the place was chosen, for the message when nothing is found
};

// The places to look, in order. `programFolder` is the folder of the running program;
// `environment` the value of COLOURING_CONTENT (null when unset).
std::vector<ContentPlace> ContentPlaces(const Options& options,
                                        const std::filesystem::path& programFolder,
                                        const char* environment);

// Looks in ContentPlaces and makes the first existing folder the engine's content root.
// False, with one error naming every place searched, when there is none.
bool FindContentFolder(const Options& options, const std::filesystem::path& programFolder);

// The folder of the running program: where /proc/self/exe points, else argv[0]'s folder.
std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace app
