#include "game/colour_by_number/N_GiveColourToFill.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/shell/AudioManager.h"

namespace Paint {

using Kind = PaintUtility::ColourObjType;

void N_GiveColourToFill::OnCreate() {
    if (auto* renderer = Owner().GetComponent<eng::SpriteRenderer>()) {
        _Material = renderer->material();
    }
    _picker = GetWorld().FindSingle<N_CurrentPikedColor>();
    _ColourMang = GetWorld().FindSingle<N_ColourObjManager>();
}

eng::Object& N_GiveColourToFill::MakeLabelObject() {
    if (EmptyObj) return GetWorld().Instantiate(*EmptyObj, &Owner());
    eng::Log::Warning("region " + Owner().Name() +
                      " has no label template; its number gets a plain label");
    eng::Object& label = GetWorld().CreateObject("NumberLabel", &Owner());
    label.AddComponent<eng::TextLabel>();
    return label;
}

void N_GiveColourToFill::OnStart() {
    eng::Object* anchor = Owner().Child(0);
    eng::Object& label = MakeLabelObject();
    _TextObjTmp = label.GetComponentInChildren<eng::TextLabel>();
    if (_TextObjTmp) {
        _TextObjTmp->text.clear();
        _TextObjTmp->text = std::to_string(static_cast<int>(Colour_No));
        _TextObjTmp->fontSize = kLabelFontSize;
    }
    if (!anchor) {
        eng::Log::Warning("region " + Owner().Name() +
                          " has no anchor for its number; the number sits at its centre");
        return;
    }
    label.SetParent(anchor, true);
    label.SetLocalPosition({0, 0, 0});
}

void N_GiveColourToFill::OnPointerPress() {
    if (!_picker) return;
    _colourObjType = _picker->_ColorObjType;
    _SetColor = ToColourF(_picker->_CurrentPickedcolor);
    _CMatchNo = _picker->_Picked_C_No;

    switch (_colourObjType) {
        case Kind::Crayon:
            if (_CMatchNo != Colour_No || Coloured) return;
            PlayTouchSound(GetWorld(), TouchKind::Fill);
            GetWorld().GetInput().MarkPressUsed();
            if (_ColourMang) _ColourMang->Colored(static_cast<std::int32_t>(_CMatchNo));
            if (_Material) _Material->SetTexture(kBaseTex, _picker->_CryonColourTex);
            if (_TextObjTmp) _TextObjTmp->text.clear();
            if (_Material) _Material->color = _SetColor;
            Coloured = true;
            return;
        case Kind::Eraser:
            PlayTouchSound(GetWorld(), TouchKind::Fill);
            GetWorld().GetInput().MarkPressUsed();
            if (_Material) _Material->SetTexture(kBaseTex, nullptr);
            return;
        default:
            return;
    }
}

}  // namespace Paint
