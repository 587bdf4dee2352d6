#include "game/shell/GameManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/shell/GalleryPage.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {

void GameManager::OnCreate() {
    _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    GameManager* recorded = _gameManager();
    if (recorded && recorded != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    gameManager_ = this;
}

void GameManager::OnStart() {
    gameManager_ = this;
}

void GameManager::OnFrame() {
    _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    if (Gallery_Page && Gallery_Page->TakeBackKey()) return;
    if (GetWorld().GetInput().GetKeyUp(eng::kKeyBack) && ExitGame) {
        ExitGame->SetActive(!ExitGame->ActiveSelf());
    }
}

void GameManager::SceneToLoad(int Scene) {
    SceneNo = Scene;
}

void GameManager::SelecteLvl(int Lvl) {
    LVL_NO = Lvl;
    if (NeverDestroyData* holder = _DataTravler.Get()) holder->Lvl_No = Lvl;
    Selected_Scene_Lvl(SceneNo, Lvl);
}

void GameManager::Selected_Scene_Lvl(int Scene_No, int /*Lvl_No*/) {
    if (Scene_No >= 2 && Scene_No <= 4) StartSequence(LodingScreen());
}

void GameManager::LoadFunPaint(int Scene) {
    StartSequence(LodingScreen());
    SceneNo = Scene;
}

void GameManager::Quit() {
    GetWorld().App().Quit();
}

void GameManager::ShowLoadingPage() {
    if (!_LodingPage) return;
    _LodingPage->SetActive(true);
    // The page covers the whole menu until the next scene replaces it: what lies beneath is
    // put away, so that the frame the page appears in draws the page alone.
    if (eng::Object* menu = _LodingPage->Parent()) {
        for (eng::Object* part : menu->Children()) {
            if (part != _LodingPage) part->SetActive(false);
        }
    }
}

eng::Sequence GameManager::LodingScreen() {
    ShowLoadingPage();
    StartSequence(PrepareWhileLoading());
    co_await eng::Wait(3.5f);
    StartSequence(LoadAscyncManager());
}

eng::Sequence GameManager::PrepareWhileLoading() {
    co_await eng::NextFrame();
    GetWorld().PrepareScene(SceneNo);
}

eng::Sequence GameManager::LoadAscyncManager() {
    Opretion = GetWorld().LoadSceneAsync(SceneNo);
    co_await eng::NextFrame();
}

}  // namespace Paint
