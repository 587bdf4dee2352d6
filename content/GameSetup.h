#pragma once
// Puts the whole game into a world: the labels' font, the engine systems the scenes need
// (compositor, pointer events, sound) and every scene, then opens the menu. The desktop
// program, the headless program and the scene tests all start the game this way.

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
};

// Returns the compositor that draws the game.
eng::Compositor& SetUpGame(eng::World& world, const GameOptions& options);

}  // namespace Content
