#pragma once
// One swatch of the free-painting palette. Released on (or picked by the palette), it becomes
// the chosen swatch, shifted to the left, and hands its tool to the current tool.

#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

class F_CurrentPikedColor;

class F_Get_Colour : public eng::Component {
public:
    static constexpr float kSelectedShift = 0.6f;  // world units to the left

    PaintUtility::ColourObjType My_Type = PaintUtility::ColourObjType::Crayon;
    F_CurrentPikedColor* _picker = nullptr;
    eng::TexturePtr PatternTexure;
    Colour32 color{};
    bool SelectedThis = false;

    void OnCreate() override;
    void OnPointerRelease() override;
};

}  // namespace Paint
