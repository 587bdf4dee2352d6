#pragma once
// The root of the user interface. The interface lives in the world, so its controls share
// colliders and pointer events with the game: the canvas object follows the main camera,
// is scaled so that one reference pixel (of a 1280 x 720 screen) is 10/720 world units, and
// sits at z = -1, nearer the camera than the game's objects at z = 0. Below it, positions
// and sizes are in reference pixels. UI renderers draw in a sorting layer above the world.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class Canvas : public Component {
public:
    static constexpr int kSortingLayer = 1000;
    static constexpr float kDepth = -1;

    Vec2 referenceResolution{1280, 720};

    void OnCreate() override { Place(); }
    void OnStart() override { Place(); }
    void OnFrame() override { Place(); }

    // Puts the canvas on the main camera; does nothing without one.
    void Place();
    // World units per reference pixel.
    float ReferencePixel() const;
};

}  // namespace eng
