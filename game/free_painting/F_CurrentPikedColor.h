#pragma once
// The free-painting current tool. A swatch hands it its colour, tool kind and texture; it sets
// up the free canvas at once: the pen colour (always opaque), the per-pixel rule, and for
// crayons, pencils and patterns the canvas-sized grain or pattern pixels; crayon and pencil
// picks also tint the material of the canvas's CamSpriteRend.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
}

namespace Paint {

class CurrentPikedColor;
class F_Drawable;

class F_CurrentPikedColor : public eng::Component {
private:
    // Nothing ever records an instance here, so it reads as none.
    CurrentPikedColor* PatchMInstance() const { return nullptr; }

public:
    F_Drawable* DrwaScript = nullptr;
    PaintUtility::ColourObjType _ColorObjType = PaintUtility::ColourObjType::Crayon;
    eng::TexturePtr _CryonColourTex;
    eng::TexturePtr _PencilColourTex;
    Colour32 _CurrentPickedcolor{255, 255, 255, 255};
    eng::Ref<eng::Object> previousColor;
    eng::TexturePtr _SetTexture;

    void OnCreate() override;

    void _PickedColour(ColourF new_color, PaintUtility::ColourObjType TypeOfObj,
                       eng::TexturePtr texture);
};

}  // namespace Paint
