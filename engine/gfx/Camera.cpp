/*
 * Converts between window pixels and world units through a centred rectangle that SetScreenSize
 * recomputes. Both conversions measure from that rectangle's middle, where the camera's position
 * appears, so each undoes the other in x and y.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

Viewport Viewport::Letterboxed(int screenWidth, int screenHeight) {
    // At least one pixel each way, so a window of zero size cannot cause a division by zero below.
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    Viewport v;
    // Too wide, so height decides: 2000 by 900 gives a view 1600 wide, with bars of 200 left and
    // right.
    if (w / h > Camera::kAspect) {
        v.height = h;
        v.width = h * Camera::kAspect;
    } else {
        v.width = w;
        v.height = w / Camera::kAspect;
    }
    v.x = (w - v.width) / 2;
    v.y = (h - v.height) / 2;
    return v;
}

Vec2 Camera::Centre() const {
    const Vec3 p = Owner().Position();
    return {p.x, p.y};
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    viewport_ = Viewport::Letterboxed(width, height);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = Centre();
    const float vx = screen.x - viewport_.x - viewport_.width / 2;
    const float vy = screen.y - viewport_.y - viewport_.height / 2;
    return {c.x + vx / ppu, c.y + vy / ppu, Owner().Position().z};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    const Vec2 c = Centre();
    return {viewport_.x + viewport_.width / 2 + (world.x - c.x) * ppu,
            viewport_.y + viewport_.height / 2 + (world.y - c.y) * ppu};
}

Camera* Camera::Main(const World& world) {
    // The cast is unchecked: it relies on each component of kind kCamera being a Camera.
    return static_cast<Camera*>(world.FirstCamera());
}

}  // namespace eng
