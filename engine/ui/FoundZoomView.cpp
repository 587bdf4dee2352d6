/*
 * Keeps the result of one search and checks at every call whether it can be used now.
 */
#include "engine/ui/FoundZoomView.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

const ZoomView* FoundZoomView::Get(World& world) {
    // found_ separates a view that has gone, which is searched for again, from a search that found
    // none, which is not repeated.
    if (!looked_ || (found_ && !view_)) {
        looked_ = true;
        view_ = world.FindSingle<ZoomView>();
        found_ = view_.Get() != nullptr;
    }
    const ZoomView* view = view_.Get();
    const bool live =
        view && view->Owner().ActiveInHierarchy() && !view->Owner().IsBeingDestroyed();
    return live ? view : nullptr;
}

}  // namespace eng
