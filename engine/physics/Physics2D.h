#pragma once
// Queries on the world's 2D colliders.

#include "engine/math/Vec.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class World;

class Physics2D {
public:
    // The collider under a world point that is nearest the camera, or null. Only colliders
    // that are enabled, on active objects whose layer the mask holds, take part. Nearest means
    // the smallest world z; on equal z the object later in depth-first hierarchy order wins,
    // because it is drawn on top. A collider outside a clip rectangle around it (ClipRect on
    // its object or an ancestor) is not hit there: what is clipped away cannot be touched.
    static Collider2D* OverlapPoint(const World& world, Vec2 worldPoint,
                                    LayerMask mask = LayerMask{});
};

}  // namespace eng
