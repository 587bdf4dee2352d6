#pragma once
// The orthographic main camera. The game always sees a 16:9 view, `orthographicSize` world
// units from its centre to its top edge; a window of another shape shows it letterboxed
// (bars left and right, or above and below), so no part of a picture or the palette is ever
// cut off. Screen positions are pixels with the origin at the bottom-left corner, like the
// pointer's.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

// Where the game's view lands inside a window, in screen pixels.
struct Viewport {
    float x = 0, y = 0, width = 1280, height = 720;
    // The largest 16:9 rectangle centred in a window of this size.
    static Viewport Letterboxed(int screenWidth, int screenHeight);
};

class Camera : public Component {
public:
    Camera() : Component(EngineKind::kCamera) {}
    static constexpr float kAspect = 16.0f / 9.0f;

    float orthographicSize = 5.0f;

    // The camera looks along +z from its object's position; what is nearer has smaller z.
    Vec2 Centre() const;
    float HalfHeight() const { return orthographicSize; }
    float HalfWidth() const { return orthographicSize * kAspect; }

    // The window the view is drawn into; the platform sets it when the window changes size.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    const Viewport& GetViewport() const { return viewport_; }

    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z is the camera's own z
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return viewport_.height / (2 * orthographicSize); }

    // The main camera of the running scene: the first live one, or none. The world lists its
    // cameras, so this costs no search through every component.
    static Camera* Main(const class World& world);

private:
    int screenWidth_ = 1280, screenHeight_ = 720;
    Viewport viewport_{};
};

}  // namespace eng
