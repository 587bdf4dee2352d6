#pragma once
// Helps a child find every part of the picked number, the last small one too: while the
// crayon of a region's number is picked and the region is still uncoloured, the region glows
// with a soft pulse of its colour. The glow ends when the region is coloured or another number
// is picked.

#include "engine/core/Component.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Renderer;
}

namespace Paint {

class N_GiveColourToFill;

class NumberHighlight : public eng::Component {
public:
    static constexpr float kPulseSeconds = 1.2f;  // one breath of the glow
    static constexpr float kLeast = 0.12f;        // how much of the colour shows at the dimmest
    static constexpr float kMost = 0.32f;         // and at the brightest

    void OnCreate() override;
    void OnFrame() override;

    bool Lit() const { return lit_; }
    // The tint for a region of colour `colour`, `seconds` into the glow.
    static ColourF Glow(ColourF colour, double seconds);

private:
    bool ShouldGlow() const;

    N_GiveColourToFill* region_ = nullptr;
    eng::Renderer* renderer_ = nullptr;
    bool lit_ = false;
    double litSince_ = 0;
};

}  // namespace Paint
