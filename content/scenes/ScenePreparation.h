#pragma once
// While the menu's loading page shows, each activity's scene is prepared ahead of its build:
// its level's picture rasterised and the generated art its build asks for (grains, swatch
// pictures, panel faces, badges) made into their caches, one small job a frame, so that the
// frame that builds the scene and the first one it draws are on time.

namespace eng {
class World;
}

namespace Content {

// Gives every activity scene of the world its preparer (after RegisterScenes).
void RegisterScenePreparations(eng::World& world);

}  // namespace Content
