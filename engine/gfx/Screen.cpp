/*
 * Asks the world's Compositor service on each call and keeps no copy, using fixed numbers while
 * the world has none.
 */
#include "engine/gfx/Screen.h"

#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"

namespace eng {

int Screen::Width(const World& world) {
    const auto* compositor = world.GetService<Compositor>();
    return compositor ? compositor->ScreenWidth() : 1280;
}

int Screen::Height(const World& world) {
    const auto* compositor = world.GetService<Compositor>();
    return compositor ? compositor->ScreenHeight() : 720;
}

}  // namespace eng
