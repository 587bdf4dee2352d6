#include "content/scenes/Scenes.h"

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
    world.EndBuild();
}

void BuildPlaceholderScene(eng::World& world, int index) {
    world.BeginBuild();
    world.CreateObject("Scene" + std::to_string(index));
    world.EndBuild();
}

}  // namespace Content
