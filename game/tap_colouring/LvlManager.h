#pragma once
// The tap-colouring level controller: puts the chosen picture on the board, offers Next,
// Retry and Leave, and blocks taps on the picture while the back panel is shown.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

namespace Paint {

class GiveColourToFill;
class NeverDestroyData;

class LvlManager : public eng::Component {
public:
    static constexpr const char* kResourcePath = "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";
    static constexpr int kScene = 4;

    std::vector<eng::ObjectTemplatePtr> Lvls_prefebs;
    eng::Object* InstanciatedLvl = nullptr;
    eng::Ref<NeverDestroyData> _DataTravler;
    std::int32_t _Lvl_No = 0;
    eng::Object* _GameBoardPanel = nullptr;
    eng::Object* _Back_Panel = nullptr;
    std::vector<GiveColourToFill*> ColourFillScript;

    void OnStart() override;
    void OnFrame() override;

    void InstanciatLvl();
    void NextButton();
    void Retry();
    void Leave();
    void BlockLvlTouch();
    void UnBlockLvlTouch();

private:
    void SetBoardTouch(bool enabled);
};

}  // namespace Paint
