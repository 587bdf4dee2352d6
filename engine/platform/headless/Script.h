#pragma once
// A scripted play session for headless runs: one step per line, parsed in full before
// anything runs, so a bad line stops the run before it starts.
//
//     # comments and blank lines are ignored
//     wait 1.5                 run frames for 1.5 seconds of game time
//     frames 10                run 10 frames
//     down 640 360             pointer pressed at screen pixel (x from the left, y from the top)
//     move 700 360             pointer moved (held or not)
//     up 700 360               pointer released
//     tap 640 360              down, one frame, up, one frame
//     drag 100 100 300 200 20  down at the first point, 20 moves to the second, up
//     touchdown 1 640 360 [W]  finger 1 lands (contact W screen pixels wide; 0 or left out:
//                              unknown); touchmove 1 X Y [W] and touchup 1 X Y likewise
//     pinch 600 360 680 360 500 360 780 360 10
//                              fingers 0 and 1 land together at the first two points, move
//                              in 10 steps to the last two, and lift
//     wheel 640 360 2          the mouse wheel turned 2 steps (away from the user) there
//     key 27                   key pressed and released (27 is the back key)
//     keydown 27 / keyup 27    key pressed / released
//     click Next               the button on the active object named "Next" is clicked
//     tap-on sun/NumberAnchor  tap where the object is on screen: the active object named "sun",
//                              then its child "NumberAnchor" (a path of child names, any depth)
//     screenshot shots/a.png   the screen as a PNG file
//     save-texture Fill_DrawingBoard board.png   the pixels of that object's texture
//     scene 2                  asks for scene 2, as a button would, and runs one frame
//     expect scene 3           stop with a failure unless scene 3 is running
//     expect active ExitGame   ... unless an active object has that name
//     expect inactive ExitGame ... unless no active object has that name
//     log some text            prints the text
//     resize 1600 900          the window becomes 1600 x 900 pixels (1 to 16384 each)

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

struct ScriptStep {
    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        TouchDown,
        TouchMove,
        TouchUp,
        Pinch,
        Wheel,
        Key,
        KeyDown,
        KeyUp,
        Click,
        TapOn,
        Screenshot,
        SaveTexture,
        ExpectScene,
        ExpectActive,
        ExpectInactive,
        Log,
        Scene,
        Resize,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    Vec2 from{}, to{};    // screen pixels, y from the top
    Vec2 from2{}, to2{};  // a pinch's second finger
    float size = 0;       // a touch's contact width, or wheel steps
    float seconds = 0;
    int count = 0;     // frames, key code, scene index, touch id, or drag and pinch moves;
                       // a resize's width
    int height = 0;    // a resize's height
    std::string name;  // object name (or path of names), or log text
    std::filesystem::path file;
};

struct Script {
    std::string source;  // what messages call it
    std::vector<ScriptStep> steps;
};

struct ScriptError {
    std::string message;  // "demo.script:4: ..." naming the file and line
};

// Parses a whole script; the first bad line is the error.
std::optional<Script> ParseScript(std::string_view text, std::string source, ScriptError* error);
// Far above any real script (a long soak is a few hundred kilobytes); a larger file, or one
// that is not a regular file, is refused as unreadable.
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;
std::optional<Script> LoadScript(const std::filesystem::path& file, ScriptError* error);

}  // namespace eng
