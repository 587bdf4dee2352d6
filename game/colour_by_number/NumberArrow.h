#pragma once
// Helps the child find the next part on a zoomed-in picture: once a crayon is picked, while
// no part of its number still to colour shows in the view, a small arrow at the view's edge
// points toward the nearest one. It hides again as soon as one is in sight.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/FoundZoomView.h"

namespace eng {
class Object;
class ZoomView;
}  // namespace eng

namespace Paint {

class N_GiveColourToFill;

class NumberArrow : public eng::Component {
public:
    eng::Object* arrow = nullptr;  // points along +x; shown and turned by this component
    float edgeMargin = 0.45f;      // world units between the arrow's centre and the view's edge

    void OnFrame() override;

    // The nearest part to colour with the picked number, when none shows in the view.
    N_GiveColourToFill* Target() const { return target_; }

private:
    N_GiveColourToFill* FindTarget(const eng::ZoomView& view) const;
    void PointAt(const eng::ZoomView& view, eng::Vec2 at);

    N_GiveColourToFill* target_ = nullptr;
    eng::FoundZoomView zoomView_;  // the board's
};

}  // namespace Paint
