#pragma once
// Plays a script into a world, one frame of 1/60 s at a time, the way a child's fingers
// would: events are queued and the following frame sees them.

#include <filesystem>
#include <functional>

#include "engine/platform/headless/Script.h"

namespace eng {

class Object;
class World;

struct ScriptHooks {
    // What the platform offers the script; a missing hook makes its step fail.
    std::function<bool(Object&)> click;  // false when the object has no button
    std::function<bool(const std::filesystem::path&)> screenshot;
    std::function<bool(Object&, const std::filesystem::path&)> saveTexture;
    std::function<bool(int width, int height)> resize;  // the window's new size

    // A click as the game's platforms give it: the object's button is clicked.
    static bool ClickButton(Object& object);
};

class ScriptPlayer {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    // Script positions count y from the top of a screen this tall.
    ScriptPlayer(World& world, int screenHeight, ScriptHooks hooks);

    // Runs every step; stops at the first step that fails, with an error naming its line.
    bool Run(const Script& script);
    int FramesRun() const { return frames_; }

private:
    bool RunStep(const Script& script, const ScriptStep& step);
    bool Fail(const Script& script, const ScriptStep& step, const std::string& why);
    Vec2 ToScreen(Vec2 scriptPoint) const;  // y from the top → y from the bottom
    void Frames(int count);

    World& world_;
    int height_;
    ScriptHooks hooks_;
    int frames_ = 0;
};

}  // namespace eng
