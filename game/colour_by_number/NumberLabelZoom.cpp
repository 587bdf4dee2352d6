/*
 * Rescales the regions' number labels when the zoom changes, so that their size on screen follows
 * the zoom up to a limit and then stays.
 */
#include "game/colour_by_number/NumberLabelZoom.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/TextLabel.h"
#include "engine/ui/ZoomView.h"
#include "game/colour_by_number/N_GiveColourToFill.h"

namespace Paint {

// At zoom 4 this gives 2, so OnFrame scales the label itself by 2 / 4 = 0.5.
float NumberLabelZoom::Growth(float zoom) {
    return std::min(std::max(zoom, 1.0f), kMaxGrowth);
}

void NumberLabelZoom::OnFrame() {
    const eng::ZoomView* view = zoomView_.Get(GetWorld());
    const float zoom = view ? view->Zoom() : 1;
    if (zoom == appliedZoom_) return;
    appliedZoom_ = zoom;
    // The board scales a label by the zoom; its own scale takes back what passes the limit.
    const float keep = Growth(zoom) / zoom;
    for (N_GiveColourToFill* region : GetWorld().FindAll<N_GiveColourToFill>()) {
        if (!region->_TextObjTmp) continue;
        eng::Object& label = region->_TextObjTmp->Owner();
        // The scale is stored only when a label is first met, so later factors apply to the
        // original and do not compound.
        auto [it, added] = homeScales_.try_emplace(&label, label.LocalScale());
        const eng::Vec3 home = it->second;
        label.SetLocalScale({home.x * keep, home.y * keep, home.z});
    }
}

}  // namespace Paint
