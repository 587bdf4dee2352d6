#pragma once
// Sits on each piece of a brush-painting picture. It records the piece the child pressed and
// keeps a stroke inside it: leaving any piece stops the brush for the rest of the press, and
// only coming back into the pressed piece lets it paint again, starting afresh.

#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Texture.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace Paint {

class Fill_CurrentPikedColor;
class Fill_Drawable;
class Fill_LvlManager;

class Fill_SetAsTarget : public eng::Component {
public:
    Fill_Drawable* _DrawScript = nullptr;
    Fill_LvlManager* _LvlManger = nullptr;
    Fill_CurrentPikedColor* _CurentPickedColor = nullptr;
    // Kept for the editor; the pieces no longer use them.
    eng::Object* placer = nullptr;
    eng::Object* BordForMe = nullptr;
    eng::Object* DrawingBoard = nullptr;
    eng::Object* InstansiatedBord = nullptr;
    eng::SpriteRenderer* _IBordSpriteR = nullptr;
    eng::TexturePtr _IBordSpritTex;
    eng::TexturePtr _texture;
    bool _This_Selected = false;
    std::vector<ColourF> _TotalPixel_Color;
    ColourF Reset_Colour{1, 1, 1, 1};

    void OnCreate() override;
    void OnPointerPress() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerRelease() override;
};

}  // namespace Paint
