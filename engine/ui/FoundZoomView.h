#pragma once
// The world's zoom view for a component that asks for it every frame: looked up once, and
// again only if the one found goes, so a frame needs no search through every component.
// Null while there is none, or while it is switched off or going.

#include "engine/core/Ref.h"
#include "engine/ui/ZoomView.h"

namespace eng {

class World;

class FoundZoomView {
public:
    const ZoomView* Get(World& world);

private:
    Ref<ZoomView> view_;
    bool looked_ = false, found_ = false;
};

}  // namespace eng
