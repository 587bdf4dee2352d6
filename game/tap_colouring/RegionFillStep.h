#pragma once
// A fill of tap colouring as a step of the undo history: undoing it gives the region back the
// look it had before the fill.

#include "engine/core/Ref.h"
#include "game/shell/UndoStep.h"
#include "game/tap_colouring/RegionLook.h"

namespace Paint {

class GiveColourToFill;

class RegionFillStep : public UndoStep {
public:
    RegionFillStep(GiveColourToFill& region, RegionLook before);

    void Undo() override;
    std::size_t Bytes() const override;

private:
    eng::Ref<GiveColourToFill> region_;
    RegionLook before_;
};

}  // namespace Paint
