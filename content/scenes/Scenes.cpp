/*
 * Fills the world's scene registry, pairing each scene index with a display name and the function
 * that builds it.
 */
#include "content/scenes/Scenes.h"

#include <string>

#include "engine/core/World.h"

namespace Content {

void RegisterScenes(eng::World& world) {
    world.RegisterScene(kMenuScene, "menu", BuildMenuScene);
    // Indexed by the scene constants 1 to 4, so its order must follow them. Entry 0 is a
    // placeholder: the menu and the magic page, whose index 5 lies past the end, pass their names
    // directly.
    const char* names[] = {"", "free painting", "colour by number", "brush painting",
                           "tap colouring"};
    world.RegisterScene(kTapColouringScene, names[kTapColouringScene], BuildTapColouringScene);
    world.RegisterScene(kFreePaintingScene, names[kFreePaintingScene], BuildFreePaintingScene);
    world.RegisterScene(kColourByNumberScene, names[kColourByNumberScene],
                        BuildColourByNumberScene);
    world.RegisterScene(kBrushPaintingScene, names[kBrushPaintingScene], BuildBrushPaintingScene);
    world.RegisterScene(kMagicPageScene, "magic page", BuildMagicPageScene);
}

}  // namespace Content
