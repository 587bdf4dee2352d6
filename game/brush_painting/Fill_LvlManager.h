#pragma once
// The brush-painting level controller: puts the chosen picture under the stroke holder,
// offers Next, Retry and Leave, and hides the picture while the back panel is shown.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
}

namespace Paint {

class Fill_Drawable;
class NeverDestroyData;

class Fill_LvlManager : public eng::Component {
public:
    static constexpr const char* kResourcePath = "Prefebs/Lvl_Prefebs/ColorPaint_Lvl_Prefeb";
    static constexpr int kScene = 3;

    std::vector<eng::ObjectTemplatePtr> Lvls_prefebs;
    eng::Ref<NeverDestroyData> _DataTravler;
    std::int32_t _Lvl_No = 0;
    eng::Object* _Stroke = nullptr;
    eng::Object* _Back_Panel = nullptr;
    eng::Object* InstanciatedLvl = nullptr;
    eng::Ref<eng::Object> SelectedPice;
    Fill_Drawable* _DrawScript = nullptr;
    eng::Object* BackgroundTex = nullptr;
    eng::Object* Fill_DrawingBoard = nullptr;

    void OnStart() override;
    void OnFrame() override;

    void InstanciatLvl();
    void NextButton();
    void Retry();
    void Leave();
};

}  // namespace Paint
