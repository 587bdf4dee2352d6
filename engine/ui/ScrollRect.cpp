/*
 * Drags a content object about inside a clipped viewport. When the button goes down, OnFrame
 * records the pointer's world position and the content's local position; while it is held, the
 * content is put at that recorded position plus the whole travel since, so no error builds up from
 * frame to frame. ClampContent then has the last word on the position. The same press record lets
 * PressIsScroll tell controls on the content whether a release ends a scroll or a tap.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ClipRect.h"
#include "engine/ui/UiRect.h"

namespace eng {

void ScrollRect::OnCreate() {
    // Both components must exist before FitClip and ClampContent below, which do nothing without
    // them.
    if (!Owner().GetComponent<UiRect>()) Owner().AddComponent<UiRect>();
    if (!Owner().GetComponent<ClipRect>()) Owner().AddComponent<ClipRect>();
    if (content && content->Parent() != &Owner()) {
        Log::Warning("scroll view '" + Owner().Name() + "': its content '" + content->Name() +
                     "' is not its child; it will not be clipped with it");
    }
    FitClip();
    ClampContent();
}

const UiRect* ScrollRect::View() const {
    if (!view_) view_ = Owner().GetComponent<UiRect>();
    return view_;
}

ClipRect* ScrollRect::Clip() const {
    if (!clip_) clip_ = Owner().GetComponent<ClipRect>();
    return clip_;
}

const UiRect* ScrollRect::ContentRect() const {
    // content is public and may be changed at any time, so the cache remembers which object its
    // rectangle belongs to.
    if (rectOf_ != content || !contentRect_) {
        rectOf_ = content;
        contentRect_ = content ? content->GetComponent<UiRect>() : nullptr;
    }
    return contentRect_;
}

void ScrollRect::FitClip() {
    ClipRect* clip = Clip();
    const UiRect* rect = View();
    if (!clip || !rect) return;
    clip->SetRect(rect->LocalMin(), rect->LocalMax());
}

Vec3 ScrollRect::PointerWorld() const {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return {};
    return camera->ScreenToWorldPoint(GetWorld().GetInput().MousePosition());
}

Vec2 ScrollRect::PointerLocal() const {
    const Vec3 local = Owner().InverseTransformPoint(PointerWorld());
    return {local.x, local.y};
}

Vec2 ScrollRect::FingerTravel() const {
    // Both ends in today's placement of the view, so a view that slides while the finger
    // rests (a panel coming in) is no travel at all.
    const Vec3 now = Owner().InverseTransformPoint(PointerWorld());
    const Vec3 then = Owner().InverseTransformPoint(pressWorld_);
    return {now.x - then.x, now.y - then.y};
}

void ScrollRect::OnFrame() {
    FitClip();
    const Input& input = GetWorld().GetInput();
    const UiRect* rect = View();
    if (!content || !rect) return;
    if (input.GetMouseButtonDown(0)) {
        const Vec2 p = PointerLocal();
        const Vec2 lo = rect->LocalMin(), hi = rect->LocalMax();
        dragging_ = p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        // Only a new press resets this, not the release, so a control can still ask about the
        // press that has just ended.
        scrolled_ = false;
        pressWorld_ = PointerWorld();
        pressContent_ = content->LocalPosition();
    }
    if (dragging_ && input.GetMouseButton(0)) {
        const Vec2 delta = FingerTravel();
        // Once set, this holds even if the finger returns to its start. Both axes count, whichever
        // of them scrolls: a travel of 6 across and 9 up is about 10.8, beyond the slop of 10.
        if (std::hypot(delta.x, delta.y) > kTapSlop) scrolled_ = true;
        Vec3 p = pressContent_;
        if (horizontal) p.x += delta.x;
        if (vertical) p.y += delta.y;
        content->SetLocalPosition(p);
    }
    if (!input.GetMouseButton(0)) dragging_ = false;
    ClampContent();
}

bool ScrollRect::PressIsScroll() const {
    if (scrolled_) return true;
    // The release frame's hooks run after the release: its last move counts too.
    const Vec2 delta = FingerTravel();
    // pressWorld_ is recorded for presses outside the viewport too, so dragging_ is what keeps
    // those from counting.
    return dragging_ && std::hypot(delta.x, delta.y) > kTapSlop;
}

bool ScrollRect::PressIsScrollAround(const Object& object) {
    // The climb starts at the object itself and goes on to the root, so with nested views a scroll
    // of an outer one counts as well.
    for (const Object* o = &object; o; o = o->Parent()) {
        const auto* scroll = o->GetComponent<ScrollRect>();
        if (scroll && scroll->IsActiveAndEnabled() && scroll->PressIsScroll()) return true;
    }
    return false;
}

void ScrollRect::ScrollIntoView(const Object& item) {
    const auto* view = Owner().GetComponent<UiRect>();
    const auto* box = item.GetComponent<UiRect>();
    if (!content || !view || !box || !item.IsDescendantOf(content)) return;
    // The item's corners in the viewport's own space.
    const Vec3 a = Owner().InverseTransformPoint(
        item.TransformPoint({box->LocalMin().x, box->LocalMin().y, 0}));
    const Vec3 b = Owner().InverseTransformPoint(
        item.TransformPoint({box->LocalMax().x, box->LocalMax().y, 0}));
    // A flipped or turned item can swap its corners, so they are sorted again for each axis.
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 vlo = view->LocalMin(), vhi = view->LocalMax();
    // With a viewport from -100 to 100, an item from 120 to 160 is shifted by -60 and one from
    // -160 to -120 by 60. The high edge is tested first, so an item taller than the viewport has
    // its top lined up rather than its bottom.
    auto shift = [](float low, float high, float viewLow, float viewHigh) {
        if (high > viewHigh) return viewHigh - high;
        if (low < viewLow) return viewLow - low;
        return 0.0f;
    };
    Vec3 p = content->LocalPosition();
    if (horizontal) p.x += shift(lo.x, hi.x, vlo.x, vhi.x);
    if (vertical) p.y += shift(lo.y, hi.y, vlo.y, vhi.y);
    content->SetLocalPosition(p);
    ClampContent();
}

void ScrollRect::ClampContent() {
    const UiRect* view = View();
    const UiRect* inner = ContentRect();
    if (!view || !inner) return;
    const Vec2 vlo = view->LocalMin(), vhi = view->LocalMax();
    const Vec2 clo = inner->LocalMin(), chi = inner->LocalMax();
    Vec3 p = content->LocalPosition();
    // On a scrolling axis, content bigger than the viewport may move between its two edges;
    // smaller content is pinned to the start edge.
    if (horizontal) {
        // The size test also keeps the bounds in the order std::clamp requires: the low one
        // exceeds the high one when the content is smaller than the viewport.
        p.x = inner->width >= view->width ? std::clamp(p.x, vhi.x - chi.x, vlo.x - clo.x)
                                          : vlo.x - clo.x;
    }
    if (vertical) {
        // With a viewport from -100 to 100 and content from -500 to 0 about its own origin, p.y
        // may run from 100, where the tops meet, to 400, where the bottoms meet.
        p.y = inner->height >= view->height ? std::clamp(p.y, vhi.y - chi.y, vlo.y - clo.y)
                                            : vhi.y - chi.y;
    }
    if (!(p == content->LocalPosition())) content->SetLocalPosition(p);
}

}  // namespace eng
