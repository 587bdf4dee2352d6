#include "content/scenes/Scenes.h"
#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/shell/GameManager.h"
#include "game/shell/NeverDestroyData.h"

namespace Content {

void BuildMenuScene(eng::World& world) {
    world.BeginBuild();
    world.CreateObject("NeverDestroyData").AddComponent<Paint::NeverDestroyData>();

    eng::Object& exitPanel = world.CreateObject("ExitGame");
    exitPanel.SetActive(false);
    eng::Object& loadingPage = world.CreateObject("LodingPage");
    loadingPage.SetActive(false);

    auto& menu = world.CreateObject("GameManager").AddComponent<Paint::GameManager>();
    menu.ExitGame = &exitPanel;
    menu._LodingPage = &loadingPage;
    BuildSoundController(world, Ui::MakeCanvas(world), {580, 300});
    world.EndBuild();
}

void BuildPlaceholderScene(eng::World& world, int index) {
    world.BeginBuild();
    world.CreateObject("Scene" + std::to_string(index));
    world.EndBuild();
}

}  // namespace Content
