#pragma once
// The brush-painting current tool. A swatch hands it its colour, tool kind and texture; it
// sets up the piece canvas at once: the pen colour, the per-pixel rule, the grain or pattern
// pixels, and for crayon and pencil the colour of the paper behind the picture.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
}

namespace Paint {

class CurrentPikedColor;
class Fill_Drawable;

class Fill_CurrentPikedColor : public eng::Component {
public:
    static constexpr const char* kBackgroundName = "BackGroundTex";
    static constexpr const char* kDrawingBoardName = "Fill_DrawingBoard";

private:
    // Nothing ever records an instance here, so it reads as none.
    CurrentPikedColor* PatchMInstance() const { return nullptr; }

public:
    Fill_Drawable* DrwaScript = nullptr;
    PaintUtility::ColourObjType _ColorObjType = PaintUtility::ColourObjType::Crayon;
    eng::TexturePtr _CryonColourTex;
    eng::TexturePtr _PencilColourTex;
    Colour32 _CurrentPickedcolor{255, 255, 255, 255};
    eng::Ref<eng::Object> previousColor;
    eng::TexturePtr _SetTexture;
    eng::Object* BackgroundTex = nullptr;
    eng::Object* Fill_DrawingBoard = nullptr;
    eng::Object* Boardholder = nullptr;

    void OnCreate() override;
    void OnStart() override;

    void _PickedColour(ColourF new_color, PaintUtility::ColourObjType TypeOfObj,
                       eng::TexturePtr texture);

private:
    eng::Object* FindAndDetach(const char* name);
};

}  // namespace Paint
