#include "engine/physics/PointerRouter.h"

#include <vector>

#include "engine/core/BitCast.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Physics2D.h"

namespace eng {

namespace {

// Every enabled component on the collider's object hears the event. The list is copied
// first: a handler may add components or switch others off.
void Send(Collider2D* collider, void (Component::*hook)()) {
    if (!collider) return;
    std::vector<std::shared_ptr<Component>> listeners = collider->Owner().Components();
    for (const auto& c : listeners) {
        if (c->IsActiveAndEnabled()) ((*c).*hook)();
    }
}

}  // namespace

PointerRouter& PointerRouter::Install(World& world) {
    auto router = std::make_shared<PointerRouter>();
    world.SetService<PointerRouter>(router);
    world.SetPointerStage([router](World& w) { router->Route(w); });
    return *router;
}

void PointerRouter::Route(World& world) {
    const Input& input = world.GetInput();
    const Camera* camera = Camera::Main(world);
    auto colliderAt = [&](Vec2 screen) -> Collider2D* {
        if (!camera) return nullptr;
        const Vec3 p = camera->ScreenToWorldPoint(screen);
        return ColliderAt(world, {p.x, p.y});
    };
    // A lifted finger points at nothing: its collider hears the release, then the exit.
    const bool fingerGone =
        input.PointerIsTouch() && !input.GetMouseButton(0) && !input.GetMouseButtonDown(0);
    // What the pointer is over, looked up only when asked: a lifted finger asks nothing.
    bool looked = false;
    Collider2D* over = nullptr;
    auto pointedAt = [&] {
        if (!looked) over = colliderAt(input.MousePosition());
        looked = true;
        return over;
    };
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    const bool pressedAgain = down && up && input.GetMouseButton(0);
    if (!down) {
        if (!fingerGone) Hover(pointedAt());
        if (up) Release();
    } else {
        // A finger that lands somewhere new leaves what it pointed at, presses, and only then
        // enters, so that what it pressed already knows it is the pressed one when the
        // pointer arrives. (A mouse hovers first, so it has entered before it presses.)
        // The press goes where the finger landed, even when it has moved on within the frame;
        // then the pointer moves on to what it points at now.
        Collider2D* hit = colliderAt(input.PressPosition());
        Collider2D* before = hovered_.Get();
        if (before != hit) {
            hovered_ = nullptr;
            Send(before, &Component::OnPointerExit);
        }
        if (pressedAgain) Release();  // released and pressed again within one frame
        Press(hit);
        if (before != hit) {
            hovered_ = hit;
            Send(hit, &Component::OnPointerEnter);
        }
        if (up && !pressedAgain) Release();
        if (input.GetMouseButton(0) && pointedAt() != hit) Hover(pointedAt());
    }
    if (fingerGone) Hover(nullptr);
}

Collider2D* PointerRouter::ColliderAt(World& world, Vec2 worldPoint) {
    const bool same = last_.made && SameBitsExactly(worldPoint.x, last_.at.x) &&
                      SameBitsExactly(worldPoint.y, last_.at.y) && mask.bits == last_.maskBits &&
                      world.HitTestVersion() == last_.version;
    if (same) return last_.found.Get();
    ++hitTests_;
    Collider2D* found = Physics2D::OverlapPoint(world, worldPoint, mask);
    last_ = {true, worldPoint, mask.bits, world.HitTestVersion(), found};
    return found;
}

void PointerRouter::Hover(Collider2D* now) {
    Collider2D* before = hovered_.Get();
    if (before == now) return;
    hovered_ = now;
    Send(before, &Component::OnPointerExit);
    Send(now, &Component::OnPointerEnter);
}

void PointerRouter::Press(Collider2D* hit) {
    pressed_ = hit;
    Send(hit, &Component::OnPointerPress);
}

void PointerRouter::Release() {
    Collider2D* pressed = pressed_.Get();
    pressed_ = nullptr;
    // Even a collider switched off since the press hears the release, so its stroke ends;
    // an object switched off or destroyed hears nothing.
    Send(pressed, &Component::OnPointerRelease);
}

}  // namespace eng
