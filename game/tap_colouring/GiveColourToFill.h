#pragma once
// A region of a tap-colouring picture. A press on it fills the whole region with the current
// tool by restyling the region's own material (or a fresh copy of the glitter material).
// A fill that changes the region's look is a step of the picture's undo history.

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"
#include "game/tap_colouring/RegionLook.h"

namespace eng {
class Object;
}

namespace Paint {

class CurrentPikedColor;

class GiveColourToFill : public eng::Component {
public:
    // The region shader's properties.
    static constexpr const char* kBaseTex = "_BaseTex";
    static constexpr const char* kType = "_TYPE";
    static constexpr const char* kTiling = "_Tiling";
    static constexpr const char* kGlitterColour = "_Gliter_Color";

    eng::Object* _ThisGameObj = nullptr;
    eng::MaterialPtr _Material;
    CurrentPikedColor* _picker = nullptr;

private:
    eng::MaterialPtr Gliter_MAt;

public:
    eng::MaterialPtr _MYGlit_Mat;
    ColourF _Mycolour{};
    eng::TexturePtr _BaseTexture;
    PaintUtility::ColourObjType _colourObjType = PaintUtility::ColourObjType::Crayon;

    void OnCreate() override;
    void OnPointerPress() override;

    // The region's look now, and the look put back (by undo).
    RegionLook Look() const;
    void ShowLook(const RegionLook& look);

    // Filled with a colour, a pattern or glitter (and not rubbed out since).
    bool IsColoured() const {
        return filled_ && _colourObjType != PaintUtility::ColourObjType::Eraser;
    }

private:
    bool filled_ = false;
};

}  // namespace Paint
