/*
 * Builds the level from the number in the data holder, loading the templates before one is
 * instantiated under the stroke holder. Next advances that number and then, like Retry, loads the
 * scene again. The back key toggles the panel and gives the stroke holder the opposite state.
 */
#include "game/brush_painting/Fill_LvlManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/shell/LevelTemplates.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {

void Fill_LvlManager::OnStart() {
    _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    // Without a holder, _Lvl_No keeps the value it already has.
    if (NeverDestroyData* holder = _DataTravler.Get()) _Lvl_No = holder->Lvl_No;
    Lvls_prefebs = LoadLevelTemplates(GetWorld(), kResourcePath);
    InstanciatLvl();
}

void Fill_LvlManager::InstanciatLvl() {
    const eng::ObjectTemplate* level = ChooseLevel(Lvls_prefebs, _Lvl_No, "brush-painting");
    if (!level || !_Stroke) return;
    InstanciatedLvl = &GetWorld().Instantiate(*level, _Stroke);
}

void Fill_LvlManager::NextButton() {
    if (_Stroke) _Stroke->SetActive(true);
    const int next = NextLevelNumber(_Lvl_No, Lvls_prefebs.size());
    _Lvl_No = next;
    // Stored before Retry loads the scene, because OnStart takes its number from the holder.
    if (NeverDestroyData* holder = _DataTravler.Get()) holder->Lvl_No = next;
    if (InstanciatedLvl) GetWorld().Destroy(*InstanciatedLvl);
    InstanciatedLvl = nullptr;
    Retry();
}

void Fill_LvlManager::Retry() {
    GetWorld().LoadScene(kScene);
}

void Fill_LvlManager::Leave() {
    GetWorld().LoadScene(0);
}

void Fill_LvlManager::OnFrame() {
    if (!GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !_Back_Panel) return;
    const bool show = !_Back_Panel->ActiveSelf();
    _Back_Panel->SetActive(show);
    if (_Stroke) _Stroke->SetActive(!show);
}

}  // namespace Paint
