#pragma once
// One swatch of the tap-colouring palette. Released on (or picked by the palette), it becomes
// the selected swatch, shifted to the left, and hands its tool to the current-tool holder.

#include "game/shell/PaletteSwatch.h"

namespace Paint {

class CurrentPikedColor;

class Get_Colour : public PaletteSwatch<CurrentPikedColor> {
public:
    void OnCreate() override;
    void OnPointerRelease() override;
};

}  // namespace Paint
