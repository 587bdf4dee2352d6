/*
 * Matches the palette's swatches with the picture's regions by colour. OnStart gives the swatches
 * their colours and must run before ManagePice_Color, which compares the regions with them.
 * ManagePice_Color fills _UsedCrayons, where a swatch's index is its colour number. Colored and
 * Uncoloured look a swatch up by that index, change its usedInScene count and leave it to the
 * swatch to hide or return.
 */
#include "game/colour_by_number/N_ColourObjManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/colour_by_number/N_Get_Colour.h"
#include "game/colour_by_number/N_GiveColourToFill.h"

namespace Paint {

namespace {

N_Get_Colour* SwatchOf(eng::BoxCollider2D* collider) {
    return collider->Owner().GetComponent<N_Get_Colour>();
}

N_GiveColourToFill* RegionOf(eng::PolygonCollider2D* collider) {
    return collider->Owner().GetComponent<N_GiveColourToFill>();
}

bool SameColour(const N_GiveColourToFill& region, const N_Get_Colour& swatch) {
    return region._Mycolour == ToColourF(swatch.color);
}

}  // namespace

void N_ColourObjManager::OnCreate() {
    // OnStart sets this preference to 1 afterwards, so the very first visit still reads 0 here and
    // leaves the hand as it is.
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
}

std::vector<eng::BoxCollider2D*> N_ColourObjManager::SwatchColliders(bool includeInactive) const {
    if (!_CrayonsContent) return {};
    return _CrayonsContent->GetComponentsInChildren<eng::BoxCollider2D>(includeInactive);
}

void N_ColourObjManager::OnStart() {
    NumberFill_Played = true;
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);
    instance_ = this;
    // Inactive swatches are included so that index i means the same swatch in the picture and
    // colour lists, whatever is hidden.
    _Crayons = SwatchColliders(true);

    if (CrayonSprit.size() < _Crayons.size() || _CrayonColors.size() < _Crayons.size()) {
        eng::Log::Warning("the number palette has " + std::to_string(_Crayons.size()) +
                          " swatches but " + std::to_string(CrayonSprit.size()) + " pictures and " +
                          std::to_string(_CrayonColors.size()) +
                          " colours; the swatches without one keep their own look");
    }
    // Each list has its own bound: with 12 swatches, 12 pictures and 10 colours, swatches 10 and
    // 11 get a picture but keep their colour.
    for (size_t i = 0; i < _Crayons.size(); ++i) {
        eng::Object& swatch = _Crayons[i]->Owner();
        if (auto* image = swatch.GetComponent<eng::Image>(); image && i < CrayonSprit.size()) {
            image->sprite = CrayonSprit[i];
        }
        if (auto* picker = swatch.GetComponent<N_Get_Colour>();
            picker && i < _CrayonColors.size()) {
            picker->color = _CrayonColors[i];
        }
    }
}

void N_ColourObjManager::ManagePice_Color() {
    _Piece = Lvl_parent ? Lvl_parent->GetComponentsInChildren<eng::PolygonCollider2D>(true)
                        : std::vector<eng::PolygonCollider2D*>{};
    // Every swatch must be active at this point. One that is already hidden would be shown by the
    // inversion below, whether or not a region has its colour.
    _Crayons = SwatchColliders(true);

    // Hide every swatch whose colour a region has, then invert: the picture's colours remain.
    for (eng::PolygonCollider2D* piece : _Piece) {
        N_GiveColourToFill* region = RegionOf(piece);
        if (!region) continue;
        for (eng::BoxCollider2D* crayon : _Crayons) {
            N_Get_Colour* swatch = SwatchOf(crayon);
            if (swatch && SameColour(*region, *swatch)) crayon->Owner().SetActive(false);
        }
    }
    // With red, green and blue swatches and regions in red and blue, the loop above hides red and
    // blue; flipping shows those two and hides green.
    for (eng::BoxCollider2D* crayon : _Crayons) {
        crayon->Owner().SetActive(!crayon->Owner().ActiveSelf());
    }

    // Leaving out the hidden swatches makes the numbers run on from 0: in the example red becomes
    // 0 and blue 1, with no gap for green.
    _UsedCrayons = SwatchColliders(false);
    for (size_t i = 0; i < _UsedCrayons.size(); ++i) {
        if (N_Get_Colour* swatch = SwatchOf(_UsedCrayons[i])) {
            swatch->My_Number = static_cast<PaintUtility::Number>(i);
        }
    }

    // This needs a second pass because the numbers exist only now. Three red regions raise red's
    // count by 3. The counts are added to, not reset, so a repeated call relies on their still
    // being 0, as they are after a picture without regions.
    for (eng::PolygonCollider2D* piece : _Piece) {
        N_GiveColourToFill* region = RegionOf(piece);
        if (!region) continue;
        for (eng::BoxCollider2D* crayon : _UsedCrayons) {
            N_Get_Colour* swatch = SwatchOf(crayon);
            if (!swatch || !SameColour(*region, *swatch)) continue;
            region->Colour_No = swatch->My_Number;
            ++swatch->usedInScene;
        }
    }
}

void N_ColourObjManager::Colored(std::int32_t No) {
    if (No < 0 || No >= static_cast<std::int32_t>(_UsedCrayons.size())) {
        eng::Log::Warning("no used colour has number " + std::to_string(No) + " among " +
                          std::to_string(_UsedCrayons.size()));
        return;
    }
    N_Get_Colour* swatch = SwatchOf(_UsedCrayons[No]);
    if (!swatch) return;
    // Lowered first, because On_Off does nothing while the count is above 0. With two regions, the
    // first leaves 1 and the swatch stays; the second leaves 0 and it goes.
    --swatch->usedInScene;
    swatch->On_Off();
}

void N_ColourObjManager::Uncoloured(std::int32_t No) {
    if (No < 0 || No >= static_cast<std::int32_t>(_UsedCrayons.size())) return;
    N_Get_Colour* swatch = SwatchOf(_UsedCrayons[No]);
    if (!swatch) return;
    // Raised first, because ComeBack does nothing while the count is 0.
    ++swatch->usedInScene;
    swatch->ComeBack();
}

}  // namespace Paint
