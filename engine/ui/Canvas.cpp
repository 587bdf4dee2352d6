/*
 * Refits the canvas to the main camera at create, at start and every frame, so the interface keeps
 * its place and size on screen when the camera moves or zooms.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"

namespace eng {

float Canvas::ReferencePixel() const {
    const Camera* camera = Camera::Main(GetWorld());
    // Without a camera the scale assumes a half height of 5: 2 * 5 / 720 is about 0.0139 world
    // units.
    const float halfHeight = camera ? camera->HalfHeight() : 5.0f;
    const float reference = referenceResolution.y > 0 ? referenceResolution.y : 720.0f;
    return 2 * halfHeight / reference;
}

void Canvas::Place() {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    const Vec2 centre = camera->Centre();
    const float s = ReferencePixel();
    Object& o = Owner();
    o.SetLocalRotation(0);
    o.SetLocalScale({s, s, 1});
    o.SetPosition({centre.x, centre.y, kDepth});
}

}  // namespace eng
