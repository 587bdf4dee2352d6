#pragma once
// The tap-colouring current tool: what the palette picked last, and the textures and the
// glitter material that the tools fill with.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
}

namespace Paint {

class CurrentPikedColor : public eng::Component {
public:
    // Nothing ever records an instance here, so it reads as none.
    CurrentPikedColor* PatchMInstance() const { return nullptr; }

    PaintUtility::ColourObjType _ColorObjType = PaintUtility::ColourObjType::Crayon;
    eng::TexturePtr _CryonColourTex;
    eng::TexturePtr _PencilColourTex;
    eng::MaterialPtr _GliterMat;
    eng::TexturePtr _PatternColourTex;
    Colour32 _CurrentPickedcolor{};
    eng::Ref<eng::Object> previousColor;

    void OnCreate() override;

    void _PickedColour(ColourF color, PaintUtility::ColourObjType TypeOfObj,
                       eng::TexturePtr Pattern);
};

}  // namespace Paint
