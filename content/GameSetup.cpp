#include "content/GameSetup.h"

#include "content/scenes/Scenes.h"
#include "engine/core/World.h"

namespace Content {

void SetUpGame(eng::World& world, const GameOptions& /*options*/) {
    RegisterScenes(world);
    world.LoadSceneNow(kMenuScene);
}

}  // namespace Content
