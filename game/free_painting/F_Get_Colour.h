#pragma once
// One swatch of the free-painting palette. Released on (or picked by the palette), it becomes
// the chosen swatch, shifted to the left, and hands its tool to the current tool.

#include "game/shell/PaletteSwatch.h"

namespace Paint {

class F_CurrentPikedColor;

class F_Get_Colour : public PaletteSwatch<F_CurrentPikedColor> {
public:
    void OnCreate() override;
    void OnPointerRelease() override;
};

}  // namespace Paint
