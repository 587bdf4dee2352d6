/*
 * Turns a press on a region into a fill with the tool that the CurrentPikedColor holder has at
 * that moment. The press saves the region's look, restyles its material for the tool, and pushes
 * the saved look to the undo history if anything changed. Undo hands that look back to ShowLook,
 * so whatever a fill changes has to be covered by both Look and ShowLook.
 */
#include "game/tap_colouring/GiveColourToFill.h"

#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/shell/AudioManager.h"
#include "game/shell/UndoHistory.h"
#include "game/tap_colouring/CurrentPikedColor.h"
#include "game/tap_colouring/RegionFillStep.h"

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
    // Without a holder, a renderer or an own material the press is left unused and makes no sound.
    if (!_picker || !renderer || !_Material) return;
    PlayTouchSound(GetWorld(), TouchKind::Fill);
    GetWorld().GetInput().MarkPressUsed();
    // Taken before the first change below; any later and undo would bring back part of the new
    // fill.
    RegionLook before = Look();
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
            // material() gives this region its own copy, so the tint on the next line does not
            // reach the shared glitter material.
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
    // A second tap with the same crayon and colour leaves the look equal, so it adds no undo step.
    // The first fill of a region does add one, because filled_ goes from false to true.
    if (UndoHistory* history = UndoHistory::Of(GetWorld()); history && !before.SameAs(Look())) {
        history->Push(std::make_unique<RegionFillStep>(*this, std::move(before)));
    }
}

RegionLook GiveColourToFill::Look() const {
    const auto* renderer = Owner().GetComponent<eng::SpriteRenderer>();
    RegionLook look;
    look.drawnWith = renderer ? renderer->sharedMaterial : nullptr;
    // Copied by value because fills edit _Material in place; a saved pointer would show the new
    // values.
    if (_Material) look.own = *_Material;
    look.glitter = _MYGlit_Mat;
    look.kind = _colourObjType;
    look.colour = _Mycolour;
    look.filled = filled_;
    return look;
}

void GiveColourToFill::ShowLook(const RegionLook& look) {
    if (auto* renderer = Owner().GetComponent<eng::SpriteRenderer>()) {
        renderer->sharedMaterial = look.drawnWith;
    }
    if (_Material) _Material->Restore(look.own);
    _MYGlit_Mat = look.glitter;
    _colourObjType = look.kind;
    _Mycolour = look.colour;
    filled_ = look.filled;
}

}  // namespace Paint
