/*
 * Shows a region's number and applies the current tool when the region is pressed. OnPointerPress
 * saves the present look, copies the picker's kind, colour and number, and changes the region only
 * if they allow it. The saved look then goes to the undo history in a NumberFillStep, and ShowLook
 * can put it back. Colour_No has to be assigned before OnStart, which writes it into the label.
 */
#include "game/colour_by_number/N_GiveColourToFill.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "game/colour_by_number/N_ColourObjManager.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/shell/AudioManager.h"
#include "game/shell/UndoHistory.h"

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
    // Read before the label is made: the label is created under this same object, so in a region
    // without children it would be taken for the anchor.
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
    // Set after the change of parent, because a local position is measured from the parent; zero
    // puts the label on the anchor.
    label.SetLocalPosition({0, 0, 0});
}

void N_GiveColourToFill::OnPointerPress() {
    if (!_picker) return;
    // Taken before the three fields below are overwritten, so the saved look holds their earlier
    // values too.
    NumberRegionLook before = Look();
    _colourObjType = _picker->_ColorObjType;
    _SetColor = ToColourF(_picker->_CurrentPickedcolor);
    _CMatchNo = _picker->_Picked_C_No;

    switch (_colourObjType) {
        case Kind::Crayon:
            // With number 2 on the region and 3 picked, the press ends here without sound, mark or
            // undo step. A region already coloured also stops here, or its swatch's count would
            // drop twice for one region.
            if (_CMatchNo != Colour_No || Coloured) return;
            PlayTouchSound(GetWorld(), TouchKind::Fill);
            GetWorld().GetInput().MarkPressUsed();
            if (_ColourMang) _ColourMang->Colored(static_cast<std::int32_t>(_CMatchNo));
            if (_Material) _Material->SetTexture(kBaseTex, _picker->_CryonColourTex);
            if (_TextObjTmp) _TextObjTmp->text.clear();
            if (_Material) _Material->color = _SetColor;
            Coloured = true;
            Remember(std::move(before), static_cast<std::int32_t>(_CMatchNo));
            return;
        case Kind::Eraser:
            PlayTouchSound(GetWorld(), TouchKind::Fill);
            GetWorld().GetInput().MarkPressUsed();
            // Without a texture there is nothing to rub out, so no step is pushed that would undo
            // nothing.
            if (_Material && _Material->GetTexture(kBaseTex)) {
                _Material->SetTexture(kBaseTex, nullptr);
                // Rubbing out leaves Coloured and the palette's count alone, so the step carries
                // -1 in place of a colour number.
                Remember(std::move(before), -1);
            }
            return;
        default:
            return;
    }
}

void N_GiveColourToFill::Remember(NumberRegionLook before, std::int32_t usedNumber) {
    // Without a history the saved look is dropped and the change simply stands.
    if (UndoHistory* history = UndoHistory::Of(GetWorld())) {
        history->Push(std::make_unique<NumberFillStep>(*this, std::move(before), usedNumber));
    }
}

NumberRegionLook N_GiveColourToFill::Look() const {
    NumberRegionLook look;
    // The material's content is stored rather than the pointer, since the press goes on to change
    // that same material.
    if (_Material) look.own = *_Material;
    if (_TextObjTmp) look.label = _TextObjTmp->text;
    look.coloured = Coloured;
    look.kind = _colourObjType;
    look.setColour = _SetColor;
    look.matchNumber = _CMatchNo;
    return look;
}

// Puts back the region alone. The swatch's count is not touched here; raising it again is the work
// of the palette's Uncoloured.
void N_GiveColourToFill::ShowLook(const NumberRegionLook& look) {
    if (_Material) _Material->Restore(look.own);
    if (_TextObjTmp) _TextObjTmp->text = look.label;
    Coloured = look.coloured;
    _colourObjType = look.kind;
    _SetColor = look.setColour;
    _CMatchNo = look.matchNumber;
}

}  // namespace Paint
