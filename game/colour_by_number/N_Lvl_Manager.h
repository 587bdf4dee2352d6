#pragma once
// The colour-by-number level controller: puts the chosen picture on the board and has the
// palette number it, counts the colours still to be used up, shows the victory panel one
// second after the last one (unless undo brings a colour back in that second; once shown,
// nothing is undone), offers Next, Retry and Leave, and blocks presses on the picture while
// the back panel is shown.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace eng {
class Object;
}

namespace Paint {

class GiveColourToFill;
class NeverDestroyData;
class N_ColourObjManager;

class N_Lvl_Manager : public eng::Component {
public:
    static constexpr const char* kResourcePath = "Prefebs/Lvl_Prefebs/Number_Lvl_prefeb/Solved";
    static constexpr int kScene = 2;
    static constexpr float kVictoryDelay = 1.0f;  // seconds
    // After the palette (whose swatch colours the assignment reads), before the swatches and
    // regions (whose labels show the assigned numbers).
    static constexpr int kStartOrder = -10;

    std::vector<eng::ObjectTemplatePtr> Lvls_prefebs;
    eng::Object* InstanciatedLvl = nullptr;
    eng::Ref<NeverDestroyData> _DataTravler;
    std::int32_t _Lvl_No = 0;
    eng::Object* _GameBoardPanel = nullptr;
    N_ColourObjManager* n_ColourObjManager = nullptr;
    eng::Object* _Back_Panle = nullptr;
    std::vector<GiveColourToFill*> ColourFillScript;  // regions of tap colouring; stays empty
    eng::Object* VictoryPanel = nullptr;
    std::int32_t Chaker = 0;

    int StartOrder() const override { return kStartOrder; }
    void OnStart() override;
    void OnFrame() override;

    void InstanciatLvl();
    void NextButton();
    void Retry();
    void Leave();
    void BlockLvlTouch();
    void UnBlockLvlTouch();
    void ChakeForVictory();
    // A colour used up before is in play again (an undone region): one more to use up, and
    // a victory still waiting to show is called off.
    void NotWonYet();
    bool VictoryShown() const;

private:
    eng::Sequence Victory(int round);
    void SetBoardTouch(bool enabled);
    void PutLevelOnBoard(const eng::ObjectTemplate& level);

    int victoryRound_ = 0;  // a waiting victory shows only in the round it began
};

}  // namespace Paint
