/*
 * Runs the page around a ShaderDrawBrush canvas: a swatch pick sets the brush colour and leaves
 * reveal mode, ToggleReveal flips that mode, and RevealGlow follows the brush's flag. OnFrame
 * switches the brush on or off according to what covers it. The brush and most scene objects may
 * be null, and each use checks for that.
 */
#include "game/gpu_brush/MagicPage.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/gpu_brush/ShaderDrawBrush.h"
#include "game/shell/AudioManager.h"

namespace Paint {

void MagicPage::OnCreate() {
    // The flag is read here and set in OnStart; setting it earlier would hide the hand on the
    // first visit too.
    if (GetWorld().GetPrefs().GetInt(kPlayedPref, 0) == 1 && HintHand) HintHand->SetActive(false);
    if (!Brush) eng::Log::Warning("MagicPage: no canvas to paint on");
}

void MagicPage::OnStart() {
    GetWorld().GetPrefs().SetInt(kPlayedPref, 1);
    if (!Swatches.empty()) PickColour(0);
    if (RevealGlow) RevealGlow->SetActive(Brush && Brush->IsTexturePaintMode);
}

void MagicPage::OnFrame() {
    const eng::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(eng::kKeyBack) && Back_Panle)
        Back_Panle->SetActive(!Back_Panle->ActiveSelf());
    if (!Brush) return;
    const bool covered = std::any_of(Covers.begin(), Covers.end(),
                                     [](eng::Object* o) { return o && o->ActiveInHierarchy(); });
    // Set anew in every frame, so the canvas wakes by itself once the last cover is hidden.
    Brush->SetEnabled(!covered);
    if (!covered && input.GetMouseButtonDown(0)) PlayTouchSound(GetWorld(), TouchKind::StrokeStart);
}

void MagicPage::PickColour(int index) {
    // The shorter list sets the limit, so an accepted index is valid in both.
    const int count = static_cast<int>(std::min(Swatches.size(), SwatchColours.size()));
    if (index < 0 || index >= count) {
        eng::Log::Warning("MagicPage: no colour swatch " + std::to_string(index));
        return;
    }
    auto shift = [](eng::Object* swatch, float dx) {
        if (!swatch) return;
        const Vec3 at = swatch->LocalPosition();
        swatch->SetLocalPosition({at.x + dx, at.y, at.z});
    };
    // Going from swatch 0 to 2 moves 0 by +30 and 2 by -30. Picking 2 again moves nothing; without
    // this check it would slide another 30.
    if (chosen_ != index) {
        if (chosen_ >= 0 && chosen_ < count) shift(Swatches[chosen_], kChosenShift);
        shift(Swatches[index], -kChosenShift);
    }
    chosen_ = index;
    if (!Brush) return;
    Brush->SetBrushColour(SwatchColours[index]);
    Brush->IsTexturePaintMode = false;
    if (RevealGlow) RevealGlow->SetActive(false);
}

void MagicPage::ToggleReveal() {
    if (!Brush) return;
    Brush->IsTexturePaintMode = !Brush->IsTexturePaintMode;
    if (RevealGlow) RevealGlow->SetActive(Brush->IsTexturePaintMode);
}

void MagicPage::NewPage() {
    GetWorld().LoadScene(kMagicPageScene);
}

void MagicPage::Leave() {
    GetWorld().LoadScene(kMenuScene);
}

}  // namespace Paint
