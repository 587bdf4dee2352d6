#pragma once
// A scrolling viewport. Its object's UiRect is the viewport: what is drawn below it is
// clipped to it. `content` (a child with a UiRect) is dragged along the enabled axes by a
// pointer that went down inside the viewport, and is kept within bounds on those axes:
// content larger than the viewport always covers it, smaller content stays at the top
// (vertical) or left (horizontal) edge.
//
// A press that travels more than kTapSlop from where it went down is a scroll, not a tap:
// what sits on the content asks `PressIsScroll` before it takes a release as a pick.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class ClipRect;
class Object;
class UiRect;

class ScrollRect : public Component {
public:
    Object* content = nullptr;
    bool horizontal = false;
    bool vertical = true;

    // Reference pixels (the viewport's own units) a press may wander and still be a tap.
    static constexpr float kTapSlop = 10;

    bool IsDragging() const { return dragging_; }
    // The current (or just released) press went down inside the viewport and has travelled
    // beyond the tap slop.
    bool PressIsScroll() const;
    // Whether the press is a scroll for any scroll view that holds `object`.
    static bool PressIsScrollAround(const Object& object);
    // Moves the content back within bounds.
    void ClampContent();
    // Moves the content, on the scrolling axes, just enough (within bounds) for `item`, a
    // descendant of the content with a UiRect, to lie wholly inside the viewport.
    void ScrollIntoView(const Object& item);

    void OnCreate() override;
    void OnFrame() override;

private:
    Vec3 PointerWorld() const;
    Vec2 PointerLocal() const;
    // How far the finger has moved since the press, in the view's own units.
    Vec2 FingerTravel() const;
    void FitClip();
    // Its own rectangle and clip, and the content's rectangle, looked up until found (and the
    // content's again for new content): a component stays on its object as long as the
    // object lives, so a frame needs no search.
    const UiRect* View() const;
    ClipRect* Clip() const;
    const UiRect* ContentRect() const;

    bool dragging_ = false;
    bool scrolled_ = false;  // this press went beyond the tap slop
    Vec3 pressWorld_{};
    Vec3 pressContent_{};
    mutable const UiRect* view_ = nullptr;
    mutable ClipRect* clip_ = nullptr;
    mutable const Object* rectOf_ = nullptr;
    mutable const UiRect* contentRect_ = nullptr;
};

}  // namespace eng
