#include "content/GameSetup.h"

#include "content/pictures/LevelImporters.h"
#include "content/scenes/Scenes.h"
#include "content/shaders/PaintShaders.h"
#include "engine/core/World.h"

namespace Content {

void SetUpGame(eng::World& world, const GameOptions& /*options*/) {
    RegisterShaders();
    InstallResources(world);
    RegisterScenes(world);
    world.LoadSceneNow(kMenuScene);
}

}  // namespace Content
