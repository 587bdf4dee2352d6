/*
 * Loads the level templates, puts the one for the current level number on the board, and moves
 * between levels by reloading the scene. The number travels through the NeverDestroyData holder:
 * OnStart reads it and NextButton writes it. The back key toggles the back panel and the picture's
 * colliders together.
 */
#include "game/tap_colouring/LvlManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/shell/LevelTemplates.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {

void LvlManager::OnStart() {
    _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    if (NeverDestroyData* holder = _DataTravler.Get()) _Lvl_No = holder->Lvl_No;
    Lvls_prefebs = LoadLevelTemplates(GetWorld(), kResourcePath);
    InstanciatLvl();
}

void LvlManager::InstanciatLvl() {
    eng::Log::Info(std::to_string(Lvls_prefebs.size()));
    const eng::ObjectTemplate* level = ChooseLevel(Lvls_prefebs, _Lvl_No, "tap-colouring");
    // With no level or no board, InstanciatedLvl stays null, which NextButton allows for.
    if (!level || !_GameBoardPanel) return;
    InstanciatedLvl = &GetWorld().Instantiate(*level, _GameBoardPanel);
}

void LvlManager::NextButton() {
    _Lvl_No = NextLevelNumber(_Lvl_No, Lvls_prefebs.size());
    // Stored before Retry reloads the scene, since OnStart takes the level number from the holder.
    if (NeverDestroyData* holder = _DataTravler.Get()) holder->Lvl_No = _Lvl_No;
    if (InstanciatedLvl) GetWorld().Destroy(*InstanciatedLvl);
    InstanciatedLvl = nullptr;
    Retry();
}

void LvlManager::Retry() {
    GetWorld().LoadScene(kScene);
}

void LvlManager::Leave() {
    GetWorld().LoadScene(0);
}

void LvlManager::BlockLvlTouch() {
    SetBoardTouch(false);
}

void LvlManager::UnBlockLvlTouch() {
    SetBoardTouch(true);
}

void LvlManager::SetBoardTouch(bool enabled) {
    if (!_GameBoardPanel) return;
    for (auto* collider : _GameBoardPanel->GetComponentsInChildren<eng::PolygonCollider2D>()) {
        collider->SetEnabled(enabled);
    }
}

void LvlManager::OnFrame() {
    if (!GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !_Back_Panel) return;
    // The colliders are on exactly when the panel is hidden, so both calls in a branch belong
    // together.
    if (_Back_Panel->ActiveSelf()) {
        _Back_Panel->SetActive(false);
        UnBlockLvlTouch();
    } else {
        _Back_Panel->SetActive(true);
        BlockLvlTouch();
    }
}

}  // namespace Paint
