#include "game/tap_colouring/GiveColourToFill.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/shell/AudioManager.h"
#include "game/tap_colouring/CurrentPikedColor.h"

namespace Paint {

using Kind = PaintUtility::ColourObjType;

void GiveColourToFill::OnCreate() {
    _picker = GetWorld().FindSingle<CurrentPikedColor>();
    if (_picker) Gliter_MAt = _picker->_GliterMat;
    _ThisGameObj = &Owner();
    if (auto* renderer = Owner().GetComponent<eng::SpriteRenderer>()) {
        _Material = renderer->material();
    }
}

void GiveColourToFill::OnPointerPress() {
    auto* renderer = Owner().GetComponent<eng::SpriteRenderer>();
    if (!_picker || !renderer || !_Material) return;
    PlayTouchSound(GetWorld(), TouchKind::Fill);
    GetWorld().GetInput().MarkPressUsed();
    _colourObjType = _picker->_ColorObjType;
    _Mycolour = ToColourF(_picker->_CurrentPickedcolor);

    switch (_colourObjType) {
        case Kind::Crayon:
            renderer->sharedMaterial = _Material;
            _Material->SetTexture(kBaseTex, _picker->_CryonColourTex);
            _Material->SetFloat(kType, 0);
            break;
        case Kind::Pencile:
            renderer->sharedMaterial = _Material;
            _Material->SetFloat(kType, 0);
            _Material->SetTexture(kBaseTex, _picker->_PencilColourTex);
            _Material->SetVector(kTiling, {2, 1.2f, 0, 0});
            break;
        case Kind::Glitter:
            renderer->sharedMaterial = Gliter_MAt;
            _MYGlit_Mat = renderer->material();
            _MYGlit_Mat->SetColour(kGlitterColour, _Mycolour);
            break;
        case Kind::Brush:
        case Kind::Eraser:
            renderer->sharedMaterial = _Material;
            _Material->SetFloat(kType, 0);
            _Material->SetTexture(kBaseTex, nullptr);
            break;
        case Kind::Pattern:
            renderer->sharedMaterial = _Material;
            _Material->SetFloat(kType, 1);
            _Material->SetTexture(kBaseTex, _picker->_PatternColourTex);
            _Material->SetVector(kTiling, {5, 5, 0, 0});
            break;
        default:
            break;
    }
    _Material->color = _Mycolour;
    filled_ = true;
}

}  // namespace Paint
