/*
 * Records each root's starting position and scale, then derives every later placement from those
 * records, so rounding doesn't build up in the objects over many gestures. OnStart must fill the
 * records first; after that OnFrame turns input into ZoomAbout or Reset, which change the shared
 * zoom and offset and have Apply write them to the objects. The frame ends by giving Input a
 * gesture area that matches the result.
 */
#include "engine/ui/ZoomView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ClipRect.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PointerRouter.h"

namespace eng {

namespace {

constexpr float kReferenceHeight = 720;  // the reference screen the game is laid out on

}  // namespace

void ZoomView::OnStart() {
    homes_.clear();
    for (const Ref<Object>& ref : moves) {
        Object* o = ref.Get();
        if (!o) continue;
        if (o->Parent()) {
            Log::Warning("ZoomView on '" + Owner().Name() + "': '" + o->Name() +
                         "' is not a root object; it is not zoomed");
            continue;
        }
        ClipRect* clip = o->GetComponent<ClipRect>();
        if (!clip) clip = &o->AddComponent<ClipRect>();
        homes_.push_back({ref, o->LocalPosition(), o->LocalScale(), clip});
    }
    Apply();
}

void ZoomView::OnFrame() {
    const Input& input = GetWorld().GetInput();
    const Camera* camera = Camera::Main(GetWorld());
    if (camera) {
        const ViewGesture& g = input.Gesture();
        if (g.reset || input.GetKeyDown(kResetKey)) {
            Reset();
        } else if (g.scale != 1 || !(g.pan == Vec2{0, 0})) {
            const Vec3 about = camera->ScreenToWorldPoint(g.about);
            // Pan arrives in pixels: at 100 pixels per unit, a 50-pixel drag moves the view 0.5
            // units.
            const float unitsPerPixel = 1 / camera->PixelsPerUnit();
            ZoomAbout(g.scale, {about.x, about.y}, g.pan * unitsPerPixel);
        }
    }
    OfferGestureArea();
}

void ZoomView::ZoomAbout(float factor, Vec2 about, Vec2 pan) {
    if (!std::isfinite(factor) || factor <= 0 || !std::isfinite(about.x) ||
        !std::isfinite(about.y) || !std::isfinite(pan.x) || !std::isfinite(pan.y)) {
        return;
    }
    const float zoom = std::clamp(zoom_ * factor, 1.0f, std::max(1.0f, maxZoom));
    // The ratio comes from the clamped zoom, so at a limit it is 1 and pinching further doesn't
    // shift the picture. The offset then keeps the world point at "about" in place: going from 1x
    // to 2x about x = 3 with offset 0 gives 3 + (0 - 3) * 2 = -3, and 2 * 3 - 3 is 3 again.
    const float s = zoom / zoom_;
    offset_ = about + (offset_ - about) * s + pan;
    zoom_ = zoom;
    // The view stays covered: zoom * min + offset <= min and zoom * max + offset >= max.
    offset_.x = std::clamp(offset_.x, viewMax.x * (1 - zoom_), viewMin.x * (1 - zoom_));
    // Since 1 - zoom_ is zero or negative, viewMax gives the lower bound: a view of -5..5 at 2x
    // allows offsets -5..5, and 1x forces 0.
    offset_.y = std::clamp(offset_.y, viewMax.y * (1 - zoom_), viewMin.y * (1 - zoom_));
    Apply();
}

void ZoomView::Reset() {
    zoom_ = 1;
    offset_ = {};
    Apply();
}

void ZoomView::Apply() {
    for (const Home& h : homes_) {
        Object* o = h.object.Get();
        if (!o) continue;
        const Vec2 at = FromHome({h.position.x, h.position.y});
        o->SetLocalPosition({at.x, at.y, h.position.z});
        o->SetLocalScale({h.scale.x * zoom_, h.scale.y * zoom_, h.scale.z});
        // The clip is the view, in the object's own space.
        const Affine2 toLocal = o->WorldMatrix().Inverse();
        // Read after the new position and scale are set, so at 2x the clip shrinks to half in
        // local units. A mirrored scale swaps the corners, hence the min and max.
        const Vec2 a = toLocal.Apply(viewMin), b = toLocal.Apply(viewMax);
        h.clip->SetRect({std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)});
    }
}

void ZoomView::OfferGestureArea() {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    const Vec2 a = camera->WorldToScreenPoint(viewMin), b = camera->WorldToScreenPoint(viewMax);
    GestureArea area;
    area.left = std::min(a.x, b.x);
    area.right = std::max(a.x, b.x);
    area.bottom = std::min(a.y, b.y);
    area.top = std::max(a.y, b.y);
    area.pixelsPerReference = camera->GetViewport().height / kReferenceHeight;
    area.doubleTapResets = zoom_ > 1;
    // A panel or button over the picture takes its touches as ever.
    area.uncovered = [self = Ref<ZoomView>(this)](Vec2 screen) {
        // Input keeps this callback beyond the current call, so the view is looked up again
        // through its Ref and may be gone.
        const ZoomView* view = self.Get();
        if (!view) return false;
        World& world = view->GetWorld();
        const Camera* camera = Camera::Main(world);
        if (!camera) return false;
        const PointerRouter* router = world.GetService<PointerRouter>();
        const Vec3 p = camera->ScreenToWorldPoint(screen);
        const Collider2D* hit =
            Physics2D::OverlapPoint(world, {p.x, p.y}, router ? router->mask : LayerMask{});
        return !hit || view->Moves(hit->Owner());
    };
    GetWorld().GetInput().SetGestureArea(area);
}

Vec3 ZoomView::HomeLocalScale(const Object& object) const {
    for (const Home& h : homes_) {
        if (h.object.Get() == &object) return h.scale;
    }
    // Children keep their own local scale while a root zooms, so theirs is read as it stands.
    return object.LocalScale();
}

bool ZoomView::Moves(const Object& object) const {
    for (const Object* o = &object; o; o = o->Parent()) {
        for (const Home& h : homes_) {
            if (h.object.Get() == o) return true;
        }
    }
    return false;
}

const ZoomView* ZoomView::Over(const Object& object) {
    for (const ZoomView* view : object.GetWorld().FindAll<ZoomView>()) {
        if (view->Moves(object)) return view;
    }
    return nullptr;
}

}  // namespace eng
