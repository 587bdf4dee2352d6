#pragma once
// A holder of brush parameters for a material-based version of the magic brush. At start it
// takes the material of the renderer on its own object (none without one) and the pointer
// position; the other fields are authored, and nothing reads them.

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

class UnlitShaderGraphManager : public eng::Component {
public:
    eng::MaterialPtr material;
    Vec4 _PreviousMousePosition{};
    Vec4 _MousePosition{};
    float _BrushSize = 0;
    float _BrushColour = 0;  // one float, not a colour
    float _StrokeSmoothingInterval = 0;
    float _CanvasWidth = 0;
    float _CanvasHeight = 0;
    bool _MouseDown = false;

    void OnStart() override;
};

}  // namespace Paint
