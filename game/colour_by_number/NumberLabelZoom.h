#pragma once
// Keeps the regions' numbers readable on a zoomed picture: a number grows on screen with the
// zoom up to kMaxGrowth times its 1x size, and no more, so a big number never covers the
// small parts around it (and is not drawn again at every step of a deep pinch).

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/FoundZoomView.h"

namespace eng {
class Object;
class ZoomView;
}

namespace Paint {

class NumberLabelZoom : public eng::Component {
public:
    static constexpr float kMaxGrowth = 2;

    void OnFrame() override;

    // The screen size of a number, as a multiple of its size at 1x, for a zoom.
    static float Growth(float zoom);

private:
    std::unordered_map<const eng::Object*, eng::Vec3> homeScales_;
    float appliedZoom_ = 1;
    eng::FoundZoomView zoomView_;  // the board's
};

}  // namespace Paint
