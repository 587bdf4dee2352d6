#pragma once
// Puts the whole game into a world: the labels' font, the engine systems the scenes need
// (compositor, pointer events, sound) and every scene, then opens the menu. The desktop
// program, the headless program and the scene tests all start the game this way.

#include <filesystem>

namespace eng {
class World;
class Compositor;
}  // namespace eng

namespace Content {

struct GameOptions {
    int screenWidth = 1280;
    int screenHeight = 720;
    bool soundDevice = false;  // play through the sound card, when there is one
    bool childLock = false;    // quitting needs the quit button held (see ParentOptions)
    // Where the keep buttons keep pictures and the gallery finds them; empty: no gallery
    // (keeping says so and keeps nothing).
    std::filesystem::path galleryFolder{};
};

// Returns the compositor that draws the game.
eng::Compositor& SetUpGame(eng::World& world, const GameOptions& options);

}  // namespace Content
