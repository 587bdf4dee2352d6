#pragma once
// One swatch of the colour-by-number palette: a crayon colour with the number the palette
// gave it. Released on, it becomes the selected swatch, shifted to the left, and hands its
// colour, kind and number to the current-tool holder; once every region of its number is
// coloured it returns to its place, leaves the palette and tells the level controller.

#include <cstdint>

#include "engine/core/Component.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class TextLabel;
}

namespace Paint {

class N_CurrentPikedColor;
class N_Lvl_Manager;

class N_Get_Colour : public eng::Component {
public:
    static constexpr float kSelectedShift = 0.6f;  // world units to the left

    PaintUtility::ColourObjType My_Type = PaintUtility::ColourObjType::Crayon;
    PaintUtility::Number My_Number = PaintUtility::Number::zero;
    N_CurrentPikedColor* _picker = nullptr;
    Colour32 color{};
    PaintUtility::Number _Picked_C_No = PaintUtility::Number::zero;
    eng::TextLabel* txt = nullptr;
    bool SelectedThis = false;
    N_Lvl_Manager* n_Lvl_Manager = nullptr;
    std::int32_t usedInScene = 0;

    void OnCreate() override;
    // Runs after the level controller's start, so the label shows the assigned number.
    void OnStart() override;
    void OnPointerRelease() override;

    void On_Off();
    // Undo gave one of its regions back: a swatch that had left the palette returns (still
    // the chosen one if nothing was picked since) and the level has a colour to use up again.
    void ComeBack();
};

}  // namespace Paint
