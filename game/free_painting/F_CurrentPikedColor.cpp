/*
 * Turns a swatch's pick into settings of the free canvas: the kind, texture and colour are
 * remembered, then the pen colour, tool pixels and pixel rule are set as the kind requires. A
 * caller should set previousColor before _PickedColour, since the warning about a missing texture
 * takes the swatch's name from it.
 */
#include "game/free_painting/F_CurrentPikedColor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/free_painting/F_Drawable.h"

namespace Paint {

using Kind = PaintUtility::ColourObjType;

void F_CurrentPikedColor::OnCreate() {
    DrwaScript = GetWorld().FindSingle<F_Drawable>();
    if (!DrwaScript) {
        eng::Log::Warning("F_CurrentPikedColor: the scene has no free canvas; picks go nowhere");
    }
    _CurrentPickedcolor = {255, 255, 255, 255};
}

void F_CurrentPikedColor::_PickedColour(ColourF new_color, PaintUtility::ColourObjType TypeOfObj,
                                        eng::TexturePtr texture) {
    _ColorObjType = TypeOfObj;
    _SetTexture = texture;
    const Colour32 c = ToColour32(new_color);
    _CurrentPickedcolor = c;
    // The pick is remembered even when there is no canvas to receive it.
    if (!DrwaScript) return;

    // The swatch that asked, for the warning about a missing texture.
    const eng::Object* swatch = previousColor.Get();
    const std::string swatchName = swatch ? swatch->Name() : std::string("(unknown)");
    const Colour32 opaque{c.r, c.g, c.b, 255};
    auto tint = [&] {
        if (eng::SpriteRenderer* paper = DrwaScript->CamSpriteRend) {
            paper->material()->color = {new_color.r, new_color.g, new_color.b, 1};
        }
    };
    switch (TypeOfObj) {
        case Kind::Crayon:
        case Kind::Pencile:
            DrwaScript->Pen_Colour = opaque;
            tint();
            // Crayons and pencils use their shared grain; the texture passed in is only kept in
            // _SetTexture.
            DrwaScript->TextureCreat(TypeOfObj == Kind::Crayon ? _CryonColourTex : _PencilColourTex,
                                     swatchName);
            DrwaScript->_CurrentUsedType = TypeOfObj;
            break;
        case Kind::Brush:
        case Kind::Eraser:
            // TextureCreat is not called for these kinds, so the tool pixels of an earlier pick
            // stay loaded.
            DrwaScript->Pen_Colour = opaque;
            DrwaScript->_CurrentUsedType = TypeOfObj;
            break;
        case Kind::Pattern:
            // The swatch's own colour does not reach the canvas here: the pen is plain white.
            DrwaScript->Pen_Colour = {255, 255, 255, 255};
            DrwaScript->TextureCreat(texture, swatchName);
            DrwaScript->_CurrentUsedType = Kind::Pattern;
            break;
        default:
            break;  // glitter, or no kind at all: the canvas keeps its tool
    }
}

}  // namespace Paint
