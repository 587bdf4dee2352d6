#pragma once
// A scrolling viewport. Its object's UiRect is the viewport: what is drawn below it is
// clipped to it. `content` (a child with a UiRect) is dragged along the enabled axes by a
// pointer that went down inside the viewport, and is kept within bounds on those axes:
// content larger than the viewport always covers it, smaller content stays at the top
// (vertical) or left (horizontal) edge.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class Object;

class ScrollRect : public Component {
public:
    Object* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    bool IsDragging() const { return dragging_; }
    // Moves the content back within bounds.
    void ClampContent();

    void OnCreate() override;
    void OnFrame() override;

private:
    Vec2 PointerLocal() const;
    void FitClip();

    bool dragging_ = false;
    Vec2 pressPointer_{};
    Vec3 pressContent_{};
};

}  // namespace eng
