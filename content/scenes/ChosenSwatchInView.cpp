/*
 * Scrolls once per change of chosen swatch, by comparing each frame's choice with the one
 * remembered in shown_.
 */
#include "content/scenes/ChosenSwatchInView.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

namespace Content {

void ChosenSwatchInView::OnFrame() {
    eng::Object* swatch = chosen ? chosen() : nullptr;
    if (swatch && swatch != shown_ && scroll) scroll->ScrollIntoView(*swatch);
    shown_ = swatch;
}

}  // namespace Content
