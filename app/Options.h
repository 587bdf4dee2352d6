/*
 * Holds the help text and the plain values that carry the command line to the rest of the program.
 * ParseOptions fills an Options once, and the content search, the parent's settings and both ways
 * of running then read it. Empty paths, zeros and unset optionals mean that nothing was asked for.
 */
#pragma once
// The program's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Printed after a parse error and for --help. The default size and the scene range are written out
// by hand, so they must be kept in step with Options and ParseOptions.
inline constexpr const char* kUsage =
    "usage: colouring [--headless] [--script FILE] [--frames N] [--seconds S]\n"
    "                 [--size WxH] [--screenshot FILE] [--save-texture NAME FILE]\n"
    "                 [--prefs FILE] [--scene N] [--content DIR] [--gallery DIR]\n"
    "                 [--full-screen | --window] [--sound-off | --sound-on]\n"
    "                 [--child-lock | --no-child-lock]\n"
    "  --headless      run without a window (the default where there is no display)\n"
    "  --script FILE   play the input script FILE (format in README.md)\n"
    "  --frames N      run N more frames after the script\n"
    "  --seconds S     run S more seconds of game time after the script\n"
    "  --size WxH      screen size in pixels, 1280x720 by default\n"
    "  --screenshot F  write the screen to the PNG file F at the end\n"
    "  --save-texture NAME F  write the texture of the object NAME to the PNG file F at the end\n"
    "  --prefs FILE    keep preferences in FILE instead of the user's data folder\n"
    "  --scene N       open scene N (0 menu ... 4 tap colouring) straight after the menu\n"
    "  --content DIR   read the game's pictures and fonts from the folder DIR\n"
    "  --gallery DIR   keep the child's pictures in the folder DIR instead of the user's\n"
    "                  data folder\n"
    "  --full-screen   fill the screen (--window: a window, whatever the preferences say)\n"
    "  --sound-off     play without sound (--sound-on: with sound)\n"
    "  --child-lock    quitting needs the Hold button held for two seconds\n"
    "                  (--no-child-lock: a tap on Stop quits)\n"
    "  The last three can also be set in the preferences file: FullScreen=1, SoundOff=1,\n"
    "  ChildLock=1; the command line wins.\n";

struct Options {
    // When false, the window is tried first and the game still runs headless if none can be
    // opened.
    bool headless = false;
    bool help = false;
    std::filesystem::path script;
    // Zero adds no frames; a positive count makes a headless run ignore the seconds.
    int frames = 0;
    float seconds = 0;
    // In a window this is only the size asked for; the game is set up with the drawable size the
    // window reports.
    int width = 1280, height = 720;
    std::filesystem::path screenshot;
    // An empty name means no texture is saved; the file below is read only when the name is set.
    std::string saveTextureObject;
    std::filesystem::path saveTextureFile;
    // Empty in a default-made Options, as is the gallery folder; ParseOptions puts the usual
    // locations in.
    std::filesystem::path prefsFile;
    // Zero loads nothing extra and leaves the game in the scene it was set up with.
    int scene = 0;
    std::filesystem::path contentFolder;  // empty: look in the usual places
    std::filesystem::path galleryFolder;  // where kept pictures go
    // The parent's settings; unset: as the preferences file says (app/ParentSettings.h).
    std::optional<bool> fullScreen;
    std::optional<bool> soundOff;
    std::optional<bool> childLock;
};

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);

}  // namespace app
