#pragma once
// Running the game program itself, headless, in a folder of its own, and reading what it
// left there: screenshots name positions as scripts do, x from the left and y from the top.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "engine/gfx/Texture.h"

namespace testsupport {

// Runs the program with fresh preferences in `folder`, keeping pictures in folder/gallery
// (never in the user's own gallery); its log goes to folder/log.txt.
inline int RunGameIn(const std::filesystem::path& folder, const std::string& arguments) {
    const std::string command = "cd '" + folder.string() +
                                "' && " COLOURING_APP_PATH
                                " --headless --prefs prefs.txt --gallery gallery " +
                                arguments + " > log.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ScriptPath(const std::string& name) {
    return COLOURING_SOURCE_DIR "/tests/scripts/" + name;
}

// The screen pixel at (x, y) counted from the top.
inline eng::Colour32 PixelAt(const eng::Texture& shot, int x, int y) {
    return shot.GetPixel(x, shot.Height() - 1 - y);
}

}  // namespace testsupport
