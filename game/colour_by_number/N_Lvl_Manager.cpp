/*
 * Puts the chosen picture on the board, tracks how many colours are still to be used up and shows
 * the victory panel some time after the last one. The order in OnStart matters: the level number
 * and templates come first, then the level, during which the palette fills _UsedCrayons, and last
 * Chaker, which takes that list's size. Swatches lower Chaker and ask for the victory check;
 * NotWonYet raises it when undo brings a colour back.
 */
#include "game/colour_by_number/N_Lvl_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/shell/LevelTemplates.h"
#include "game/shell/NeverDestroyData.h"
#include "game/shell/UndoHistory.h"

namespace Paint {

void N_Lvl_Manager::OnStart() {
    _DataTravler = GetWorld().FindSingle<NeverDestroyData>();
    n_ColourObjManager = GetWorld().FindSingle<N_ColourObjManager>();
    if (NeverDestroyData* holder = _DataTravler.Get()) _Lvl_No = holder->Lvl_No;
    Lvls_prefebs = LoadLevelTemplates(GetWorld(), kResourcePath);
    InstanciatLvl();
    Chaker =
        n_ColourObjManager ? static_cast<std::int32_t>(n_ColourObjManager->_UsedCrayons.size()) : 0;
}

void N_Lvl_Manager::InstanciatLvl() {
    const eng::ObjectTemplate* level = ChooseLevel(Lvls_prefebs, _Lvl_No, "colour-by-number");
    if (!level || !_GameBoardPanel) return;
    PutLevelOnBoard(*level);
    if (!n_ColourObjManager || !n_ColourObjManager->_Piece.empty() || _Lvl_No == 0) return;
    // A picture with nothing to colour cannot be played: the first picture stands in for it.
    eng::Log::Warning("the colour-by-number picture " + level->name +
                      " has no regions; showing the first picture");
    GetWorld().Destroy(*InstanciatedLvl);
    _Lvl_No = 0;
    // The assignment starts from a palette with every swatch shown.
    for (eng::BoxCollider2D* swatch : n_ColourObjManager->_Crayons) swatch->Owner().SetActive(true);
    // The palette's assignment runs a second time in here. The empty picture matched no swatch, so
    // the first run's inversion hid them all; without showing them again, the second would end
    // with every swatch visible.
    PutLevelOnBoard(*Lvls_prefebs.front());
}

void N_Lvl_Manager::PutLevelOnBoard(const eng::ObjectTemplate& level) {
    InstanciatedLvl = &GetWorld().Instantiate(level, _GameBoardPanel);
    // Called once the level exists, because the palette collects the regions present at that
    // moment.
    if (n_ColourObjManager) n_ColourObjManager->ManagePice_Color();
}

void N_Lvl_Manager::NextButton() {
    if (InstanciatedLvl) GetWorld().Destroy(*InstanciatedLvl);
    InstanciatedLvl = nullptr;
    _Lvl_No = NextLevelNumber(_Lvl_No, Lvls_prefebs.size());
    // Stored before the scene loads, because OnStart reads the number back from this holder.
    if (NeverDestroyData* holder = _DataTravler.Get()) holder->Lvl_No = _Lvl_No;
    GetWorld().LoadScene(kScene);
}

void N_Lvl_Manager::Retry() {
    GetWorld().LoadScene(kScene);
}

void N_Lvl_Manager::Leave() {
    GetWorld().LoadScene(0);
}

void N_Lvl_Manager::BlockLvlTouch() {
    SetBoardTouch(false);
}

void N_Lvl_Manager::UnBlockLvlTouch() {
    SetBoardTouch(true);
}

void N_Lvl_Manager::SetBoardTouch(bool enabled) {
    if (!_GameBoardPanel) return;
    for (auto* collider : _GameBoardPanel->GetComponentsInChildren<eng::PolygonCollider2D>()) {
        collider->SetEnabled(enabled);
    }
}

// The back key opens and closes the panel. The regions' colliders are off while it is open, so a
// press on the panel cannot colour the picture behind it.
void N_Lvl_Manager::OnFrame() {
    if (!GetWorld().GetInput().GetKeyDown(eng::kKeyBack) || !_Back_Panle) return;
    if (_Back_Panle->ActiveSelf()) {
        _Back_Panle->SetActive(false);
        UnBlockLvlTouch();
    } else {
        _Back_Panle->SetActive(true);
        BlockLvlTouch();
    }
}

void N_Lvl_Manager::ChakeForVictory() {
    if (Chaker == 0) StartSequence(Victory(victoryRound_));
}

void N_Lvl_Manager::NotWonYet() {
    ++Chaker;
    // Makes any victory still waiting out its delay outdated.
    ++victoryRound_;
}

bool N_Lvl_Manager::VictoryShown() const {
    return VictoryPanel && VictoryPanel->ActiveSelf();
}

eng::Sequence N_Lvl_Manager::Victory(int round) {
    co_await eng::Wait(kVictoryDelay);
    // If the last region is coloured in round 3 and undone during the wait, the round is 4 and
    // this sequence ends. Testing Chaker would not do: if the picture is finished again within the
    // delay it is back at 0, and the old sequence would show the panel too early.
    if (round != victoryRound_) co_return;
    if (VictoryPanel) VictoryPanel->SetActive(true);
    // The picture is finished: what is shown now stays.
    if (UndoHistory* history = UndoHistory::Of(GetWorld())) history->Clear();
}

}  // namespace Paint
