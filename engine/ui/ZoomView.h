#pragma once
// A zoomable, movable view onto part of the world: the objects it moves (say a picture and
// the paper under it) are scaled and shifted as one, between 1x (as they were built) and
// maxZoom, and never so far that the view rectangle shows past their edges; what they draw
// is clipped to the view, and so are their colliders' pointer hits. Everything else (the
// palette, buttons, panels) stays put.
//
// Each frame it applies what the fingers, the wheel or a panning drag asked (Input's
// ViewGesture: pinch about the fingers' midpoint, two-finger drag, wheel about the pointer,
// middle button or space-drag) and a reset (a double tap, or the reset key), then tells
// Input where fingers may pinch next frame. The moved objects must be roots.
//
// The transform is world -> world: p' = zoom * p + offset. ToHome undoes it, so code that
// maps a pointer to a picture can work in the picture's own 1x world positions.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace eng {

class Object;
class ClipRect;

class ZoomView : public Component {
public:
    static constexpr int kResetKey = '0';

    std::vector<Ref<Object>> moves;  // root objects zoomed and moved as one
    Vec2 viewMin{}, viewMax{};       // the view rectangle, world units at 1x
    float maxZoom = 4;

    void OnStart() override;
    void OnFrame() override;
    // After everything else has started, so the moved objects are in their places.
    int StartOrder() const override { return 100; }

    float Zoom() const { return zoom_; }
    Vec2 Offset() const { return offset_; }
    // The 1x world position of what is now shown at `world`.
    Vec2 ToHome(Vec2 world) const { return (world - offset_) * (1 / zoom_); }
    Vec2 FromHome(Vec2 home) const { return home * zoom_ + offset_; }

    // Scales by `factor` about a world point, then moves by `pan` (world units), within the
    // limits; what a gesture does.
    void ZoomAbout(float factor, Vec2 about, Vec2 pan = {});
    void Reset();
    // The object's local scale as built: a moved root's own scale carries the zoom.
    Vec3 HomeLocalScale(const Object& object) const;
    // Is the object, or one of its ancestors, moved by this view?
    bool Moves(const Object& object) const;
    // The view moving the object, if any.
    static const ZoomView* Over(const Object& object);

private:
    struct Home {
        Ref<Object> object;
        Vec3 position;
        Vec3 scale;
        ClipRect* clip = nullptr;
    };
    void Apply();
    void OfferGestureArea();

    std::vector<Home> homes_;
    float zoom_ = 1;
    Vec2 offset_{};
};

}  // namespace eng
