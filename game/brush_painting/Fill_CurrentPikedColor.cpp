/*
 * Turns a picked swatch into settings of the brush canvas. OnCreate finds the canvas, and
 * _PickedColour records each pick and then passes on the pen colour, the tool kind and, for some
 * tools, a texture. OnStart also looks up two scene objects by name and takes them out of their
 * parents.
 */
#include "game/brush_painting/Fill_CurrentPikedColor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/brush_painting/Fill_Drawable.h"

namespace Paint {

using Kind = PaintUtility::ColourObjType;

void Fill_CurrentPikedColor::OnCreate() {
    DrwaScript = GetWorld().FindSingle<Fill_Drawable>();
    if (!DrwaScript) {
        eng::Log::Warning(
            "Fill_CurrentPikedColor: the scene has no brush canvas; picks go nowhere");
    }
    _CurrentPickedcolor = {255, 255, 255, 255};
}

void Fill_CurrentPikedColor::OnStart() {
    BackgroundTex = FindAndDetach(kBackgroundName);
    Fill_DrawingBoard = FindAndDetach(kDrawingBoardName);
}

eng::Object* Fill_CurrentPikedColor::FindAndDetach(const char* name) {
    eng::Object* found = GetWorld().FindByName(name);
    if (!found) {
        eng::Log::Warning(std::string("Fill_CurrentPikedColor: the scene has no object named '") +
                          name + "'");
        return nullptr;
    }
    found->SetParent(nullptr, true);
    return found;
}

void Fill_CurrentPikedColor::_PickedColour(ColourF new_color, PaintUtility::ColourObjType TypeOfObj,
                                           eng::TexturePtr texture) {
    _ColorObjType = TypeOfObj;
    const Colour32 c = ToColour32(new_color);
    _CurrentPickedcolor = c;
    _SetTexture = texture;
    // The pick is recorded above even when there is no canvas to receive it.
    if (!DrwaScript) return;

    // The pen gets full alpha whatever the swatch has; _CurrentPickedcolor keeps the swatch's own.
    const Colour32 opaque{c.r, c.g, c.b, 255};
    auto tintBackground = [&] {
        if (eng::SpriteRenderer* background = DrwaScript->_B_G_SpriteRendere) {
            background->material()->color = {new_color.r, new_color.g, new_color.b, 1};
        }
    };
    switch (TypeOfObj) {
        case Kind::Crayon:
            DrwaScript->Pen_Colour = opaque;
            tintBackground();
            // The kind goes before the texture, because CreatBGtex syncs the canvas and so passes
            // on the kind before the new pixels.
            DrwaScript->SetPenBrush(Kind::Crayon);
            DrwaScript->CreatBGtex(_CryonColourTex);
            break;
        case Kind::Pencile:
            DrwaScript->Pen_Colour = opaque;
            tintBackground();
            DrwaScript->SetPenBrush(Kind::Pencile);
            DrwaScript->CreatBGtex(_PencilColourTex);
            break;
        // No texture is set here, so the canvas keeps the grain or pattern of the previous tool,
        // and the paper keeps its colour.
        case Kind::Brush:
        case Kind::Eraser:
            DrwaScript->Pen_Colour = opaque;
            DrwaScript->SetPenBrush(TypeOfObj);
            break;
        case Kind::Pattern:
            // The swatch's colour is not used for a pattern: the pen turns white and the texture
            // comes from the swatch.
            DrwaScript->Pen_Colour = {255, 255, 255, 255};
            DrwaScript->SetPenBrush(Kind::Pattern);
            DrwaScript->CreatBGtex(texture);
            break;
        default:
            break;  // glitter: the canvas keeps its tool
    }
}

}  // namespace Paint
