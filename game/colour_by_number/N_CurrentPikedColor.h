#pragma once
// The colour-by-number current tool: the colour, kind and number of the swatch picked last,
// the crayon texture a coloured region takes, and which swatch stands out as selected.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
}

namespace Paint {

class CurrentPikedColor;

class N_CurrentPikedColor : public eng::Component {
public:
    // A number no swatch ever carries: a holder given it accepts no region until a pick.
    static constexpr PaintUtility::Number kNothingPicked = static_cast<PaintUtility::Number>(-1);

    // Nothing ever records an instance here, so it reads as none.
    CurrentPikedColor* PatchMInstance() const { return nullptr; }

    PaintUtility::ColourObjType _ColorObjType = PaintUtility::ColourObjType::Crayon;
    eng::TexturePtr _CryonColourTex;
    Colour32 _CurrentPickedcolor{};
    PaintUtility::Number _Picked_C_No = PaintUtility::Number::zero;
    eng::Ref<eng::Object> previousColor;

    void OnCreate() override;

    void _PickedColour(ColourF color, PaintUtility::ColourObjType TypeOfObj,
                       PaintUtility::Number No);
};

}  // namespace Paint
