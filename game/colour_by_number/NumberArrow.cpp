/*
 * Looks on each frame for the nearest uncoloured region of the picked crayon's number and sets an
 * arrow on the view's edge toward it. FindTarget gives null, which hides the arrow, when the
 * picture is not zoomed in, when no crayon is picked, or when one matching region already overlaps
 * the view. PointAt runs only with a target.
 */
#include "game/colour_by_number/NumberArrow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/ZoomView.h"
#include "game/colour_by_number/N_CurrentPikedColor.h"
#include "game/colour_by_number/N_GiveColourToFill.h"

namespace Paint {

void NumberArrow::OnFrame() {
    const eng::ZoomView* view = zoomView_.Get(GetWorld());
    target_ = view ? FindTarget(*view) : nullptr;
    if (arrow && arrow->ActiveSelf() != (target_ != nullptr)) arrow->SetActive(target_ != nullptr);
    if (target_ && arrow) {
        auto* renderer = target_->Owner().GetComponent<eng::SpriteRenderer>();
        // No null check is needed on view or renderer: FindTarget gives a target only when there
        // is a view, and it skips regions without a renderer.
        PointAt(*view, renderer->WorldBounds().Center());
    }
}

N_GiveColourToFill* NumberArrow::FindTarget(const eng::ZoomView& view) const {
    if (view.Zoom() <= 1) return nullptr;
    const N_CurrentPikedColor* picker = GetWorld().FindSingle<N_CurrentPikedColor>();
    if (!picker || !picker->previousColor.Get() ||
        picker->_ColorObjType != PaintUtility::ColourObjType::Crayon) {
        return nullptr;
    }
    const eng::Vec2 centre = (view.viewMin + view.viewMax) * 0.5f;
    N_GiveColourToFill* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (N_GiveColourToFill* region : GetWorld().FindAll<N_GiveColourToFill>()) {
        if (region->Coloured || region->Colour_No != picker->_Picked_C_No) continue;
        auto* renderer = region->Owner().GetComponent<eng::SpriteRenderer>();
        if (!renderer) continue;
        const eng::Bounds b = renderer->WorldBounds();
        // The comparisons are strict, so a region that merely touches the view's edge still counts
        // as out of sight.
        const bool inSight = b.max.x > view.viewMin.x && b.min.x < view.viewMax.x &&
                             b.max.y > view.viewMin.y && b.min.y < view.viewMax.y;
        if (inSight) return nullptr;
        const eng::Vec2 d = b.Center() - centre;
        const float distance = std::hypot(d.x, d.y);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = region;
        }
    }
    return nearest;
}

// On the view's edge (inset by the margin), on the line from its centre toward `at`.
void NumberArrow::PointAt(const eng::ZoomView& view, eng::Vec2 at) {
    const eng::Vec2 centre = (view.viewMin + view.viewMax) * 0.5f;
    const eng::Vec2 half = (view.viewMax - view.viewMin) * 0.5f;
    const eng::Vec2 d = at - centre;
    const float length = std::hypot(d.x, d.y);
    // A target at the very centre has no direction; the arrow then keeps its last place and turn.
    if (!(length > 1e-6f)) return;
    const eng::Vec2 dir = d * (1 / length);
    // How far one can go along dir before meeting the inset left or right edge; a nearly vertical
    // dir does not meet them. With half (4, 3), margin 0.45 and dir (0.8, 0.6), reachX is 3.55 /
    // 0.8 = 4.44 and reachY 2.55 / 0.6 = 4.25, so the arrow stops at the upper edge.
    const float reachX = std::fabs(dir.x) > 1e-6f ? (half.x - edgeMargin) / std::fabs(dir.x)
                                                  : std::numeric_limits<float>::max();
    const float reachY = std::fabs(dir.y) > 1e-6f ? (half.y - edgeMargin) / std::fabs(dir.y)
                                                  : std::numeric_limits<float>::max();
    // A view narrower than twice the margin gives a negative reach; the clamp then holds the arrow
    // at the centre instead of putting it on the opposite side.
    const eng::Vec2 p = centre + dir * std::max(0.0f, std::min(reachX, reachY));
    arrow->SetLocalPosition({p.x, p.y, arrow->LocalPosition().z});
    arrow->SetLocalRotation(std::atan2(dir.y, dir.x) * 57.29577951308232f);
}

}  // namespace Paint
