#pragma once
// Lays the shown swatches of a palette out in rows of `columns`, top to bottom, once, when the
// scene starts and the palette has hidden the colours the picture does not use. A swatch that
// leaves later leaves its place empty, so the others stay where the child found them.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Content {

class SwatchGridLayout : public eng::Component {
public:
    // After the level controller, which decides which swatches are shown.
    static constexpr int kStartOrder = -5;

    int columns = 2;
    eng::Vec2 cell{130, 135};  // reference pixels
    float top = 0;             // local y of the first row's centre

    int StartOrder() const override { return kStartOrder; }
    void OnStart() override;
};

}  // namespace Content
