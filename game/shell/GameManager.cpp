#include "game/shell/GameManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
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
    // The kept data holder, searched for again only when the one held is gone or going (a
    // duplicate made by a new menu removes itself).
    const NeverDestroyData* held = _DataTravler.Get();
    if (!held || held->Owner().IsBeingDestroyed() || !held->Owner().ActiveInHierarchy()) {
        _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    }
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

eng::Sequence GameManager::LodingScreen() {
    if (_LodingPage) {
        _LodingPage->SetActive(true);
        HideUnderLoadingPage();
    }
    StartSequence(PrepareWhileLoading());
    co_await eng::Wait(3.5f);
    StartSequence(LoadAscyncManager());
}

// The page covers the whole screen with an opaque colour, so nothing else of the menu can
// show: it is drawn no more, and the frame that shows the page draws the page alone.
void GameManager::HideUnderLoadingPage() {
    const eng::Object* under = _LodingPage->Parent();
    if (!under) return;
    for (const eng::Object* sibling : under->Children()) {
        if (sibling == _LodingPage) continue;
        for (eng::Renderer* r : sibling->GetComponentsInChildren<eng::Renderer>()) {
            r->SetEnabled(false);
        }
    }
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
