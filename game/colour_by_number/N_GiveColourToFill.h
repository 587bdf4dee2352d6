#pragma once
// A region of a colour-by-number picture. It shows the number of its colour, and a press with
// the crayon of that number reports the use to the palette and colours the region with the
// crayon texture and the picked colour; any other number changes nothing. A press that
// colours the region (or rubs out its texture) is a step of the picture's undo history.

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "game/colour_by_number/NumberFillStep.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
class TextLabel;
}  // namespace eng

namespace Paint {

class N_ColourObjManager;
class N_CurrentPikedColor;

class N_GiveColourToFill : public eng::Component {
public:
    static constexpr const char* kBaseTex = "_BaseTex";
    static constexpr float kLabelFontSize = 3.5f;

    eng::Object* _ThisGameObj = nullptr;
    eng::MaterialPtr _Material;
    N_CurrentPikedColor* _picker = nullptr;
    N_ColourObjManager* _ColourMang = nullptr;
    ColourF _Mycolour{};
    ColourF _SetColor{};
    eng::TexturePtr _BaseTexture;
    PaintUtility::ColourObjType _colourObjType = PaintUtility::ColourObjType::Crayon;
    PaintUtility::Number Colour_No = PaintUtility::Number::zero;
    PaintUtility::Number _CMatchNo = PaintUtility::Number::zero;
    eng::ObjectTemplatePtr EmptyObj;
    Vec2 maxXPoints{};
    Vec2 maxYPoints{};
    bool Coloured = false;
    eng::TextLabel* _TextObjTmp = nullptr;

    void OnCreate() override;
    // Runs after the assignment, so the label shows the region's number.
    void OnStart() override;
    void OnPointerPress() override;

    // What the region shows now, and putting an earlier look back (by undo).
    NumberRegionLook Look() const;
    void ShowLook(const NumberRegionLook& look);

private:
    void Remember(NumberRegionLook before, std::int32_t usedNumber);

    eng::Object& MakeLabelObject();
};

}  // namespace Paint
