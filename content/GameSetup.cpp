#include "content/GameSetup.h"

#include <memory>

#include "content/GameFont.h"
#include "content/ParentOptions.h"
#include "content/pictures/LevelImporters.h"
#include "content/scenes/ScenePreparation.h"
#include "content/scenes/Scenes.h"
#include "content/shaders/PaintShaders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FreshMemory.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/PointerRouter.h"
#include "game/shell/GalleryFolder.h"

namespace Content {

namespace {
constexpr double kPreparationBudgetMs = 6;
}  // namespace

eng::Compositor& SetUpGame(eng::World& world, const GameOptions& options) {
    // Freed memory is kept for reuse, so that a loading page can ready the next scene's.
    eng::KeepFreedMemory();
    eng::Compositor& compositor =
        eng::Compositor::Install(world, options.screenWidth, options.screenHeight);
    eng::PointerRouter::Install(world);
    eng::AudioSystem::Install(world, options.soundDevice);
    eng::TextLabel::SetDefaultFont(GameFont());
    RegisterShaders();
    InstallResources(world);
    world.SetService(std::make_shared<ParentOptions>(ParentOptions{options.childLock}));
    if (!options.galleryFolder.empty()) {
        world.SetService(std::make_shared<Paint::GalleryFolder>(options.galleryFolder));
    }
    RegisterScenes(world);
    RegisterScenePreparations(world);
    // The preparation jobs are a millisecond or two each: a loading page's frame runs them
    // until it has lasted this long, well inside a 60 Hz frame also on one slow core.
    world.SetPreparationBudget(kPreparationBudgetMs);
    world.LoadSceneNow(kMenuScene);
    world.PrepareScene(kMenuScene);  // its hidden panels, in the frames after the first
    return compositor;
}

}  // namespace Content
