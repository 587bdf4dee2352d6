#pragma once
// What every activity's palette swatch carries (Get_Colour, Fill_Get_Colour, F_Get_Colour):
// the tool it hands over, its colour or pattern, the current-tool holder it hands them to
// (`Picker`), and whether it is the chosen one, shifted kSelectedShift to the left.

#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

template <class Picker>
class PaletteSwatch : public eng::Component {
public:
    static constexpr float kSelectedShift = 0.6f;  // world units to the left

    PaintUtility::ColourObjType My_Type = PaintUtility::ColourObjType::Crayon;
    Picker* _picker = nullptr;
    eng::TexturePtr PatternTexure;
    Colour32 color{};
    bool SelectedThis = false;
};

}  // namespace Paint
