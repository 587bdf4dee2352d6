#pragma once
// A press on a colour-by-number region as a step of the undo history. Undoing a coloured
// region gives the region back its number and its uncoloured look, and gives its colour back
// to the palette: the swatch counts the region again and returns if it had left, and the level
// is no longer won. Undoing the eraser gives the region back its texture.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Material.h"
#include "game/shell/PaintUtility.h"
#include "game/shell/UndoStep.h"

namespace Paint {

class N_ColourObjManager;
class N_GiveColourToFill;

// What a region shows and remembers of the last press on it.
struct NumberRegionLook {
    eng::Material own;  // the region's material, by value
    std::string label;  // the number shown on it (empty once coloured)
    bool coloured = false;
    PaintUtility::ColourObjType kind = PaintUtility::ColourObjType::Crayon;
    ColourF setColour{};
    PaintUtility::Number matchNumber = PaintUtility::Number::zero;
};

class NumberFillStep : public UndoStep {
public:
    // `usedNumber` is the colour the press used up one region of, or -1 for none.
    NumberFillStep(N_GiveColourToFill& region, NumberRegionLook before, std::int32_t usedNumber);

    void Undo() override;
    std::size_t Bytes() const override;

private:
    eng::Ref<N_GiveColourToFill> region_;
    NumberRegionLook before_;
    std::int32_t usedNumber_;
};

}  // namespace Paint
